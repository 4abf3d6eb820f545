#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>

#include "NameMill/InFlightJournal.h"
#include "NameMill/PreferencesStore.h"
#include "NameMill/Renamer.h"

// The application's preferences, opened only when a command needs them. Read-only: the command
// line never writes the window's settings.
using SettingsAccess = std::function<const NameMill::PreferencesStore&()>;

// Where the command line reads its settings from, what it moves entries with, and where the
// journals of running renamings are kept. Tests supply a store and a state folder of their own,
// and a mover that fails on purpose to reach the failure paths.
struct CliServices {
    SettingsAccess settings;
    NameMill::Renamer::Mover mover{};
    std::filesystem::path stateFolder = NameMill::defaultStateFolder();
    // The error stream is a terminal, where a line that counts long work helps.
    bool errIsTerminal = false;
};

// What a command talks to.
struct CliContext {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const CliServices& services;

    const NameMill::PreferencesStore& settings() const { return services.settings(); }
};
