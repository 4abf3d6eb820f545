#pragma once

#include <QApplication>
#include <functional>

#include "BenchSupport.h"

// The main() of every window benchmark: offscreen unless a display is asked for, and whatever the
// program keeps of windows and lists released while the application still exists.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& release = {}) {
    prepareHeapForLongLists();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = BenchSupport::runBenchmarks(argc, argv);
    if (release) release();
    return result;
}
