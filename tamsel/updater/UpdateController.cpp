/*
 * Runs the version check, one at a time, on request or from a timer, and reports the outcome
 * through checkFinished. runCheck() sends the request, finishCheck() evaluates the reply, and a
 * failure at either stage ends in fail(). canCheck_ is the gate between them: startUpdater() opens
 * it, a running request closes it, and both endings set it again and plan the next automatic
 * check. The preferences store holds the automatic setting, the time of the last successful check
 * and the newest issue date.
 */
#include "updater/UpdateController.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <variant>

#include "NameMill/PreferencesStore.h"
#include "model/Language.h"
#include "updater/SignedVersionList.h"
#include "updater/VersionOrder.h"

namespace {

// Values are found in the store under these exact names, so changing one loses sight of what was
// saved under it.
const std::string automaticCheckKey = "updateAutomaticCheck";
const std::string lastCheckKey = "updateLastCheck";
// The issue date of the newest list accepted: an older one is never accepted after it.
const std::string newestListKey = "updateNewestList";

constexpr qint64 checkInterval = 24LL * 60 * 60 * 1000;
// After a failed automatic check; the last-check date stays, so this is the retry pace.
constexpr qint64 retryInterval = 60LL * 60 * 1000;
constexpr int transferTimeout = 30 * 1000;

}  // namespace

UpdateController::UpdateController(UpdateConfig config, NameMill::PreferencesStore& store, QObject* parent)
    : QObject(parent), config_(std::move(config)), store_(store) {
    // Fires once per start; a finished check or a changed setting starts it again with a newly
    // computed delay.
    automaticTimer_.setSingleShot(true);
    automaticTimer_.setTimerType(Qt::VeryCoarseTimer);
    connect(&automaticTimer_, &QTimer::timeout, this, [this] {
        // A check that is running now reschedules when it ends.
        if (canCheck_) runCheck(false);
    });
}

void UpdateController::startUpdater() {
    if (started_) return;
    // Must be set before the scheduling below, which starts no timer while it is false.
    started_ = true;
    setCanCheck(true);
    scheduleAutomaticCheck();
}

void UpdateController::checkForUpdates() {
    if (canCheck_) runCheck(true);
}

bool UpdateController::automaticallyChecksForUpdates() const {
    // A setting that was never stored counts as off.
    return store_.boolValue(automaticCheckKey).value_or(false);
}

void UpdateController::setAutomaticallyChecksForUpdates(bool enabled) {
    store_.setBool(automaticCheckKey, enabled);
    // Stops the pending timer when the setting is turned off; when it is turned on, an overdue
    // check starts as soon as the event loop runs.
    scheduleAutomaticCheck();
}

std::optional<QDateTime> UpdateController::lastUpdateCheckDate() const {
    return storedDate(lastCheckKey);
}

std::optional<QDateTime> UpdateController::storedDate(const std::string& key) const {
    const auto stored = store_.data(key);
    // Missing and unreadable dates both count as none; for the last check this means that the next
    // one is due at once.
    if (!stored) return std::nullopt;
    const QDateTime date = QDateTime::fromString(QString::fromStdString(*stored), Qt::ISODateWithMs);
    if (!date.isValid()) return std::nullopt;
    return date;
}

void UpdateController::runCheck(bool userInitiated) {
    // Configuration errors are found before the gate closes or a request exists, so checkFinished
    // is emitted before this method returns.
    if (!isAllowedFeedUrl(config_.feedUrl)) {
        fail(tr2("The update address of this build is not a secure (https) address: %1",
                 "Die Update-Adresse dieser Fassung ist keine sichere (https-)Adresse: %1")
                 .arg(config_.feedUrl.toDisplayString()),
             userInitiated);
        return;
    }
    const auto publicKey = SignedVersionList::decodePublicKey(config_.publicKey);
    if (!publicKey) {
        fail(tr2("The update key of this build is not a valid Ed25519 public key.",
                 "Der Update-Schlüssel dieser Fassung ist kein gültiger Ed25519-Schlüssel."),
             userInitiated);
        return;
    }
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(config_.feedUrl);
    request.setTransferTimeout(transferTimeout);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("tamsel/%1").arg(config_.currentVersion));
    // Closed before the request goes out, so neither the person nor the timer can start a second
    // one meanwhile.
    setCanCheck(false);
    QNetworkReply* reply = network_->get(request);
    // Stops the transfer once more than 65536 bytes have arrived. abort() makes the reply finish,
    // so finishCheck() still runs, and the property tells it that the size was the cause.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > SignedVersionList::maximumSize) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, userInitiated, publicKey = *publicKey] { finishCheck(reply, userInitiated, publicKey); });
}

