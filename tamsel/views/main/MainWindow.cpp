/*
 * Builds the main window around one MainActions object, which is created first because both the
 * menu bar and MainView are made from it.
 */
#include "views/main/MainWindow.h"

#include <QMenuBar>

#include "updater/UpdaterModel.h"
#include "views/main/MainActions.h"
#include "views/main/MainMenus.h"
#include "views/main/MainView.h"

namespace {

constexpr QSize defaultSize(1100, 680);

}  // namespace

MainWindow::MainWindow(AppModel& model, UpdaterModel& updater, const WindowOpener& openWindow, QWidget* parent)
    : QMainWindow(parent), updater_(updater) {
    setObjectName(windowName(WindowId::main));
    setWindowTitle(QStringLiteral("tamsel"));
    auto* actions = new MainActions(model, openWindow, this);
    MainMenus::addTo(menuBar(), *actions, updater);
    // The window takes ownership of its central widget and deletes it along with itself.
    setCentralWidget(new MainView(model, *actions, this));
    resize(defaultSize);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    updater_.start();
}
