/*
 * Listens for changes of the application's focused window and takes the keyboard focus away from
 * fields in the main window. The first activation of the main window clears any focus and looks
 * once more when the event loop runs again. After that, only the arrival of another titled window
 * matters, and it clears text inputs alone.
 */
#include "views/KeyWindowFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {

const QString mainId = QStringLiteral("main");

QWidget* widgetOf(QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window) return widget;
    return nullptr;
}

bool isTextEditor(const QWidget* widget) {
    // A spin box is listed by itself because it holds the focus on behalf of its inner line edit.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool hasTitleBar(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    // Popups and tool tips fail this test, so opening a menu or a completion list leaves the
    // typing position alone.
    return (type == Qt::Window || type == Qt::Dialog) && !widget->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void dropTextFocus(QWidget* window) {
    // focusWidget() also remembers the focus child of an inactive window, so this works after
    // another window has come forward.
    if (QWidget* focused = window->focusWidget(); focused && isTextEditor(focused)) focused->clearFocus();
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
        if (QWidget* focused = widget->focusWidget()) focused->clearFocus();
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
