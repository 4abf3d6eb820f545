/*
 * Exercises InstanceChannel, through which a later launch passes its paths to a running instance
 * over a local socket. One channel calls listen() and reports what arrives through pathsReceived,
 * while another with the same name calls sendToRunning(). Where both share a process, the sender
 * usually runs on a second thread while the test thread keeps the event loop turning. Peer users
 * are first faked through an injected check, then played by real child processes when the test
 * runs as root.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLocalServer>
#include <QScopeGuard>
#include <QTest>
#include <QtConcurrent>
#include <fstream>
#include <memory>

#include "TempDir.h"
#include "views/desktop/InstanceChannel.h"

namespace fs = std::filesystem;

namespace {

class InstanceChannelTest : public ::testing::Test {
protected:
    TempDir dir;
    // Initialized from dir, so it must stay declared after it. The full path keeps the socket
    // inside the test's own folder.
    QString name = QString::fromStdString((dir.path() / "tamsel.socket").string());

    // A later launch runs in its own process; here on another thread, so the running side can answer.
    bool sendFromLaterLaunch(const std::vector<fs::path>& paths) {
        // The channel is built, used and destroyed within the worker, because a Qt socket must
        // stay on one thread.
        auto sent = QtConcurrent::run([this, paths] { return InstanceChannel(name).sendToRunning(paths); });
        while (!sent.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return sent.result();
    }
};

}  // namespace

TEST_F(InstanceChannelTest, ALaterLaunchHandsItsPathsToTheRunningOne) {
    InstanceChannel running(name);
    ASSERT_TRUE(running.listen());
    std::vector<std::vector<fs::path>> received;
    QObject::connect(&running, &InstanceChannel::pathsReceived,
                     [&](const std::vector<fs::path>& paths) { received.push_back(paths); });

    // The second path holds a byte that is not valid UTF-8 and a newline, so a transfer that
    // decodes text or splits at line ends would fail the comparison.
    const std::vector<fs::path> paths{"/tmp/a b.txt", "/tmp/odd\xff\nname", "/tmp/c"};
    EXPECT_TRUE(sendFromLaterLaunch(paths));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], paths);

    EXPECT_TRUE(sendFromLaterLaunch({}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }));
    EXPECT_TRUE(received[1].empty()) << "a bare launch asks to come forward";
}

TEST_F(InstanceChannelTest, WithoutARunningInstanceTheLaunchGoesOn) {
    EXPECT_FALSE(InstanceChannel(name).sendToRunning({"/tmp/a"}, 200));
}

TEST_F(InstanceChannelTest, ASocketLeftBehindIsReplaced) {
    // The temporary stream closes at the end of the statement, leaving an ordinary file at the
    // socket's path. Binding to an existing path fails, so listen() has to get it out of the way.
    std::ofstream(name.toStdString()) << "stale";
    InstanceChannel running(name);
    EXPECT_TRUE(running.listen());
}

namespace {

// A peer check that reports the given users in turn, one per connection.
InstanceChannel::PeerCheck peersInTurn(std::vector<uid_t> users) {
    // Shared, so that copies of the returned function draw from one list; a vector held by value
    // would give each copy its own turns.
    auto remaining = std::make_shared<std::vector<uid_t>>(std::move(users));
    return [remaining](qintptr) -> std::optional<uid_t> {
        if (remaining->empty()) return std::nullopt;
        const uid_t user = remaining->front();
        remaining->erase(remaining->begin());
        return user;
    };
}

// Must differ from the user running the tests: 65534, or 65533 when that user is itself 65534.
const uid_t otherUser = geteuid() == 65534 ? 65533 : 65534;

}  // namespace

TEST_F(InstanceChannelTest, TheRunningOneDropsAConnectionFromAnotherUserUnread) {
    InstanceChannel running(name, nullptr, peersInTurn({otherUser, geteuid()}));
    ASSERT_TRUE(running.listen());
    std::vector<std::vector<fs::path>> received;
    QObject::connect(&running, &InstanceChannel::pathsReceived,
                     [&](const std::vector<fs::path>& paths) { received.push_back(paths); });

    sendFromLaterLaunch({"/home/them/evil"});
    EXPECT_TRUE(sendFromLaterLaunch({"/tmp/mine"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }));
    // Leaves time for a late signal from the first connection, which would add an entry to
    // received.
    QTest::qWait(50);
    EXPECT_EQ(received, (std::vector<std::vector<fs::path>>{{"/tmp/mine"}}));
}

TEST_F(InstanceChannelTest, ALaunchGivesNothingToAnotherUsersSocketAndOpensItsOwnWindow) {
    InstanceChannel running(name);
    ASSERT_TRUE(running.listen());
    std::vector<std::vector<fs::path>> received;
    QObject::connect(&running, &InstanceChannel::pathsReceived,
                     [&](const std::vector<fs::path>& paths) { received.push_back(paths); });

    // The check now sits on the sending side and reports the running instance as another user's;
    // the listener keeps its default check.
    auto sent = QtConcurrent::run(
        [this] { return InstanceChannel(name, nullptr, peersInTurn({otherUser})).sendToRunning({"/tax return.pdf"}); });
    while (!sent.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(sent.result()) << "false: the launch goes on and opens a window";

    EXPECT_TRUE(sendFromLaterLaunch({"/tmp/mine"}));
    // The refused connection may already have produced an empty list, so this waits past a state
    // such as {{}} until {{}, {"/tmp/mine"}} is reached.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty() && !received.back().empty(); }));
    QTest::qWait(50);
    // The dropped connection reads as a bare launch at most: no path went over.
    EXPECT_EQ(received.back(), std::vector<fs::path>{"/tmp/mine"});
    for (const auto& paths : received) EXPECT_NE(paths, std::vector<fs::path>{"/tax return.pdf"});
}

TEST_F(InstanceChannelTest, WithoutAPlaceOfItsOwnThereIsNoChannel) {
    InstanceChannel none(QString{});
    EXPECT_FALSE(none.listen());
    EXPECT_FALSE(none.sendToRunning({"/tmp/a"}, 200));
}

TEST_F(InstanceChannelTest, ThePrivateFolderIsTheUsersOwnAndClosedToOthers) {
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    const fs::path missing = dir.path() / "missing";
    EXPECT_TRUE(InstanceChannel::claimPrivateFolder(missing));
    EXPECT_EQ(mode(missing), fs::perms::owner_all);

    const fs::path open = dir.folder("open");
    fs::permissions(open, fs::perms::all);
    EXPECT_TRUE(InstanceChannel::claimPrivateFolder(open));
    EXPECT_EQ(mode(open), fs::perms::owner_all);

    const fs::path link = dir.path() / "link";
    // The target was claimed above and would pass by itself, so the refusal is due to the link.
    fs::create_directory_symlink(missing, link);
    EXPECT_FALSE(InstanceChannel::claimPrivateFolder(link));
    EXPECT_FALSE(InstanceChannel::claimPrivateFolder(dir.file("file")));
    EXPECT_FALSE(InstanceChannel::claimPrivateFolder(dir.path() / "no/such/parent"));

    // Giving a folder away takes root, so other users skip this case.
    if (geteuid() == 0) {
        const fs::path theirs = dir.folder("theirs");
        ASSERT_EQ(chown(theirs.c_str(), otherUser, otherUser), 0);
        fs::permissions(theirs, fs::perms::all);
        EXPECT_FALSE(InstanceChannel::claimPrivateFolder(theirs));
        EXPECT_EQ(mode(theirs), fs::perms::all) << "someone else's folder is left as it is";
    }
}

TEST_F(InstanceChannelTest, TheSocketLivesInAFolderOfTheUsersOwn) {
    const auto restore = [](const char* variable) {
        // The guard reads the variable when it is made, so it must exist before the first
        // qputenv(). Keeping was apart from value tells an unset variable from an empty one.
        return qScopeGuard([variable, was = qEnvironmentVariableIsSet(variable), value = qgetenv(variable)] {
            if (was)
                qputenv(variable, value);
            else
                qunsetenv(variable);
        });
    };
    const auto restoreRuntime = restore("XDG_RUNTIME_DIR");
    const auto restoreTemporary = restore("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(dir.path().string()));
    const QString fallback = QString::fromStdString((dir.path() / ("tamsel-" + std::to_string(geteuid()))).string());

    const fs::path ownRuntime = dir.folder("run");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(ownRuntime.string()));
    EXPECT_EQ(InstanceChannel::defaultName(), QString::fromStdString((ownRuntime / "tamsel.socket").string()));

    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceChannel::defaultName(), fallback + "/tamsel.socket");
    EXPECT_EQ(fs::status(fallback.toStdString()).permissions() & fs::perms::all, fs::perms::owner_all);

    // fs::remove() takes a folder away only while it is empty, which holds because defaultName()
    // creates the folder but no socket. An ordinary file then occupies the name.
    fs::remove(fallback.toStdString());
    std::ofstream(fallback.toStdString()) << "planted";
    EXPECT_EQ(InstanceChannel::defaultName(), QString()) << "no channel rather than a place others control";
}

namespace {

sockaddr_un socketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed struct and the limit of one byte less than the field guarantee a terminating
    // null; a longer path would be cut short.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

// Runs `body` in a child process of another user and returns its exit code. Only calls that are
// safe after fork() belong in `body`.
template <typename Body>
int asOtherUser(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        // Groups go first and the user last, because after setuid() the child no longer has the
        // right to change groups. Exit code 100 marks a failed switch.
        if (setgroups(0, nullptr) != 0 || setgid(otherUser) != 0 || setuid(otherUser) != 0) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Real processes of two users; the test must be allowed to switch users (it runs as root in CI).
TEST_F(InstanceChannelTest, AnotherUsersProcessGetsNoPathsAndHandsNoneOver) {
    if (geteuid() != 0) GTEST_SKIP() << "switching users needs root";
    fs::permissions(dir.path(), fs::perms::all);

    const sockaddr_un foreign = socketAddress((dir.path() / "foreign.socket").string());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The foreign listener reports how many bytes it was given.
    const auto listened = QtConcurrent::run([&] {
        return asOtherUser([&] {
            const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
            if (bind(listener, reinterpret_cast<const sockaddr*>(&foreign), sizeof foreign) != 0 ||
                listen(listener, 1) != 0 || write(ready[1], "r", 1) != 1)
                return 101;
            const int connection = accept(listener, nullptr, nullptr);
            char buffer[256];
            ssize_t total = 0, got = 0;
            while ((got = read(connection, buffer, sizeof buffer)) > 0) total += got;
            // Capped at 99 so that a byte count cannot look like code 100 or 101: 28 bytes give
            // 28, 500 give 99.
            return static_cast<int>(std::min<ssize_t>(total, 99));
        });
    });
    char signal = 0;
    // Waits until the foreign socket is listening; otherwise the send could fail merely because
    // nobody was there, and prove nothing.
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    EXPECT_FALSE(InstanceChannel(foreign.sun_path).sendToRunning({"/private/tax return 2025.pdf"}));
    EXPECT_EQ(listened.result(), 0) << "the other user's listener got no bytes";
    close(ready[0]);
    close(ready[1]);

    InstanceChannel running(name);
    ASSERT_TRUE(running.listen());
    // Opens the socket file to everyone, so that file permissions do not stop the connection
    // before the peer check sees it.
    fs::permissions(name.toStdString(), fs::perms::all);
    std::vector<std::vector<fs::path>> received;
    QObject::connect(&running, &InstanceChannel::pathsReceived,
                     [&](const std::vector<fs::path>& paths) { received.push_back(paths); });
    const sockaddr_un own = socketAddress(name.toStdString());
    // This blocks the test thread, yet connecting works: the kernel queues the connection and its
    // bytes until the event loop runs again during the next send.
    EXPECT_EQ(asOtherUser([&] {
                  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
                  if (connect(connection, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) return 1;
                  const char message[] = "/home/them/evil";
                  return write(connection, message, sizeof message) == sizeof message ? 0 : 2;
              }),
              0);
    EXPECT_TRUE(sendFromLaterLaunch({"/tmp/mine"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }));
    QTest::qWait(50);
    EXPECT_EQ(received, (std::vector<std::vector<fs::path>>{{"/tmp/mine"}}));
}
