/*
 * Presents the application model's preview rows as a flat, read-only table and supplies text,
 * icons, tooltips and problem marks by role. Row contents are read from the application model on
 * demand; only the ids of the shown rows are kept here. When the rows change, comparing those ids
 * decides between a light refresh, which keeps selection and scroll position, and a full reset.
 * While an item waits for its capture date, its new name, problem and change mark are held back
 * together.
 */
#include "views/table/PreviewTableModel.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMimeData>
#include <QPalette>
#include <chrono>

#include "model/AppModel.h"
#include "model/Language.h"
#include "shared/ModelTexts.h"
#include "shared/ProblemText.h"
#include "views/desktop/LocalPaths.h"
#include "views/widgets/ViewColours.h"

namespace {

const QString dash = QStringLiteral("–");

// A numeric date with the short time of the user's locale; a locale whose short date names the
// month (the C locale does) gets the ISO form instead.
QString shortDateFormat() {
    const QLocale locale = QLocale::system();
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    if (date.contains(QLatin1String("MMM"))) return QStringLiteral("yyyy-MM-dd HH:mm");
    // For a short date such as "dd.MM.yy" and the time "HH:mm" this gives "dd.MM.yy HH:mm".
    return date + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat);
}

QString shortDate(const NameMill::OptionalDate& date) {
    if (!date) return dash;
    // Worked out once, at the first cell with a date, since this runs for each painted date.
    static const QString format = shortDateFormat();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(date->time_since_epoch()).count();
    return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(ms), format);
}

// Qt reads a tool tip that looks like markup as rich text, and a file name can look like anything:
// `<img src=…>` would load a file. Escaped inside a paragraph that keeps spaces and line breaks, the
// text is always shown as it is.
QString plainToolTip(const QString& text) {
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

PreviewTableModel::PreviewTableModel(AppModel& model, QObject* parent) : QAbstractTableModel(parent), model_(model) {
    // Filled without a reset, as no view can be attached yet during construction.
    for (const auto& row : model_.rows()) shownIds_.push_back(row.id());
    connect(&model_, &AppModel::rowsChanged, this, &PreviewTableModel::rowsChanged);
}

void PreviewTableModel::rowsChanged() {
    const auto& rows = model_.rows();
    // Order counts: ids a, b, c followed by a, b, c is a refresh, but b, a, c is a reset. When the
    // model already knows that the ids were kept, the comparison is skipped.
    const bool sameRows = model_.rowsKeptIds() || std::ranges::equal(rows, shownIds_, {}, &PreviewRow::id);
    if (sameRows) {
        // Without rows there is no valid first or last index to report.
        if (!rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1));
        return;
    }
    // The ids, and with them rowCount, may change only between the begin and end calls, or
    // attached views would work with stale rows.
    beginResetModel();
    shownIds_.clear();
    shownIds_.reserve(rows.size());
    for (const auto& row : rows) shownIds_.push_back(row.id());
    endResetModel();
}

int PreviewTableModel::rowCount(const QModelIndex& parent) const {
    // Counts the ids last announced to the views, not the model's current rows. A valid parent has
    // no children, as the table is flat.
    return parent.isValid() ? 0 : static_cast<int>(shownIds_.size());
}

int PreviewTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

// Does no range check of its own. data() lets only checked indexes through, and their range agrees
// with the model's rows once rowsChanged has run.
const PreviewRow& PreviewTableModel::previewRow(int row) const {
    return model_.rows()[static_cast<std::size_t>(row)];
}

Qt::ItemFlags PreviewTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Items are not marked as drop targets; FileTable handles drops itself and places them between
    // rows.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList PreviewTableModel::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

// Carries the id of the first index only, in the form FileTable recognises. The caller owns the
// result, which is null for an empty list or an invalid index.
QMimeData* PreviewTableModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty() || !checkIndex(indexes.front(), CheckIndexOption::IndexIsValid)) return nullptr;
    auto* data = new QMimeData;
    data->setText(QStringLiteral("item:") + QString::fromStdString(idAt(indexes.front().row()).toString()));
    return data;
}

QVariant PreviewTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const PreviewRow& row = previewRow(index.row());
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return display(row, column);
        case Qt::AccessibleTextRole:
            // Colour and symbol alone would not reach a screen reader, so the problem is added to
            // the spoken name.
            if (column == newNameColumn && row.problem)
                return display(row, column).toString() + QStringLiteral(", ") +
                       QString::fromStdString(problemText(*row.problem));
            return display(row, column);
        case Qt::ToolTipRole:
            return toolTip(row, column);
        case Qt::DecorationRole:
            if (column == currentNameColumn) return icons_.icon(row.item());
            return {};
        case Qt::ForegroundRole:
            if (column == folderColumn || column == modifiedColumn)
                return ViewColours::secondary(QApplication::palette());
            return {};
        case ProblemTextRole:
            // The delegate takes any valid value as a problem, so having none must give an empty
            // variant, not an empty string.
            if (row.problem && !model_.awaitsCaptureDate(row.item()))
                return QString::fromStdString(problemText(*row.problem));
            return {};
        case ChangesNameRole:
            return row.changesName() && !model_.awaitsCaptureDate(row.item());
        default:
            return {};
    }
}

QVariant PreviewTableModel::display(const PreviewRow& row, int column) const {
    switch (static_cast<Column>(column)) {
        case currentNameColumn:
            return QString::fromUtf8(row.oldName());
        case newNameColumn:
            // The name is not known until the capture date is read.
            if (model_.awaitsCaptureDate(row.item())) return QStringLiteral("…");
            return row.newName.empty() ? dash : QString::fromUtf8(row.newName);
        case folderColumn:
            return QString::fromUtf8(row.folderName());
        case modifiedColumn:
            return shortDate(row.item().modified);
        case columnCount_:
            break;
    }
    return {};
}

QVariant PreviewTableModel::toolTip(const PreviewRow& row, int column) const {
    switch (static_cast<Column>(column)) {
        case currentNameColumn:
            return plainToolTip(QString::fromUtf8(row.oldName()));
        case newNameColumn:
            if (model_.awaitsCaptureDate(row.item())) return QString::fromStdString(ModelTexts::awaitingCaptureDate());
            // A problem takes the place of the name here, as the cell itself already shows the
            // name.
            return plainToolTip(QString::fromUtf8(row.problem ? problemText(*row.problem) : row.newName));
        case folderColumn:
            // The cell shows only the folder's name; the tooltip gives the whole path of the
            // parent folder.
            return plainToolTip(displayText(std::filesystem::path(row.item().url).parent_path()));
        case modifiedColumn:
        case columnCount_:
            break;
    }
    return {};
}

QVariant PreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    // The first click on a column sorts it ascending; a further click on it reverses the order.
    if (role == Qt::InitialSortOrderRole) return Qt::AscendingOrder;
    if (role != Qt::DisplayRole) return {};
    switch (static_cast<Column>(section)) {
        case currentNameColumn:
            return tr2("Current Name", "Bisheriger Name");
        case newNameColumn:
            return tr2("New Name", "Neuer Name");
        case folderColumn:
            return tr2("Folder", "Ordner");
        case modifiedColumn:
            return tr2("Modified", "Geändert");
        case columnCount_:
            break;
    }
    return {};
}
