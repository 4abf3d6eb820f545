#pragma once

#include <QObject>
#include <QPointer>

class AppModel;
class QMessageBox;
class QWidget;

// The question what to take from dropped folders, shown exactly while the model has pending
// folders. A choice is answered while the folders are still pending; closing the question in any
// other way (Escape, the window's close button) clears them.
class FolderQuestion : public QObject {
    Q_OBJECT

public:
    FolderQuestion(AppModel& model, QWidget* window);

private:
    void pendingFoldersChanged();
    void open();
    void finished();

    AppModel& model_;
    QWidget* window_;
    QPointer<QMessageBox> dialog_;
};
