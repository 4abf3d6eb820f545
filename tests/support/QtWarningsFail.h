#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>

// A Qt warning or critical message is a fault of the code under test (an index past the model, a
// connection to a signal that does not exist, a widget in two layouts).
inline bool isQtFault(QtMsgType type, const QString& message) {
    if (type != QtWarningMsg && type != QtCriticalMsg) return false;
    // The offscreen platform that the tests run on has no window manager to raise, resize or
    // grab for; the same calls work on a desktop.
    return !message.startsWith(QLatin1String("This plugin does not support"));
}

// Such a message fails the running test; everything is still printed as Qt would print it.
inline void failTestsOnQtWarnings() {
    static const QtMessageHandler qtHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qtHandler)
            qtHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        if (isQtFault(type, message)) ADD_FAILURE() << "Qt said: " << message.toStdString();
    });
}
