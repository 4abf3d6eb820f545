#pragma once

#include <functional>
#include <iosfwd>

#include "NameMill/PreferencesStore.h"

// The application's preferences, opened only when a command needs them. Read-only: the command
// line never writes the window's settings.
using SettingsAccess = std::function<const NameMill::PreferencesStore&()>;

// What a command talks to: its streams and the application's preferences.
struct CliContext {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    SettingsAccess settings;
};
