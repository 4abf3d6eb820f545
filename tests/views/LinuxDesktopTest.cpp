/*
 * Checks that LinuxDesktop asks a file manager over D-Bus to show items and opens the first item's
 * folder when that fails. PrivateBus starts a separate dbus-daemon, FakeFileManager answers on it,
 * and Opened records folders instead of opening them. The tests cover no bus at all, a bus with a
 * file manager, and a bus without one.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>

#include "views/desktop/LinuxDesktop.h"
#include "views/desktop/LocalPaths.h"

namespace fs = std::filesystem;

namespace {

// A file manager on the test's own bus that records what it was asked to show.
class FakeFileManager : public QDBusVirtualObject {
public:
    std::vector<QStringList> shown;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false makes Qt answer with a D-Bus error, so only ShowItems succeeds.
        if (message.member() != QLatin1String("ShowItems")) return false;
        shown.push_back(message.arguments().value(0).toStringList());
        connection.send(message.createReply());
        return true;
    }
};

// A private session bus for one test, so the user's desktop is never asked.
class PrivateBus {
public:
    PrivateBus() {
        // Without forking, the daemon stays the process that QProcess can kill, and it prints its
        // address to standard output for the constructor to read.
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        // On a timeout or a missing program address_ stays empty, and the tests skip when
        // running() is false.
        if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }

    bool running() const { return !address_.isEmpty(); }
    QDBusConnection connect(const QString& name) const { return QDBusConnection::connectToBus(address_, name); }

private:
    QProcess daemon_;
    QString address_;
};

struct Opened {
    std::vector<QUrl> folders;
    LinuxDesktop::FolderOpener opener() {
        // The function keeps a pointer to this object, so the Opened must outlive the desktop that
        // uses it.
        return [this](const QUrl& folder) { folders.push_back(folder); };
    }
};

}  // namespace

TEST(LinuxDesktop, WithoutABusTheFirstItemsFolderOpens) {
    Opened opened;
    LinuxDesktop desktop(QDBusConnection(QStringLiteral("tamsel-test-no-bus")), opened.opener());
    desktop.revealInFileManager({"/tmp/some folder/a.txt", "/elsewhere/b.txt"});
    ASSERT_EQ(opened.folders.size(), 1u);
    EXPECT_EQ(localPath(opened.folders[0]), fs::path("/tmp/some folder"));
}

TEST(LinuxDesktop, TheFileManagerIsAskedToShowTheItems) {
    PrivateBus bus;
    if (!bus.running()) GTEST_SKIP() << "dbus-daemon is not available";
    QDBusConnection managerSide = bus.connect("file-manager");
    FakeFileManager manager;
    ASSERT_TRUE(managerSide.registerVirtualObject("/org/freedesktop/FileManager1", &manager));
    // Registered after the object, so that whoever finds the name also finds something to answer.
    ASSERT_TRUE(managerSide.registerService("org.freedesktop.FileManager1"));

    Opened opened;
    LinuxDesktop desktop(bus.connect("app"), opened.opener());
    desktop.revealInFileManager({"/tmp/a.txt", "/tmp/odd\xff name"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.shown.empty(); }));
    EXPECT_EQ(manager.shown[0], (QStringList{fileUri("/tmp/a.txt"), fileUri("/tmp/odd\xff name")}));
    // Leaves time for a mistaken fallback to show up in opened.folders.
    QTest::qWait(50);
    EXPECT_TRUE(opened.folders.empty());
    managerSide.unregisterService("org.freedesktop.FileManager1");
    // Qt keeps a named connection until it is disconnected by name, so each one opened on the
    // private bus is closed here.
    QDBusConnection::disconnectFromBus("file-manager");
    QDBusConnection::disconnectFromBus("app");
}

TEST(LinuxDesktop, WhenNoFileManagerAnswersTheFolderOpens) {
    PrivateBus bus;
    if (!bus.running()) GTEST_SKIP() << "dbus-daemon is not available";
    Opened opened;
    LinuxDesktop desktop(bus.connect("lonely"), opened.opener());
    desktop.revealInFileManager({"/tmp/x/y.txt"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.folders.empty(); }));
    EXPECT_EQ(localPath(opened.folders[0]), fs::path("/tmp/x"));
    QDBusConnection::disconnectFromBus("lonely");
}