void UpdateController::finishCheck(QNetworkReply* reply, bool userInitiated, const QByteArray& publicKey) {
    // The reply is still read below and is just emitting its signal, so it is deleted later by the
    // event loop.
    reply->deleteLater();
    // Tested before the network error, since an aborted reply also carries an error and would be
    // reported as a failed download.
    if (reply->property("tooLarge").toBool()) {
        fail(tr2("The version list is larger than 64 KB and was ignored.",
                 "Die Versionsliste ist größer als 64 KB und wurde verworfen."),
             userInitiated);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(tr2("The version list could not be loaded: %1", "Die Versionsliste konnte nicht geladen werden: %1")
                 .arg(reply->errorString()),
             userInitiated);
        return;
    }
    // Taken once, so the expiry check and the stored last-check date use the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<QDateTime> newestIssued = storedDate(newestListKey);
    const auto read = SignedVersionList::read(reply->readAll(), publicKey, {now, newestIssued});
    if (const auto* message = std::get_if<QString>(&read)) {
        fail(*message, userInitiated);
        return;
    }
    const auto& [version, issued] = std::get<SignedVersionList::VersionList>(read);
    // The stored date only moves forward; reading the same list again leaves it unchanged.
    if (!newestIssued || issued > *newestIssued)
        store_.setData(newestListKey, issued.toString(Qt::ISODateWithMs).toStdString());
    store_.setData(lastCheckKey, now.toString(Qt::ISODateWithMs).toStdString());
    emit lastUpdateCheckDateChanged();
    // The gate and the timer are set before checkFinished is emitted, so a receiver can ask for
    // another check right away.
    setCanCheck(true);
    scheduleAutomaticCheck();
    const bool newer = isNewerVersion(version.version, version.build, config_.currentVersion, config_.currentBuild);
    emit checkFinished({newer ? UpdateCheckResult::Outcome::newerVersion : UpdateCheckResult::Outcome::upToDate,
                        userInitiated, version, QString()});
}

void UpdateController::fail(const QString& message, bool userInitiated) {
    setCanCheck(started_);
    // The last-check date is unchanged after a failure, so the normal schedule would give an
    // overdue check a delay of 0 and repeat it without pause; the fixed hour prevents that.
    if (automaticallyChecksForUpdates()) scheduleAutomaticCheckIn(retryInterval);
    emit checkFinished({UpdateCheckResult::Outcome::failed, userInitiated, AvailableVersion(), message});
}

void UpdateController::setCanCheck(bool canCheck) {
    if (canCheck_ == canCheck) return;
    canCheck_ = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

void UpdateController::scheduleAutomaticCheck() {
    const auto last = lastUpdateCheckDate();
    const qint64 sinceLast = last ? last->msecsTo(QDateTime::currentDateTimeUtc()) : checkInterval;
    // A check 20 hours ago leaves 4 hours. One 30 hours ago gives -6, raised to 0. A stored date 5
    // hours ahead, after the clock was set back, gives 29, cut to 24.
    scheduleAutomaticCheckIn(std::clamp<qint64>(checkInterval - sinceLast, 0, checkInterval));
}

void UpdateController::scheduleAutomaticCheckIn(qint64 milliseconds) {
    automaticTimer_.stop();
    // The longest delay passed in is a day, 86400000 milliseconds, which fits an int.
    if (started_ && automaticallyChecksForUpdates()) automaticTimer_.start(static_cast<int>(milliseconds));
}
