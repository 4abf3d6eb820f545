#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

// Draws the two name columns of the preview: the current name after the file's icon, and the new
// name in its three looks — changed (medium weight), unchanged (faint), or with a problem (red,
// after a red warning symbol). Long names are shortened in the middle, where names differ least.
class PreviewCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit PreviewCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintCurrentName(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintNewName(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QIcon warning_;
};
