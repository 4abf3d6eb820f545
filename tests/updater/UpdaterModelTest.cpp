/*
 * Tests update checks from end to end: UpdaterModel fetches a signed list from a small HTTP server
 * in the same process and reports through its checkFinished signal. The fixture holds one memory
 * store, one key pair and one server for a test, so a second model on the same store sees what the
 * first one saved. The server answers from the event loop of the test's own thread, so that loop
 * must run before a response can arrive; QSignalSpy::wait() runs it.
 */
#include "updater/UpdaterModel.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include "NameMill/PreferencesStore.h"
#include "SignedFeed.h"
#include "updater/SignedVersionList.h"
#include "updater/UpdateController.h"

namespace {

// Serves one fixed HTTP response to every request on 127.0.0.1 and counts the requests.
class VersionListServer {
public:
    VersionListServer() {
        // No port is given, so the system picks a free one and test programs can run side by side;
        // url() asks for it afterwards.
        if (!server_.listen(QHostAddress::LocalHost)) std::abort();
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied here.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // The numeric address matters: plain http is accepted for it, but isAllowedFeedUrl() refuses
    // the name localhost.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/versions").arg(server_.serverPort())); }
    void serve(QByteArray body, QByteArray status = "200 OK") {
        body_ = std::move(body);
        status_ = std::move(status);
    }
    int requests() const { return requests_; }

private:
    // A request may arrive in pieces, so its bytes are gathered per socket until the blank line
    // that ends the headers. Only then is it counted and answered, which keeps requests() at one
    // for a request split over several reads.
    void answer(QTcpSocket* socket) {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        // This ends the life of `request`, a reference into the hash, so it must not be used
        // below. It also leaves no entry behind for a socket about to be deleted.
        pending_.remove(socket);
        ++requests_;
        socket->write("HTTP/1.1 " + status_ + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        // Closing waits until the written bytes have been sent, so the response is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QByteArray body_;
    QByteArray status_ = "200 OK";
    int requests_ = 0;
};

// A list issued `issuedDaysAgo` days ago that expires 30 days after it was issued.
QByteArray versionDocument(const char* version, const char* build = "1", int issuedDaysAgo = 1) {
    // The dates follow the real clock because the tests give the model no time of their own. With
    // issuedDaysAgo at 31, the list expired one day ago; with 1, it has 29 days left.
    const QDateTime issued = QDateTime::currentDateTimeUtc().addDays(-issuedDaysAgo);
    return QStringLiteral(R"({"version":"%1","build":"%2","downloadURL":"https://tamsel.app/download","notes":"New.",)"
                          R"("issued":"%3","expires":"%4"})")
        .arg(QLatin1String(version), QLatin1String(build), issued.toString(Qt::ISODate),
             issued.addDays(30).toString(Qt::ISODate))
        .toUtf8();
}

class UpdaterModelTest : public ::testing::Test {
protected:
    // The model is told that version 1.0.0, build 1 is installed, so a list with 1.1.0 is newer
    // and one with 1.0.0 and build 1 is up to date.
    UpdateConfig config(const QByteArray& publicKey) const { return {server.url(), publicKey, "1.0.0", "1"}; }
    UpdateConfig config() const { return config(keys.publicKeyBase64()); }

    // Runs one check asked for by the person and returns how it ended.
    UpdateCheckResult checkOnce(UpdaterModel& model) {
        // The spy must exist before the check begins, or a result reported at once would be
        // missed.
        QSignalSpy finished(&model, &UpdaterModel::checkFinished);
        // Starting again does nothing, so a test may pass the same model here several times.
        model.start();
        model.checkForUpdates();
        // A check refused without a request can finish before this line. wait() only notices new
        // signals, so the spy is looked at first; otherwise such a check would sit out the five
        // seconds and fail.
        if (finished.isEmpty() && !finished.wait(5000)) ADD_FAILURE() << "the check did not finish";
        return finished.isEmpty() ? UpdateCheckResult() : finished.first().first().value<UpdateCheckResult>();
    }

    // These members outlive the model, which a test makes as a local variable.
    NameMill::MemoryPreferencesStore store;
    TestKeys keys;
    VersionListServer server;
};

TEST_F(UpdaterModelTest, AnUnconfiguredBuildHasNoUpdaterAndNoNetwork) {
    // std::nullopt is a build without update entries. The calls below must then do nothing, and
    // even switching automatic checks on must not reach the store.
    UpdaterModel model(std::nullopt, store);
    QSignalSpy finished(&model, &UpdaterModel::checkFinished);
    model.start();
    model.checkForUpdates();
    model.setAutomaticallyChecksForUpdates(true);
    // Lets queued events run, so that a request started by mistake has a chance to show.
    QCoreApplication::processEvents();

    EXPECT_EQ(model.controller(), nullptr);
    EXPECT_FALSE(model.started());
    EXPECT_FALSE(model.canCheck());
    EXPECT_FALSE(model.automaticallyChecksForUpdates());
    EXPECT_FALSE(model.lastUpdateCheckDate());
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(model.findChildren<QNetworkAccessManager*>().isEmpty());
    EXPECT_FALSE(store.boolValue("updateAutomaticCheck"));
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(UpdaterModelTest, BuildEntriesMustBothBeNonEmpty) {
    EXPECT_TRUE(UpdateConfig::isConfigured("https://tamsel.app/versions", "a2V5"));
    EXPECT_FALSE(UpdateConfig::isConfigured("", "a2V5"));
    EXPECT_FALSE(UpdateConfig::isConfigured("https://tamsel.app/versions", ""));
    EXPECT_FALSE(UpdateConfig::isConfigured(nullptr, "a2V5"));
}

TEST_F(UpdaterModelTest, ChecksOnlyAfterStartAndStartsOnce) {
    UpdaterModel model(config(), store);
    EXPECT_FALSE(model.canCheck());
    model.checkForUpdates();
    // The network manager would be a child of the model, so finding none shows that a check before
    // start() did not even prepare a request.
    EXPECT_FALSE(model.findChild<QNetworkAccessManager*>());

    QSignalSpy canCheck(&model, &UpdaterModel::canCheckChanged);
    model.start();
    model.start();
    EXPECT_TRUE(model.started());
    EXPECT_TRUE(model.canCheck());
    // The second start() must not announce the change again.
    EXPECT_EQ(canCheck.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests(), 0) << "the automatic check is off by default";
}

TEST_F(UpdaterModelTest, OffersANewerVersionAndRemembersTheCheck) {
    server.serve(keys.sign(versionDocument("1.1.0", "5")));
    UpdaterModel model(config(), store);
    // One millisecond earlier leaves room for rounding when the date is saved and read back.
    const auto before = QDateTime::currentDateTimeUtc().addMSecs(-1);

    const UpdateCheckResult result = checkOnce(model);

    EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::newerVersion) << result.message.toStdString();
    EXPECT_TRUE(result.userInitiated);
    EXPECT_EQ(result.version, (AvailableVersion{"1.1.0", "5", QUrl("https://tamsel.app/download"), "New."}));
    ASSERT_TRUE(model.lastUpdateCheckDate());
    EXPECT_GE(*model.lastUpdateCheckDate(), before);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(UpdaterModelTest, TheSameVersionIsUpToDate) {
    server.serve(keys.sign(versionDocument("1.0.0", "1")));
    UpdaterModel model(config(), store);
    const UpdateCheckResult result = checkOnce(model);
    EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::upToDate) << result.message.toStdString();
    EXPECT_TRUE(model.lastUpdateCheckDate());
}

TEST_F(UpdaterModelTest, CannotCheckWhileACheckRuns) {
    server.serve(keys.sign(versionDocument("1.0.0")));
    UpdaterModel model(config(), store);
    model.start();
    QSignalSpy canCheck(&model, &UpdaterModel::canCheckChanged);
    QSignalSpy finished(&model, &UpdaterModel::checkFinished);

    model.checkForUpdates();
    EXPECT_FALSE(model.canCheck());
    // Asked for while the first check is still running, this one must be dropped. That is why one
    // request and exactly two changes, to false and back to true, are expected below.
    model.checkForUpdates();
    ASSERT_TRUE(finished.wait(5000));

    EXPECT_TRUE(model.canCheck());
    ASSERT_EQ(canCheck.size(), 2);
    EXPECT_FALSE(canCheck[0][0].toBool());
    EXPECT_TRUE(canCheck[1][0].toBool());
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(UpdaterModelTest, AFailedCheckIsReportedAndChangesNothing) {
    const TestKeys otherKeys;
    QByteArray tampered = keys.sign(versionDocument("1.1.0"));
    tampered.replace("1.1.0", "9.9.9");
    // The cases fail at different stages: address answered with an error, size, key, signature,
    // content. The 404 response carries a correctly signed list, so only its status can cause the
    // failure, and the oversized body is 4096 bytes over the limit.
    const struct {
        const char* name;
        QByteArray body;
        QByteArray status;
        QByteArray publicKey;
        const char* expected;
    } cases[] = {
        {"tampered document", tampered, "200 OK", keys.publicKeyBase64(), "signature"},
        {"wrong key", keys.sign(versionDocument("1.1.0")), "200 OK", otherKeys.publicKeyBase64(), "signature"},
        {"unsigned document", versionDocument("1.1.0"), "200 OK", keys.publicKeyBase64(), "signature"},
        {"bad document", keys.sign("{}"), "200 OK", keys.publicKeyBase64(), "“version”"},
        {"server error", keys.sign(versionDocument("1.1.0")), "404 Not Found", keys.publicKeyBase64(),
         "could not be loaded"},
        {"oversized list", QByteArray(SignedVersionList::maximumSize + 4096, 'x'), "200 OK", keys.publicKeyBase64(),
         "larger than 64 KB"},
        {"broken build key", keys.sign(versionDocument("1.1.0")), "200 OK", "bm90IGEga2V5", "not a valid Ed25519"},
    };
    for (const auto& testCase : cases) {
        server.serve(testCase.body, testCase.status);
        // The models share the store, so a check date saved by one failed case would also show up
        // in the next.
        UpdaterModel model(config(testCase.publicKey), store);
        const UpdateCheckResult result = checkOnce(model);
        EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::failed) << testCase.name;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(testCase.expected)))
            << testCase.name << ": " << result.message.toStdString();
        EXPECT_EQ(result.version, AvailableVersion()) << testCase.name;
        EXPECT_FALSE(model.lastUpdateCheckDate()) << testCase.name;
        EXPECT_TRUE(model.canCheck()) << testCase.name;
    }
}

TEST_F(UpdaterModelTest, AListOlderThanOneSeenOrExpiredIsRefusedAndSaysSo) {
    UpdaterModel model(config(), store);
    // A list issued two days ago is accepted and becomes the newest one seen; the steps below
    // depend on this order.
    server.serve(keys.sign(versionDocument("1.0.0", "1", 2)));
    ASSERT_EQ(checkOnce(model).outcome, UpdateCheckResult::Outcome::upToDate);
    const auto lastCheck = model.lastUpdateCheckDate();

    // Issued a day before the accepted list, this one is refused although its signature is good
    // and it has 27 days left. The date of the last check must stay as it was.
    server.serve(keys.sign(versionDocument("1.0.0", "1", 3)));
    const UpdateCheckResult older = checkOnce(model);
    EXPECT_EQ(older.outcome, UpdateCheckResult::Outcome::failed);
    EXPECT_TRUE(older.message.contains("before the one of")) << older.message.toStdString();
    EXPECT_EQ(model.lastUpdateCheckDate(), lastCheck);

    // Issued 31 days ago, this list expired yesterday and is also older than the newest seen; the
    // message has to name the expiry.
    server.serve(keys.sign(versionDocument("1.0.0", "1", 31)));
    const UpdateCheckResult expired = checkOnce(model);
    EXPECT_EQ(expired.outcome, UpdateCheckResult::Outcome::failed);
    EXPECT_TRUE(expired.message.contains("expired on")) << expired.message.toStdString();

    server.serve(keys.sign(versionDocument("1.1.0", "1", 1)));
    EXPECT_EQ(checkOnce(model).outcome, UpdateCheckResult::Outcome::newerVersion) << "a newer list is taken";
    // The same age was accepted at the start. It is refused now because the list issued one day
    // ago has become the newest seen.
    server.serve(keys.sign(versionDocument("1.0.0", "1", 2)));
    EXPECT_EQ(checkOnce(model).outcome, UpdateCheckResult::Outcome::failed) << "the newest seen moved on";
}

TEST_F(UpdaterModelTest, FetchesOnlyHttpsOrTheLocalMachine) {
    UpdaterModel model(UpdateConfig{QUrl("http://example.org/versions"), keys.publicKeyBase64(), "1.0.0", "1"}, store);
    const UpdateCheckResult result = checkOnce(model);
    EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::failed);
    EXPECT_TRUE(result.message.contains("https")) << result.message.toStdString();
    // The address is refused before a network manager is made, so this test sends nothing to the
    // outside host.
    EXPECT_FALSE(model.findChild<QNetworkAccessManager*>());

