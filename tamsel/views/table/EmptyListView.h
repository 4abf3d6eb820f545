#pragma once

#include <QWidget>

class AppModel;
class QLabel;
class QPushButton;

// The list area while the list is empty: after a renaming, its result (count, "Show in File
// Manager", "Undo") above the drop zone. Shows only what the model holds.
class EmptyListView : public QWidget {
    Q_OBJECT

public:
    explicit EmptyListView(AppModel& model, QWidget* parent = nullptr);

private:
    QWidget* makeResultBlock();
    void updateResult();

    AppModel& model_;
    QWidget* resultBlock_ = nullptr;
    QLabel* resultCount_ = nullptr;
};
