#pragma once

#include <QObject>
#include <filesystem>
#include <vector>

#include "views/desktop/KeyWindowFocus.h"
#include "views/desktop/LinuxDesktop.h"

class AppModel;
class UpdaterModel;

// The application's wiring: gives the model its desktop, opens the windows by identifier
// ("main", "help", "licenses", "settings"; each at most once), takes files handed over by the file
// manager or a later launch, and keeps the focus rules. Owns no state of the model's.
class TamselApp : public QObject {
    Q_OBJECT

public:
    TamselApp(AppModel& model, UpdaterModel& updater);
    ~TamselApp() override;

    void openWindow(const QString& id);
    // Appends the files to the list (no position) and brings the main window to the front.
    void open(const std::vector<std::filesystem::path>& paths);

private:
    AppModel& model_;
    UpdaterModel& updater_;
    LinuxDesktop desktop_;
    KeyWindowFocus focus_;
};
