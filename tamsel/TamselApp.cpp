#include "TamselApp.h"

#include "model/AppModel.h"

TamselApp::TamselApp(AppModel& model, UpdaterModel& updater) : model_(model), windows_(model, updater) {
    model_.setDesktopServices(&desktop_);
    // Asked about in the main window as soon as it is on screen.
    model_.lookForInterruptedRenamings();
}

TamselApp::~TamselApp() {
    model_.setDesktopServices(nullptr);
}

void TamselApp::openWindow(WindowId id) {
    windows_.open(id);
}

void TamselApp::open(const std::vector<std::filesystem::path>& paths) {
    openWindow(WindowId::main);
    if (!paths.empty()) model_.add(paths);
}
