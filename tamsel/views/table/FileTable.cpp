/*
 * Keeps a table view in step with the application model in both directions, and turns mouse,
 * keyboard and drag events into calls on that model. User changes to the selection or sorting go
 * to the model, whose signals bring the view back in line; one flag guards the selection path so
 * that the two sides do not keep answering each other. A drag passes from enter through move to
 * leave or drop, sharing one insertion row that the paint step draws as a line. Folder and date
 * have a wanted width and a shown width, fitted again when the table is resized.
 */
#include "views/table/FileTable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "model/AppModel.h"
#include "model/Language.h"
#include "views/desktop/LocalPaths.h"
#include "views/main/FollowCommand.h"
#include "views/main/MainActions.h"
#include "views/main/MainSymbols.h"
#include "views/table/PreviewCellDelegate.h"
#include "views/table/PreviewTableModel.h"

namespace {

// Pixels. The order minimum <= ideal <= maximum must hold: std::clamp needs ordered bounds, and
// the stored widths start at the ideal.
struct ColumnWidths {
    int minimum;
    int ideal;
    int maximum;
};

constexpr int unlimited = 100000;

// The count enumerator is no column; it leaves the switch and gets the general widths at the end.
ColumnWidths widthsOf(PreviewTableModel::Column column) {
    switch (column) {
        case PreviewTableModel::currentNameColumn:
        case PreviewTableModel::newNameColumn:
            return {140, 280, unlimited};
        case PreviewTableModel::folderColumn:
            return {50, 90, 240};
        case PreviewTableModel::modifiedColumn:
            return {90, 120, 160};
        case PreviewTableModel::columnCount_:
            break;
    }
    return {50, 100, unlimited};
}

// The inverse of sectionOf for the four real columns. The count enumerator would come out as the
// modified date, so headerSorted rejects it beforehand.
SortColumn sortColumnOf(PreviewTableModel::Column column) {
    switch (column) {
        case PreviewTableModel::currentNameColumn:
            return SortColumn::oldName;
        case PreviewTableModel::newNameColumn:
            return SortColumn::newName;
        case PreviewTableModel::folderColumn:
            return SortColumn::folderName;
        case PreviewTableModel::modifiedColumn:
        case PreviewTableModel::columnCount_:
            break;
    }
    return SortColumn::modified;
}

int sectionOf(SortColumn column) {
    switch (column) {
        case SortColumn::oldName:
            return PreviewTableModel::currentNameColumn;
        case SortColumn::newName:
            return PreviewTableModel::newNameColumn;
        case SortColumn::folderName:
            return PreviewTableModel::folderColumn;
        case SortColumn::modified:
            return PreviewTableModel::modifiedColumn;
    }
    return -1;
}

// The prefix is the one PreviewTableModel::mimeData writes, so the two must change together. Other
// plain text is turned away unless the data also holds files.
bool carriesRowsOrFiles(const QMimeData& data) {
    return !droppedFiles(data).empty() || (data.hasText() && data.text().startsWith(QLatin1String("item:")));
}

}  // namespace

FileTable::FileTable(AppModel& model, const MainActions& actions, QWidget* parent)
    : QTableView(parent),
      model_(model),
      actions_(actions),
      table_(new PreviewTableModel(model, this)),
      folderWidth_(widthsOf(PreviewTableModel::folderColumn).ideal),
      modifiedWidth_(widthsOf(PreviewTableModel::modifiedColumn).ideal) {
    useMainSymbols();
    setObjectName(QStringLiteral("fileTable"));
    setAccessibleName(tr2("Files", "Dateien"));
    setModel(table_);
    setItemDelegate(new PreviewCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setIconSize(QSize(16, 16));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The table draws its own indicator: drops always land between rows.
    setDropIndicatorShown(false);
    verticalHeader()->hide();
    // The extra 10 pixels leave about 5 above and 5 below a line of text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setUpColumns();

    // setModel creates the selection model, so this connection has to come after it. Another
    // setModel call later would leave the connection on the old selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FileTable::takeViewSelection);
    connect(&model_, &AppModel::selectionChanged, this, &FileTable::showModelSelection);
    // A reset empties the view's own selection, as its indexes no longer hold. The model's ids
    // outlive it, so the rows are selected again from them.
    connect(table_, &QAbstractItemModel::modelReset, this, &FileTable::showModelSelection);
    connect(table_, &QAbstractItemModel::modelReset, this, &FileTable::refreshToolTip);
    connect(table_, &QAbstractItemModel::dataChanged, this, &FileTable::refreshToolTip);
    // The header follows first, then the rows are put in order. This also serves sort orders that
    // were not set through the header.
    connect(&model_, &AppModel::sortOrderChanged, this, [this] {
        showModelSortOrder();
        model_.sort();
    });
    // Setting the indicator from the model can come back through headerSorted. That does no harm
    // to the order: for [name, date] it reports name again, and the keys are rebuilt as [name,
    // date].
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &FileTable::headerSorted);
    showModelSortOrder();
    showModelSelection();
}

