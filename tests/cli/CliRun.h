#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "NameMill/PreferencesStore.h"
#include "TempDir.h"

// The outcome of one tamsel-cli invocation.
struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs tamsel-cli in-process over settings and a state folder of its own (never the user's) and a
// mover that tests may replace to make moves fail.
class CliRun {
public:
    NameMill::MemoryPreferencesStore settings;
    NameMill::Renamer::Mover mover = NameMill::Renamer::exclusiveMove;
    TempDir state;
    std::filesystem::path stateFolder = state.path();  // of the journals of running renamings
    bool errIsTerminal = false;

    CliResult operator()(const std::vector<std::string>& args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out, err;
        const CliServices services{[this]() -> const NameMill::PreferencesStore& { return settings; }, mover,
                                   stateFolder, errIsTerminal};
        const int code = runCli(args, in, out, err, services);
        return {code, out.str(), err.str()};
    }
};
