#pragma once

#include <QObject>
#include <filesystem>
#include <vector>

#include "views/desktop/KeyWindowFocus.h"
#include "views/desktop/LinuxDesktop.h"
#include "views/windows/AppWindows.h"

class AppModel;
class UpdaterModel;

// The application's wiring: gives the model its desktop, opens the windows (each at most once)
// with the services they show, takes files handed over by the file manager or a later launch, and
// keeps the focus rules. Owns no state of the model's.
class TamselApp : public QObject {
    Q_OBJECT

public:
    TamselApp(AppModel& model, UpdaterModel& updater);
    ~TamselApp() override;

    void openWindow(WindowId id);
    // Appends the files to the list (no position) and brings the main window to the front.
    void open(const std::vector<std::filesystem::path>& paths);

private:
    AppModel& model_;
    LinuxDesktop desktop_;
    AppWindows windows_;
    KeyWindowFocus focus_;
};
