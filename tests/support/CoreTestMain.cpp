#include <gtest/gtest.h>
#include <QCoreApplication>

// Model tests need an event loop for signals and the capture-date hand-back.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
