#pragma once

#include <QMainWindow>

#include "views/main/WindowOpener.h"

class AppModel;
class UpdaterModel;

// The main window: the menus over MainView, both made of one set of shared actions. Each time it is shown it starts the
// updater, which starts only once per process.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppModel& model, UpdaterModel& updater, const WindowOpener& openWindow, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    UpdaterModel& updater_;
};
