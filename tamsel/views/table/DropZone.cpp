/*
 * Draws the dashed drop invitation and fills it with a symbol, a text and a button that calls the
 * model's chooseFiles. The text follows the model's last result through a signal, and the symbol
 * follows the palette through changeEvent. Handling of the drop itself is not done here; the
 * widget only paints and invites.
 */
#include "views/table/DropZone.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/widgets/SymbolIcon.h"
#include "views/widgets/ViewColours.h"

namespace {

constexpr int symbolSize = 36;
constexpr int innerSpace = 36;
// With 36 of margin on each side, the full width of 420 leaves 348 for the contents.
constexpr int zoneMaximumWidth = 420;
constexpr qreal cornerRadius = 14;
constexpr qreal lineWidth = 2;
// Dash and gap are meant in the same unit as the line width. The pen gets them divided by it: 7 /
// 2 = 3.5 and 6 / 2 = 3.
constexpr qreal dashLength = 7;
constexpr qreal gapLength = 6;

}  // namespace

DropZone::DropZone(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model), symbol_(new QLabel(this)), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("dropZone"));
    setMaximumWidth(zoneMaximumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(innerSpace, innerSpace, innerSpace, innerSpace);
    layout->setSpacing(10);

    symbol_->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbol_);

    text_->setObjectName(QStringLiteral("dropZoneText"));
    text_->setAlignment(Qt::AlignCenter);
    QFont title = text_->font();
    title.setPointSizeF(title.pointSizeF() * 1.15);
    text_->setFont(title);
    layout->addWidget(text_);

    auto* choose = new QPushButton(tr2("Choose Files…", "Dateien auswählen …"), this);
    choose->setObjectName(QStringLiteral("chooseFilesButton"));
    connect(choose, &QPushButton::clicked, &model_, &AppModel::chooseFiles);
    layout->addWidget(choose, 0, Qt::AlignHCenter);

    connect(&model_, &AppModel::lastResultChanged, this, &DropZone::updateText);
    // The signal reports only later changes, so the first text and symbol are set by hand.
    updateText();
    updateSymbol();
}

// Only the presence of a last result matters here, not how many files it holds.
void DropZone::updateText() {
    text_->setText(model_.lastResult()
                       ? tr2("Drag more files or folders here", "Weitere Dateien oder Ordner hierher ziehen")
                       : tr2("Drag files or folders here", "Dateien oder Ordner hierher ziehen"));
}

// The colour is baked into the pixmap, so it has to be rendered again whenever the palette
// changes.
void DropZone::updateSymbol() {
    const QColor colour = ViewColours::secondary(palette(), QPalette::Text, QPalette::Base);
    symbol_->setPixmap(symbolIcon(QStringLiteral("arrow.down.doc"), colour).pixmap(symbolSize, symbolSize));
}

void DropZone::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) updateSymbol();
    QWidget::changeEvent(event);
}

void DropZone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ViewColours::tertiary(palette()), lineWidth);
    // Dash lengths are given in units of the line width.
    pen.setDashPattern({dashLength / lineWidth, gapLength / lineWidth});
    painter.setPen(pen);
    // Drawn inside the edge: the stroke's centre runs half a line width in.
    const QRectF outline = QRectF(rect()).adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    // With a line width of 2, the outline of a zone 420 wide runs from x = 1 to 419 and its stroke
    // covers 0 to 420; on the bare edge, half of it would be clipped.
    painter.drawRoundedRect(outline, cornerRadius, cornerRadius);
}
