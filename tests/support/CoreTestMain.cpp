#include <gtest/gtest.h>
#include <QCoreApplication>

#include "QtWarningsFail.h"

// Model tests need an event loop for signals and the capture-date hand-back.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    failTestsOnQtWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
