#include "views/desktop/KeyWindowFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include "views/main/WindowOpener.h"

namespace {

const QString mainId = windowName(WindowId::main);

QWidget* widgetOf(QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window) return widget;
    return nullptr;
}

bool isTextEditor(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool hasTitleBar(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !widget->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The window itself keeps the focus: with no focus widget at all, Qt would hand the focus to the
// first field again when the window is next activated.
void focusWindowItself(QWidget* window) {
    if (QWidget* focused = window->focusWidget()) focused->clearFocus();
    window->setFocus(Qt::OtherFocusReason);
}

void dropTextFocus(QWidget* window) {
    if (QWidget* focused = window->focusWidget(); focused && isTextEditor(focused)) focusWindowItself(window);
}

}  // namespace

KeyWindowFocus::KeyWindowFocus(QObject* parent) : QObject(parent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeyWindowFocus::windowBecameKey);
}

void KeyWindowFocus::windowBecameKey(QWindow* window) {
    QWidget* widget = window ? widgetOf(window) : nullptr;
    if (!widget) return;
    if (widget->objectName() == mainId) {
        if (mainWindowSeen_) return;
        mainWindowSeen_ = true;
        focusWindowItself(widget);
        // A view may still hand the focus to a field while the window settles.
        QTimer::singleShot(0, widget, [main = QPointer<QWidget>(widget)] {
            if (main) dropTextFocus(main);
        });
        return;
    }
    if (!hasTitleBar(widget)) return;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other->objectName() == mainId) dropTextFocus(other);
}
