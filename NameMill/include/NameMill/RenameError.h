#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "NameMill/RenameRecord.h"

namespace NameMill {

// A renaming transaction that failed and was rolled back as far as possible.
// `unrestored`: where the entries are that could not be moved back (empty: disk as before).
class RenameError : public std::runtime_error {
public:
    RenameError(std::string file, std::string underlying, std::vector<std::filesystem::path> unrestored = {});

    std::string file;
    std::string underlying;
    std::vector<std::filesystem::path> unrestored;

    // file + ": " + underlying, then a blank line and the unrestored paths, one per line.
    std::string errorDescription() const;
};

// An undo that stopped. `remaining`: the records still to be undone, from the first up to and
// including the one at which it stopped; handing them to a new undo continues there.
class UndoError : public std::runtime_error {
public:
    UndoError(std::string file, std::string underlying, std::vector<RenameRecord> remaining);

    std::string file;
    std::string underlying;
    std::vector<RenameRecord> remaining;

    // file + ": " + underlying.
    std::string errorDescription() const;
};

}  // namespace NameMill
