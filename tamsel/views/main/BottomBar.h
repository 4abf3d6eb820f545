#pragma once

#include <QWidget>

class AppModel;
class MainActions;
class QAction;
class QLabel;
class QPushButton;

// The bar under the list: what will happen (status line with a warning symbol while there are
// problems), the version line, "Undo Last Renaming" while there is a history, the Rename button
// and, until the first renaming, the backup hint. Every part follows one model field or command.
class BottomBar : public QWidget {
    Q_OBJECT

public:
    BottomBar(AppModel& model, const MainActions& actions, QWidget* parent = nullptr);

private:
    QWidget* makeStatusColumn();
    QWidget* makeRenameColumn(QAction* rename);
    void updateCounts();
    void updateBackupHint();

    AppModel& model_;
    QLabel* warning_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* rename_ = nullptr;
    QLabel* backupHint_ = nullptr;
};
