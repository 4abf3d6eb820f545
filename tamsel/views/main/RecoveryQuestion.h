#pragma once

#include <QObject>
#include <QPointer>

class AppModel;
class QMessageBox;
class QWidget;

// The question what to do with interrupted renamings, shown exactly while the model has found
// any: restore the old names (the default), or leave everything as it is and keep the journals for
// a later "tamsel-cli recover".
class RecoveryQuestion : public QObject {
    Q_OBJECT

public:
    RecoveryQuestion(AppModel& model, QWidget* window);

private:
    void interruptedRenamingsChanged();
    void open();
    void finished();

    AppModel& model_;
    QWidget* window_;
    QPointer<QMessageBox> dialog_;
};
