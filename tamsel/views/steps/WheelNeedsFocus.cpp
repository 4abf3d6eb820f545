#include "views/steps/WheelNeedsFocus.h"

#include <QEvent>
#include <QWidget>

namespace {

class WheelNeedsFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) return false;
        // Ignored and filtered: the control never sees it, and Qt hands it to the parents.
        event->ignore();
        return true;
    }
};

}  // namespace

void changeByWheelOnlyWithFocus(QWidget* control) {
    // A wheel notch would otherwise give the focus first and then change the value.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelNeedsFocus(control));
}
