/*
 * Builds the messages of the rename and undo errors as the file, a colon and the cause. A rename
 * error also lists the paths left unrestored, while an undo error keeps its remaining records out
 * of the text.
 */
#include "NameMill/RenameError.h"

#include <utility>

namespace NameMill {

namespace {

std::string renameDescription(const std::string& file, const std::string& underlying,
                              const std::vector<std::filesystem::path>& unrestored) {
    std::string text = file + ": " + underlying;
    if (unrestored.empty()) return text;
    // With the line break before each path this leaves a blank line: "a: busy", an empty line,
    // then "/x/b".
    text += "\n";
    for (const auto& path : unrestored) text += "\n" + path.string();
    return text;
}

}  // namespace

// The base is initialised first, so the message is built before the parameters are moved from.
RenameError::RenameError(std::string file, std::string underlying, std::vector<std::filesystem::path> unrestored)
    : std::runtime_error(renameDescription(file, underlying, unrestored)),
      file(std::move(file)),
      underlying(std::move(underlying)),
      unrestored(std::move(unrestored)) {}

std::string RenameError::errorDescription() const {
    return renameDescription(file, underlying, unrestored);
}

UndoError::UndoError(std::string file, std::string underlying, std::vector<RenameRecord> remaining)
    : std::runtime_error(file + ": " + underlying),
      file(std::move(file)),
      underlying(std::move(underlying)),
      remaining(std::move(remaining)) {}

std::string UndoError::errorDescription() const {
    return file + ": " + underlying;
}

}  // namespace NameMill