void FileTable::setUpColumns() {
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(50);
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < PreviewTableModel::columnCount_; ++column) {
        const auto widths = widthsOf(static_cast<PreviewTableModel::Column>(column));
        header->resizeSection(column, widths.ideal);
    }
    // The name columns share the room; folder and date keep their own widths within their limits.
    header->setSectionResizeMode(PreviewTableModel::currentNameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(PreviewTableModel::newNameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(PreviewTableModel::folderColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(PreviewTableModel::modifiedColumn, QHeaderView::Interactive);
    // Connected last, so that the initial sizing above is not taken for a width the user has
    // chosen.
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { columnResized(column, size); });
}

// Takes a width dragged by the user as the new wanted width. Resizes made by fitColumns are kept
// out by the flag, and the stretched name columns by their resize mode; without this, a width
// squeezed by a narrow window would be stored as the wanted one.
void FileTable::columnResized(int column, int size) {
    if (fittingColumns_ || horizontalHeader()->sectionResizeMode(column) != QHeaderView::Interactive) return;
    const auto widths = widthsOf(static_cast<PreviewTableModel::Column>(column));
    // A folder column dragged to 300 is stored as 240, one dragged to 20 as 50. fitColumns then
    // puts the section itself at the allowed width.
    const int clamped = std::clamp(size, widths.minimum, widths.maximum);
    (column == PreviewTableModel::folderColumn ? folderWidth_ : modifiedWidth_) = clamped;
    fitColumns();
}

void FileTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

void FileTable::fitColumns() {
    // The name columns share what folder and date leave. Where that is less than their minimums,
    // folder and then date give up room, down to their own minimums.
    const int namesMinimum = 2 * widthsOf(PreviewTableModel::currentNameColumn).minimum;
    // With the ideal widths 90 and 120, a viewport of 450 leaves 450 - 280 = 170 for both, so the
    // excess is 40. At 600 it is 210 - 320 = -110, and nothing has to give.
    int excess = folderWidth_ + modifiedWidth_ - std::max(0, viewport()->width() - namesMinimum);
    const auto shrunk = [&excess](int width, int minimum) {
        // A negative excess takes nothing. The upper bound must not fall below 0, which holds
        // because the stored widths are never under their minimums.
        const int taken = std::clamp(excess, 0, width - minimum);
        excess -= taken;
        return width - taken;
    };
    // The order decides who gives first. With a viewport of 400 the excess is 90: the folder gives
    // 40 and ends at 50, the date gives 30 and ends at 90, and the last 20 remain uncovered. The
    // wanted widths are left untouched, so both columns grow back when there is room again.
    const int folder = shrunk(folderWidth_, widthsOf(PreviewTableModel::folderColumn).minimum);
    const int modified = shrunk(modifiedWidth_, widthsOf(PreviewTableModel::modifiedColumn).minimum);
    fittingColumns_ = true;
    horizontalHeader()->resizeSection(PreviewTableModel::folderColumn, folder);
    horizontalHeader()->resizeSection(PreviewTableModel::modifiedColumn, modified);
    fittingColumns_ = false;
}

void FileTable::refreshToolTip() {
    // Qt keeps a shown tooltip as it is: one naming a problem that is fixed would stay. Asked
    // again, the cell under the pointer shows its new tooltip, or none.
    if (!QToolTip::isVisible()) return;
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(pointer)) return;
    // Events start out accepted. Ignoring this one first makes its state afterwards an answer:
    // accepted means that a cell had a tooltip to show.
    QHelpEvent ask(QEvent::ToolTip, pointer, QCursor::pos());
    ask.ignore();
    QApplication::sendEvent(viewport(), &ask);
    if (!ask.isAccepted()) QToolTip::hideText();
}

