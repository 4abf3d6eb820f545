#include <gtest/gtest.h>
#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <thread>

#include "QtWarningsFail.h"

namespace {

// The application's end stops Qt's pooled threads, but they are detached and may still be exiting
// when the process does. The leak check at exit would then take such a thread's data, which only that
// thread still points to, for a leak. Waiting a little for them keeps the check exact.
void awaitOtherThreadsExit() {
    const auto threadCount = [] {
        std::error_code error;
        auto entries = std::filesystem::directory_iterator("/proc/self/task", error);
        return error ? 1 : std::distance(begin(entries), end(entries));
    };
    for (int wait = 0; wait < 200 && threadCount() > 1; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

// Model tests need an event loop for signals and the capture-date hand-back.
int main(int argc, char** argv) {
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        failTestsOnQtWarnings();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    awaitOtherThreadsExit();
    return result;
}
