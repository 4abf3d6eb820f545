#pragma once

#include <QDateTime>
#include <QObject>
#include <optional>

#include "updater/UpdateCheckResult.h"
#include "updater/UpdateConfig.h"

class UpdateController;

namespace NameMill {
class PreferencesStore;
}

// The one observable face of the updater for the views. It has a controller only when updates are
// configured; without one it never checks, never touches the network and canCheck stays false.
// canCheck mirrors the controller's can-check state; start() starts the controller once.
class UpdaterModel : public QObject {
    Q_OBJECT

public:
    // Whether this build carries both update entries (feed address and public key).
    static bool isConfigured();
    // The application's updater, on this build's configuration and the user's settings.
    static UpdaterModel& shared();

    // An updater on the given configuration (none: no updater) and store; the store must outlive it.
    UpdaterModel(std::optional<UpdateConfig> config, NameMill::PreferencesStore& store, QObject* parent = nullptr);

    UpdateController* controller() const { return controller_; }
    bool canCheck() const { return canCheck_; }
    bool started() const { return started_; }

    // Starts the controller the first time it is called; later calls do nothing.
    void start();
    void checkForUpdates();

    // The controller's setting, read anew each time; false without a controller.
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool enabled);
    std::optional<QDateTime> lastUpdateCheckDate() const;

signals:
    void canCheckChanged(bool canCheck);
    void automaticallyChecksForUpdatesChanged();
    void lastUpdateCheckDateChanged();
    void checkFinished(const UpdateCheckResult& result);

private:
    void setCanCheck(bool canCheck);

    UpdateController* controller_ = nullptr;
    bool canCheck_ = false;
    bool started_ = false;
};