// Replaces the view's selection with the model's. While the flag is set, the selectionChanged
// signal this causes does not write the same rows back to the model.
void FileTable::showModelSelection() {
    if (syncingSelection_) return;
    syncingSelection_ = true;
    const auto& selected = model_.selection();
    QItemSelection rows;
    const int count = table_->rowCount();
    const int lastColumn = PreviewTableModel::columnCount_ - 1;
    for (int row = 0; row < count; ++row) {
        if (!selected.contains(table_->idAt(row))) continue;
        // Neighbouring selected rows become one range: rows 2, 3, 4 and 7 give the ranges 2–4 and
        // 7. Selecting a long list thus needs few ranges instead of one for each row.
        int end = row;
        while (end + 1 < count && selected.contains(table_->idAt(end + 1))) ++end;
        rows.select(table_->index(row, 0), table_->index(end, lastColumn));
        row = end;
    }
    // Selects in one step, so an empty set of ranges simply clears the selection and no
    // half-finished state is signalled.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    syncingSelection_ = false;
}

// Replaces the model's whole selection with the ids of the selected rows. The flag stops the
// model's signal from resetting the view in the middle of a user's selection.
void FileTable::takeViewSelection() {
    if (syncingSelection_) return;
    syncingSelection_ = true;
    std::set<NameMill::Uuid> ids;
    for (const QModelIndex& index : selectionModel()->selectedRows()) ids.insert(table_->idAt(index.row()));
    model_.setSelection(std::move(ids));
    syncingSelection_ = false;
}

void FileTable::showModelSortOrder() {
    const auto& order = model_.sortOrder();
    // Without sort keys no column is marked; section -1 stands for none, and headerSorted ignores
    // it when it is reported back.
    if (order.empty()) {
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    const auto& primary = order.front();
    horizontalHeader()->setSortIndicator(sectionOf(primary.column), primary.direction == SortDirection::ascending
                                                                        ? Qt::AscendingOrder
                                                                        : Qt::DescendingOrder);
}

// Only hands the new keys to the model. The rows are sorted when the model's sortOrderChanged
// signal arrives, as connected in the constructor.
void FileTable::headerSorted(int section, Qt::SortOrder order) {
    if (section < 0 || section >= PreviewTableModel::columnCount_) return;
    const SortKey key{sortColumnOf(static_cast<PreviewTableModel::Column>(section)),
                      order == Qt::AscendingOrder ? SortDirection::ascending : SortDirection::descending};
    // The clicked column becomes primary; the earlier ones break its ties.
    std::vector<SortKey> keys{key};
    // A column appears once in the keys, so its old entry is left out. From [name, date], a click
    // on the folder gives [folder, name, date], and a click on the date gives [date, name].
    for (const auto& earlier : model_.sortOrder())
        if (earlier.column != key.column) keys.push_back(earlier);
    model_.setSortOrder(std::move(keys));
}

// Drags the current row alone, even when several are selected. Nothing is removed afterwards,
// whatever action the drag ends with: unlike the base class, this override ignores the result, and
// the list changes only through the drop.
void FileTable::startDrag(Qt::DropActions) {
    const QModelIndex pressed = currentIndex();
    if (!pressed.isValid()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(table_->mimeData({pressed}));
    // The picture covers the pressed cell and everything up to the row's cell in column 1.
    const QRect rowRect = visualRect(pressed).united(visualRect(table_->index(pressed.row(), 1)));
    drag->setPixmap(viewport()->grab(rowRect));
    // The pointer's offset within the picture, so that the picture stays where it was grabbed.
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rowRect.topLeft());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void FileTable::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData() || !carriesRowsOrFiles(*event->mimeData())) {
        event->ignore();
        return;
    }
    // Files are never moved away from where the file manager keeps them: a drop only reads them.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setDropRow(insertionRow(event->position().toPoint()));
}

