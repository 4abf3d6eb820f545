/*
 * Maps each window id to the code that builds its window and leaves it to showSingleWindow, keyed
 * by the window's name, whether to run that code. The main window gets a callback into open, so
 * windows it asks for take the same path.
 */
#include "views/windows/AppWindows.h"

#include <QShortcut>
#include <QWidget>

#include "views/main/MainWindow.h"
#include "views/windows/HelpView.h"
#include "views/windows/LicensesView.h"
#include "views/windows/SettingsView.h"
#include "views/windows/SingleWindow.h"

namespace {

// The reading windows have no button to close them: the keys must.
QWidget* closedByKeys(QWidget* window) {
    // The desktop's own close keys come first; Escape and Ctrl+W are added only if they are not
    // among them, so no sequence is listed twice.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& more : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        if (!keys.contains(more)) keys.append(more);
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    return window;
}

}  // namespace

AppWindows::AppWindows(AppModel& model, UpdaterModel& updater) : model_(model), updater_(updater) {}

QWidget* AppWindows::open(WindowId id) {
    return showSingleWindow(windowName(id), [this, id] { return make(id); });
}

QWidget* AppWindows::make(WindowId id) {
    switch (id) {
        case WindowId::main:
            // The callback captures this, so the AppWindows object must outlive the main window.
            // This window is not passed through closedByKeys, so Escape is not bound to closing it
            // here.
            return new MainWindow(model_, updater_, [this](WindowId other) { open(other); });
        case WindowId::help:
            return closedByKeys(new HelpView(updater_));
        case WindowId::licenses:
            return closedByKeys(new LicensesView);
        case WindowId::settings:
            return closedByKeys(new SettingsView(updater_));
    }
    return nullptr;
}
