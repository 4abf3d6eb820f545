#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <optional>
#include <string>

#include "updater/UpdateCheckResult.h"
#include "updater/UpdateConfig.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace NameMill {
class PreferencesStore;
}

// The update framework: fetches the signed version list, verifies it, compares versions and
// reports the outcome; keeps its automatic-check setting and last-check date in the settings
// store. Checks are possible only after startUpdater() and never two at a time. The network is
// touched only by a check; the network object is created for the first one.
class UpdateController : public QObject {
    Q_OBJECT

public:
    // The store must outlive the controller.
    UpdateController(UpdateConfig config, NameMill::PreferencesStore& store, QObject* parent = nullptr);

    // Makes checks possible and schedules the automatic check. Later calls do nothing.
    void startUpdater();
    bool canCheckForUpdates() const { return canCheck_; }
    // A check asked for by the person; ignored while checks are not possible.
    void checkForUpdates();

    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool enabled);
    // When the last check succeeded; none before the first one.
    std::optional<QDateTime> lastUpdateCheckDate() const;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void lastUpdateCheckDateChanged();
    void checkFinished(const UpdateCheckResult& result);

private:
    void runCheck(bool userInitiated);
    void finishCheck(QNetworkReply* reply, bool userInitiated, const QByteArray& publicKey);
    void fail(const QString& message, bool userInitiated);
    void setCanCheck(bool canCheck);
    std::optional<QDateTime> storedDate(const std::string& key) const;
    void scheduleAutomaticCheck();
    void scheduleAutomaticCheckIn(qint64 milliseconds);

    UpdateConfig config_;
    NameMill::PreferencesStore& store_;
    QNetworkAccessManager* network_ = nullptr;
    QTimer automaticTimer_;
    bool started_ = false;
    bool canCheck_ = false;
};
