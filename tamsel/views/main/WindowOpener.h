#pragma once

#include <QString>
#include <functional>

// The application's windows; each is open at most once.
enum class WindowId { main, help, licenses, settings };

// The object name an open window carries, by which it is found again.
inline QString windowName(WindowId id) {
    switch (id) {
        case WindowId::main:
            return QStringLiteral("main");
        case WindowId::help:
            return QStringLiteral("help");
        case WindowId::licenses:
            return QStringLiteral("licenses");
        case WindowId::settings:
            return QStringLiteral("settings");
    }
    return {};
}

// Opens (or brings to the front) one of the application's windows. The application supplies it;
// views only call it.
using WindowOpener = std::function<void(WindowId id)>;