    EXPECT_TRUE(isAllowedFeedUrl(QUrl("https://tamsel.app/versions")));
    EXPECT_FALSE(isAllowedFeedUrl(QUrl("http://localhost/versions")));
    EXPECT_FALSE(isAllowedFeedUrl(QUrl("file:///tmp/versions")));
}

TEST_F(UpdaterModelTest, TheAutomaticSettingIsKeptInTheStore) {
    {
        UpdaterModel model(config(), store);
        QSignalSpy changed(&model, &UpdaterModel::automaticallyChecksForUpdatesChanged);
        model.setAutomaticallyChecksForUpdates(true);
        // Setting the same value again must not signal a change.
        model.setAutomaticallyChecksForUpdates(true);
        EXPECT_EQ(changed.size(), 1);
    }
    // The first model is gone by now, so the setting can only come from the store.
    UpdaterModel reopened(config(), store);
    EXPECT_TRUE(reopened.automaticallyChecksForUpdates());
    EXPECT_EQ(server.requests(), 0) << "changing the setting of an unstarted updater checks nothing";
}

TEST_F(UpdaterModelTest, StartChecksAutomaticallyWhenSwitchedOnAndDue) {
    server.serve(keys.sign(versionDocument("1.1.0")));
    // With the setting on and no earlier check in the store, a check is due as soon as start() is
    // called.
    store.setBool("updateAutomaticCheck", true);
    UpdaterModel model(config(), store);
    QSignalSpy finished(&model, &UpdaterModel::checkFinished);
    model.start();
    ASSERT_TRUE(finished.wait(5000));
    const auto result = finished.first().first().value<UpdateCheckResult>();
    EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::newerVersion);
    // Only the trigger differs from a check made through checkForUpdates(): the result is marked
    // as not asked for by the person.
    EXPECT_FALSE(result.userInitiated);
}

TEST_F(UpdaterModelTest, StartDoesNotCheckAgainWithinADay) {
    store.setBool("updateAutomaticCheck", true);
    // The last check was 3600 seconds ago, one hour, well inside the day that must pass before the
    // next automatic one.
    store.setData("updateLastCheck",
                  QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODateWithMs).toStdString());
    UpdaterModel model(config(), store);
    QSignalSpy finished(&model, &UpdaterModel::checkFinished);
    model.start();
    // Here the wait is meant to time out: it runs the event loop for 300 ms so that an unwanted
    // check could show itself.
    EXPECT_FALSE(finished.wait(300));
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(UpdaterModelTest, ADamagedLastCheckDateReadsAsNone) {
    // This text is not an ISO date, so it must read as no date at all rather than as an invalid
    // one.
    store.setData("updateLastCheck", "yesterday");
    UpdaterModel model(config(), store);
    EXPECT_FALSE(model.lastUpdateCheckDate());
}

}  // namespace
