/*
 * Forwards calls from the views to an update controller and relays the controller's signals back.
 * Each forwarding method tests the controller pointer first, because it stays null for good when
 * no configuration was given. The can-check state is the one value copied here, so views hear only
 * of real changes to it. No check is possible until start() has run.
 */
#include "updater/UpdaterModel.h"

#include <QCoreApplication>

#include "BuildInfo.h"
#include "model/SettingsStore.h"
#include "updater/UpdateController.h"

bool UpdaterModel::isConfigured() {
    return UpdateConfig::isConfigured(BuildInfo::updateFeedUrl, BuildInfo::updatePublicKey);
}

// The first call has to come after the application object exists, since instance() would otherwise
// supply a null parent.
UpdaterModel& UpdaterModel::shared() {
    static SettingsStore store;
    // Owned by the application object, so its network objects go before Qt does.
    static UpdaterModel* const model =
        new UpdaterModel(UpdateConfig::fromBuildInfo(), store, QCoreApplication::instance());
    return *model;
}

UpdaterModel::UpdaterModel(std::optional<UpdateConfig> config, NameMill::PreferencesStore& store, QObject* parent)
    : QObject(parent) {
    if (!config) return;
    controller_ = new UpdateController(std::move(*config), store, this);
    // Copied by hand because the signal connected next reports only later changes.
    setCanCheck(controller_->canCheckForUpdates());
    connect(controller_, &UpdateController::canCheckForUpdatesChanged, this, &UpdaterModel::setCanCheck);
    connect(controller_, &UpdateController::lastUpdateCheckDateChanged, this,
            &UpdaterModel::lastUpdateCheckDateChanged);
    connect(controller_, &UpdateController::checkFinished, this, &UpdaterModel::checkFinished);
}

void UpdaterModel::start() {
    if (!controller_ || started_) return;
    started_ = true;
    controller_->startUpdater();
}

void UpdaterModel::checkForUpdates() {
    if (controller_) controller_->checkForUpdates();
}

bool UpdaterModel::automaticallyChecksForUpdates() const {
    return controller_ && controller_->automaticallyChecksForUpdates();
}

void UpdaterModel::setAutomaticallyChecksForUpdates(bool enabled) {
    // An unchanged value is neither stored nor announced. The signal is emitted here because the
    // controller has none for this setting.
    if (!controller_ || enabled == controller_->automaticallyChecksForUpdates()) return;
    controller_->setAutomaticallyChecksForUpdates(enabled);
    emit automaticallyChecksForUpdatesChanged();
}

std::optional<QDateTime> UpdaterModel::lastUpdateCheckDate() const {
    return controller_ ? controller_->lastUpdateCheckDate() : std::nullopt;
}

void UpdaterModel::setCanCheck(bool canCheck) {
    if (canCheck_ == canCheck) return;
    canCheck_ = canCheck;
    emit canCheckChanged(canCheck);
}
