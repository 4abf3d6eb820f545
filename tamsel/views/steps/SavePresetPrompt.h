#pragma once

#include <QDialog>

class QLineEdit;

// The prompt for the name under which the current steps are saved as a preset. It opens with an
// empty name field and checks nothing: the model trims the name and ignores an empty one.
class SavePresetPrompt : public QDialog {
    Q_OBJECT
public:
    explicit SavePresetPrompt(QWidget* parent = nullptr);

    QLineEdit* nameField() const { return nameField_; }
    QString name() const;

private:
    QLineEdit* nameField_;
};