void FileTable::dragMoveEvent(QDragMoveEvent* event) {
    // The base class judges the event by its own rules and may ignore it, so this table's answer
    // has to come after the call.
    QTableView::dragMoveEvent(event);  // scrolls near the edges
    if (!event->mimeData() || !carriesRowsOrFiles(*event->mimeData())) {
        event->ignore();
        setDropRow(std::nullopt);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setDropRow(insertionRow(event->position().toPoint()));
}

void FileTable::dragLeaveEvent(QDragLeaveEvent* event) {
    QTableView::dragLeaveEvent(event);
    setDropRow(std::nullopt);
}

void FileTable::dropEvent(QDropEvent* event) {
    // The base class's dropEvent is not called, so its clean-up is done here: scrolling stops, the
    // dragging state ends and the line disappears, also for a drop that is refused.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    setDropRow(std::nullopt);
    if (!event->mimeData()) return;
    const int row = insertionRow(event->position().toPoint());
    if (!model_.handleDrop(listDrops(*event->mimeData()), row, std::nullopt)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

int FileTable::insertionRow(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    // No cell is hit below the last row or in an empty table; the drop then goes to the end.
    if (!index.isValid()) return table_->rowCount();
    const QRect rect = visualRect(index);
    // The upper half of a row means before it, the lower half after it. If row 3 spans y 90 to
    // 119, its centre is 104: a point at 100 gives 3, one at 110 gives 4.
    return point.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void FileTable::setDropRow(std::optional<int> row) {
    // Move events come in quick succession, mostly within the same gap; the viewport is repainted
    // only when the line has to move.
    if (row == dropRow_) return;
    dropRow_ = row;
    viewport()->update();
}

void FileTable::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!dropRow_) return;
    const int count = table_->rowCount();
    int y = 0;
    if (count > 0) {
        // The line lies on the top edge of the row it precedes. With 5 rows, position 5 has no
        // such row, so the line goes to the last pixel line of row 4. An empty table has it at the
        // top.
        y = *dropRow_ < count ? rowViewportPosition(*dropRow_)
                              : rowViewportPosition(count - 1) + rowHeight(count - 1) - 1;
    }
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(0, y, viewport()->width(), y);
}

// A click inside the selection means all selected rows, a click outside it only the row clicked.
// An empty set means that there is nothing to open a menu for.
std::set<NameMill::Uuid> FileTable::clickedSet(const QModelIndex& clicked) const {
    if (!clicked.isValid()) return {};
    const auto& id = table_->idAt(clicked.row());
    if (model_.selection().contains(id)) return model_.selection();
    return {id};
}

void FileTable::mousePressEvent(QMouseEvent* event) {
    // The context menu selects its rows itself, and only while it is open.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void FileTable::contextMenuEvent(QContextMenuEvent* event) {
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex clicked = byKeyboard ? currentIndex() : indexAt(event->pos());
    const auto ids = clickedSet(clicked);
    if (ids.empty()) return;
    // The Menu key has no useful pointer position, so the menu opens at the middle of the current
    // cell.
    const QPoint position = byKeyboard ? viewport()->mapToGlobal(visualRect(clicked).center()) : event->globalPos();
    showContextMenu(ids, position);
}

void FileTable::showContextMenu(const std::set<NameMill::Uuid>& ids, const QPoint& globalPosition) {
    // A copy, taken before the selection changes, so that a menu closed without a choice can bring
    // it back.
    const auto before = model_.selection();
    model_.setSelection(ids);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowContextMenu"));
    QAction* reveal = menu->addAction(tr2("Show in File Manager", "Im Dateimanager zeigen"));
    reveal->setObjectName(QStringLiteral("showInFileManagerAction"));
    // popup() returns at once, so the ids are captured by value: the caller's set is gone when the
    // entry is chosen.
    connect(reveal, &QAction::triggered, this, [this, ids] {
        std::vector<std::filesystem::path> urls;
        // Walking the items rather than the ids gives the paths in the order of the model's items.
        for (const auto& item : model_.items())
            if (ids.contains(item.id)) urls.push_back(item.url);
        model_.revealInFinder(urls);
    });
    QAction* remove = menu->addAction(tr2("Remove from List", "Aus Liste entfernen"));
    remove->setObjectName(QStringLiteral("removeFromListAction"));
    followCommand(remove, actions_.removeSelected);

    // A chosen entry is triggered after the menu hides, within the same event: a check queued on
    // hiding sees whether one was.
    auto chosen = std::make_shared<bool>(false);
    connect(menu, &QMenu::triggered, this, [chosen] { *chosen = true; });
    connect(menu, &QMenu::aboutToHide, this, [this, menu, chosen, before] {
        // The timer is bound to the table, so the check does not run if the table is destroyed
        // first. The flag is shared, as both lambdas outlive this call.
        QTimer::singleShot(0, this, [this, chosen, before] {
            if (!*chosen) model_.setSelection(before);
        });
        // The menu is still sending its signal here, so it must not be deleted on the spot.
        menu->deleteLater();
    });
    menu->popup(globalPosition);
}

void FileTable::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Delete)) {
        actions_.removeSelected->trigger();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
