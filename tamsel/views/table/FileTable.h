#pragma once

#include <QTableView>
#include <optional>
#include <set>

#include "NameMill/Uuid.h"

class AppModel;
class MainActions;
class PreviewTableModel;

// The preview table: one row per preview row of the model. Its selection and sort columns are
// the model's `selection` and `sortOrder` (the model is the truth; the view follows it and writes
// every user change back). Rows can be dragged ("item:" and the id) and files or rows dropped
// between rows; the context menu and the Delete key act on the model. Holds no data of its own.
// The context menu's commands act on the rows it was opened for, which are selected while it is
// open; closed without a choice, it gives the earlier selection back.
class FileTable : public QTableView {
    Q_OBJECT

public:
    FileTable(AppModel& model, const MainActions& actions, QWidget* parent = nullptr);

    PreviewTableModel& tableModel() const { return *table_; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpColumns();
    void refreshToolTip();
    void columnResized(int column, int size);
    void fitColumns();
    void showModelSelection();
    void takeViewSelection();
    void showModelSortOrder();
    void headerSorted(int section, Qt::SortOrder order);
    // The position between rows nearest to a point of the viewport, 0…rowCount.
    int insertionRow(const QPoint& point) const;
    void setDropRow(std::optional<int> row);
    std::set<NameMill::Uuid> clickedSet(const QModelIndex& clicked) const;
    void showContextMenu(const std::set<NameMill::Uuid>& ids, const QPoint& globalPosition);

    AppModel& model_;
    const MainActions& actions_;
    PreviewTableModel* table_;
    bool syncingSelection_ = false;
    std::optional<int> dropRow_;
    // The widths the folder and date columns have when there is room: ideal, or as the user set them.
    int folderWidth_;
    int modifiedWidth_;
    bool fittingColumns_ = false;
};
