/*
 * Paints the name cells in two layers: the style draws the background with selection and focus,
 * then icon and text are drawn over it by hand. Both name columns share the helpers for text,
 * colours and the placing of symbols, and read what they show through the model's roles. Other
 * columns go to the standard delegate. On a selected row the palette's highlighted text colour
 * replaces the special colours, which might not be readable on the highlight.
 */
#include "views/table/PreviewCellDelegate.h"

#include <QApplication>
#include <QPainter>

#include "views/table/PreviewTableModel.h"
#include "views/widgets/SymbolIcon.h"
#include "views/widgets/ViewColours.h"

namespace {

constexpr int iconSize = 16;
constexpr int iconGap = 6;
constexpr int warningGap = 5;
constexpr int cellPadding = 4;

// The item's background, selection and focus as the style draws them, without content.
void paintBackground(QPainter* painter, QStyleOptionViewItem option) {
    option.text.clear();
    option.icon = QIcon();
    // Clears both flags, as a style may go by them rather than by the empty text and icon when it
    // lays out the item.
    option.features &= ~QStyleOptionViewItem::HasDisplay & ~QStyleOptionViewItem::HasDecoration;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
}

bool isSelected(const QStyleOptionViewItem& option) {
    return option.state.testFlag(QStyle::State_Selected);
}

QColor textColour(const QStyleOptionViewItem& option) {
    return option.palette.color(isSelected(option) ? QPalette::HighlightedText : QPalette::Text);
}

void paintText(QPainter* painter, const QRect& area, const QString& text, const QFont& font, const QColor& colour) {
    painter->setFont(font);
    painter->setPen(colour);
    // Measured with the font that is drawn: the medium weight can run wider than the cell's normal
    // font.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideMiddle, area.width());
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

QRect iconRect(const QRect& content, int size) {
    // Centred vertically: in a row 26 high, a symbol of 16 starts 5 below the top.
    return QRect(content.left(), content.top() + (content.height() - size) / 2, size, size);
}

}  // namespace

PreviewCellDelegate::PreviewCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      warning_(
          symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), ViewColours::problem(QApplication::palette()))) {}

void PreviewCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    switch (static_cast<PreviewTableModel::Column>(index.column())) {
        case PreviewTableModel::currentNameColumn:
            paintCurrentName(painter, option, index);
            return;
        case PreviewTableModel::newNameColumn:
            paintNewName(painter, option, index);
            return;
        case PreviewTableModel::folderColumn:
        case PreviewTableModel::modifiedColumn:
        case PreviewTableModel::columnCount_:
            break;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

void PreviewCellDelegate::paintCurrentName(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    // Fills in the font, palette and state for this cell, so it has to come before the background
    // and colours are taken from the option.
    initStyleOption(&opt, index);
    paintBackground(painter, opt);
    QRect content = opt.rect.adjusted(cellPadding, 0, -cellPadding, 0);
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    icon.paint(painter, iconRect(content, iconSize));
    // For a cell starting at x = 100, the icon takes 104 to 119 and the text starts at 126. The
    // text keeps this place even when the icon is null.
    content.setLeft(content.left() + iconSize + iconGap);
    painter->save();
    paintText(painter, content, index.data(Qt::DisplayRole).toString(), opt.font, textColour(opt));
    painter->restore();
}

void PreviewCellDelegate::paintNewName(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintBackground(painter, opt);
    QRect content = opt.rect.adjusted(cellPadding, 0, -cellPadding, 0);
    const QString name = index.data(Qt::DisplayRole).toString();
    const bool hasProblem = index.data(PreviewTableModel::ProblemTextRole).isValid();
    painter->save();
    // A problem comes before the other looks, so a changed name with a problem is drawn as a
    // problem.
    if (hasProblem) {
        // The symbol follows the font's height, not the file icon's fixed size.
        const int size = QFontMetrics(opt.font).height() - 2;
        warning_.paint(painter, iconRect(content, size));
        content.setLeft(content.left() + size + warningGap);
        const QColor red = isSelected(opt) ? textColour(opt) : ViewColours::problem(opt.palette);
        paintText(painter, content, name, opt.font, red);
    } else if (index.data(PreviewTableModel::ChangesNameRole).toBool()) {
        QFont medium = opt.font;
        medium.setWeight(QFont::Medium);
        paintText(painter, content, name, medium, textColour(opt));
    } else {
        const QColor faint = isSelected(opt) ? textColour(opt) : ViewColours::tertiary(opt.palette);
        paintText(painter, content, name, opt.font, faint);
    }
    painter->restore();
}
