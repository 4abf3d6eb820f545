#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "NameMill/Uuid.h"
#include "views/table/FileIconCache.h"

class AppModel;
struct PreviewRow;

// The preview rows of the model as a table, read straight from the model's rows: no cell items
// and no copy of the rows. It keeps only the ids of the rows it last announced, so that a new
// computation of the same list (every keystroke in a step) updates the cells in place, and any
// other change resets the table.
class PreviewTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { currentNameColumn, newNameColumn, folderColumn, modifiedColumn, columnCount_ };
    enum Role {
        ProblemTextRole = Qt::UserRole + 1,  // the problem's text, or nothing
        ChangesNameRole,                     // whether the new name differs
    };

    explicit PreviewTableModel(AppModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // A dragged row: "item:" and the id of the first index's row.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // The row behind a table row; the index must be valid.
    const PreviewRow& previewRow(int row) const;
    const NameMill::Uuid& idAt(int row) const { return shownIds_[static_cast<std::size_t>(row)]; }

private:
    void rowsChanged();
    QVariant display(const PreviewRow& row, int column) const;
    QVariant toolTip(const PreviewRow& row, int column) const;

    AppModel& model_;
    std::vector<NameMill::Uuid> shownIds_;
    mutable FileIconCache icons_;
};
