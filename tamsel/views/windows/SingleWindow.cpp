/*
 * Finds windows by object name among the application's top-level widgets, so no list of open
 * windows has to be kept. The name is given after create() returns and replaces one set there; the
 * next call finds the window by it.
 */
#include "views/windows/SingleWindow.h"

#include <QApplication>
#include <QWidget>

QWidget* findSingleWindow(const QString& objectName) {
    // A closed window lingers hidden until its deferred deletion; it no longer counts.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == objectName && !window->isHidden()) return window;
    return nullptr;
}

QWidget* showSingleWindow(const QString& objectName, const std::function<QWidget*()>& create) {
    QWidget* window = findSingleWindow(objectName);
    if (!window) {
        window = create();
        window->setObjectName(objectName);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
