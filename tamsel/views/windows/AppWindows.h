#pragma once

#include "views/main/WindowOpener.h"

class AppModel;
class QWidget;
class UpdaterModel;

// Makes the application's windows, each at most once, and hands each the services it shows: the
// main window the model and the updater, help and settings the updater. Help, licenses and
// settings close with Escape and with the desktop's close-window keys.
class AppWindows {
public:
    AppWindows(AppModel& model, UpdaterModel& updater);

    // Opens the window or brings it to the front; returns it.
    QWidget* open(WindowId id);

private:
    QWidget* make(WindowId id);

    AppModel& model_;
    UpdaterModel& updater_;
};
