#pragma once

#include <optional>
#include <string>
#include <vector>

#include "NameMill/FolderExpansion.h"

enum class Command { preview, rename, undo, presets, recover };

// One invocation, as the arguments ask for it. Only combinations that make sense get this far.
struct Arguments {
    Command command = Command::preview;
    bool help = false;
    bool version = false;
    std::optional<std::string> stepsFile;  // "-": standard input
    std::optional<std::string> presetName;
    NameMill::FolderChoice folders = NameMill::FolderChoice::folderItself;
    bool isVirtual = false;
    bool pathsFromStdin = false;
    bool nulSeparated = false;
    bool json = false;
    bool quiet = false;  // no progress line
    std::optional<std::string> journal;
    std::vector<std::string> paths;  // as given, in order
};

// Parses everything after the program name; throws UsageError naming the bad argument.
Arguments parseArguments(const std::vector<std::string>& args);

// The text of --help.
std::string helpText();
