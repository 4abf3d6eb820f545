#include "views/main/MainWindow.h"

#include <QMenuBar>

#include "updater/UpdaterModel.h"
#include "views/main/MainMenus.h"
#include "views/main/MainView.h"

namespace {

constexpr QSize defaultSize(1100, 680);

}  // namespace

MainWindow::MainWindow(AppModel& model, UpdaterModel& updater, WindowOpener openWindow, QWidget* parent)
    : QMainWindow(parent), updater_(updater) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("tamsel"));
    new MainMenus(menuBar(), model, updater, openWindow);
    setCentralWidget(new MainView(model, std::move(openWindow), this));
    resize(defaultSize);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    updater_.start();
}
