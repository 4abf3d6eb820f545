#include <gtest/gtest.h>

#include <QLocalServer>
#include <QTest>
#include <QtConcurrent>
#include <fstream>

#include "TempDir.h"
#include "views/desktop/InstanceChannel.h"

namespace fs = std::filesystem;

namespace {

class InstanceChannelTest : public ::testing::Test {
protected:
    TempDir dir;
    QString name = QString::fromStdString((dir.path() / "tamsel.socket").string());

    // A later launch runs in its own process; here on another thread, so the running side can answer.
    bool sendFromLaterLaunch(const std::vector<fs::path>& paths) {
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
    std::ofstream(name.toStdString()) << "stale";
    InstanceChannel running(name);
    EXPECT_TRUE(running.listen());
}
