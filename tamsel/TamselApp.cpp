#include "TamselApp.h"

#include "model/AppModel.h"
#include "views/main/MainWindow.h"
#include "views/windows/HelpView.h"
#include "views/windows/LicensesView.h"
#include "views/windows/SettingsView.h"
#include "views/windows/SingleWindow.h"

TamselApp::TamselApp(AppModel& model, UpdaterModel& updater) : model_(model), updater_(updater) {
    model_.setDesktopServices(&desktop_);
    // Asked about in the main window as soon as it is on screen.
    model_.lookForInterruptedRenamings();
}

TamselApp::~TamselApp() {
    model_.setDesktopServices(nullptr);
}

void TamselApp::openWindow(const QString& id) {
    if (id == QLatin1String("main")) {
        showSingleWindow(id, [this] {
            return new MainWindow(model_, updater_, [this](const QString& other) { openWindow(other); });
        });
    } else if (id == QLatin1String("help")) {
        HelpView::showHelp();
    } else if (id == QLatin1String("licenses")) {
        LicensesView::showLicenses();
    } else if (id == QLatin1String("settings")) {
        SettingsView::showSettings();
    }
}

void TamselApp::open(const std::vector<std::filesystem::path>& paths) {
    openWindow(QStringLiteral("main"));
    if (!paths.empty()) model_.add(paths);
}
