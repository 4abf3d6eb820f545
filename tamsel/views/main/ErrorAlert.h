#pragma once

#include <QObject>
#include <QPointer>

class AppModel;
class QMessageBox;
class QWidget;

// The alert "That did not work", shown exactly while the model holds an error message;
// dismissing it in any way clears the message.
class ErrorAlert : public QObject {
    Q_OBJECT

public:
    ErrorAlert(AppModel& model, QWidget* window);

private:
    void errorMessageChanged();

    AppModel& model_;
    QWidget* window_;
    QPointer<QMessageBox> dialog_;
};
