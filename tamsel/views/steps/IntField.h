#pragma once

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

// A whole-number entry: a right-aligned text field and a stepper. The field shows `value` in the
// user's locale without digit grouping; a typed number is taken when committed (Return or leaving
// the field) and clamped into the range; text that is no integer is refused and the field shows
// the previous number again. The value the field is given from outside is shown as it is.
class IntField : public QWidget {
    Q_OBJECT
public:
    IntField(std::int64_t lowest, std::int64_t highest, QWidget* parent = nullptr);

    std::int64_t value() const { return value_; }
    // Shows a value without emitting valueCommitted; typing in progress is kept if it is the same.
    void setValue(std::int64_t value);

    QLineEdit* lineEdit() const { return edit_; }

signals:
    // A committed or stepped value, already clamped, that differs from the previous one.
    void valueCommitted(std::int64_t value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void commitText();
    void step(int by);
    void commit(std::int64_t value);
    void showValue();

    std::int64_t lowest_;
    std::int64_t highest_;
    std::int64_t value_;
    int wheelTurned_ = 0;  // eighths of a degree not yet taken as a step
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};
