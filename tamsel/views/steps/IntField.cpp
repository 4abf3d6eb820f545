/*
 * Holds one integer that can be changed by typing, arrow keys, stepper buttons or the wheel. These
 * paths meet in commit, which stores the number, shows it and emits valueCommitted if it differs
 * from the old one. setValue is the way in from outside: it neither emits nor clamps. value_ is
 * the truth and the text just a view of it, read back in commitText.
 */
#include "views/steps/IntField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "model/Language.h"
#include "views/steps/StepSymbols.h"
#include "views/widgets/SymbolIcon.h"

namespace {

// Used for both showing and reading, so a number the field has written can be read back.
QLocale ungroupedLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QToolButton* stepperButton(const QString& symbol, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(9, 9));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // The field itself steps with the arrow keys; the buttons are for the pointer.
    button->setFocusPolicy(Qt::NoFocus);
    // Holding a button down keeps emitting clicked, and so keeps stepping.
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

IntField::IntField(std::int64_t lowest, std::int64_t highest, QWidget* parent)
    : QWidget(parent), lowest_(lowest), highest_(highest), value_(lowest) {
    useStepSymbols();
    edit_ = new QLineEdit(this);
    edit_->setFixedWidth(64);
    edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // A drag over the text field is left to the widgets around it instead of being inserted as
    // text.
    edit_->setAcceptDrops(false);
    // The filter sees key presses before the line edit does, which lets Up and Down step the
    // value.
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::editingFinished, this, &IntField::commitText);

    up_ = stepperButton(QStringLiteral("chevron.up"), tr2("Increase", "Erhöhen"), this);
    down_ = stepperButton(QStringLiteral("chevron.down"), tr2("Decrease", "Verringern"), this);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    // Two buttons of half the field's height stack up to the height of the field.
    const int half = edit_->sizeHint().height() / 2;
    up_->setFixedSize(16, half);
    down_->setFixedSize(16, half);

    auto* stepper = new QVBoxLayout;
    stepper->setContentsMargins(0, 0, 0, 0);
    stepper->setSpacing(0);
    stepper->addWidget(up_);
    stepper->addWidget(down_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 0, Qt::AlignVCenter);
    layout->addLayout(stepper);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    showValue();
}

void IntField::setValue(std::int64_t value) {
    if (value == value_) return;
    value_ = value;
    showValue();
}

bool IntField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IntField::wheelEvent(QWheelEvent* event) {
    // Without focus the event is passed on, so scrolling a pane with the pointer over the field
    // does not change the number.
    if (!edit_->hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    // A touchpad turns in small parts; one notch of a wheel is 120.
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    // Parts add up until they make a notch: three turns of 50 make 150, which gives one step and
    // leaves 30. A turn of -240 gives two steps down.
    wheelTurned_ += event->angleDelta().y();
    while (wheelTurned_ >= notch || wheelTurned_ <= -notch) {
        const int by = wheelTurned_ > 0 ? 1 : -1;
        wheelTurned_ -= by * notch;
        step(by);
    }
}

void IntField::commitText() {
    bool ok = false;
    const qlonglong typed = ungroupedLocale().toLongLong(edit_->text().trimmed(), &ok);
    // With a range of 1 to 99, a typed 500 becomes 99.
    if (ok) commit(std::clamp<std::int64_t>(typed, lowest_, highest_));
    // Needed even when commit has done nothing: it replaces refused text, and turns "007" back
    // into "7" when the value is already 7.
    showValue();
}

void IntField::step(int by) {
    // Saturating, so a stored value at the edge of the integer range cannot overflow.
    const std::int64_t next =
        by > 0 ? (value_ < highest_ ? value_ + 1 : highest_) : (value_ > lowest_ ? value_ - 1 : lowest_);
    // A value set from outside may lie beyond the range: with 1 to 99, a step down from 500 gives
    // 499, which is clamped to 99.
    commit(std::clamp(next, lowest_, highest_));
}

void IntField::commit(std::int64_t value) {
    if (value == value_) return;
    // Stored before the signal goes out, so a listener that answers with setValue of the same
    // number returns at once and starts no loop.
    value_ = value;
    showValue();
    emit valueCommitted(value);
}

void IntField::showValue() {
    const QString text = ungroupedLocale().toString(static_cast<qlonglong>(value_));
    // Setting the text moves the cursor and clears the undo history, so equal text is left alone.
    if (edit_->text() != text) edit_->setText(text);
    up_->setEnabled(value_ < highest_);
    down_->setEnabled(value_ > lowest_);
}
