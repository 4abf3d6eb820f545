#pragma once

#include <string>
#include <vector>

#include "NameMill/RenameOperation.h"

namespace NameMill::Renamer {

// The existence test of every check: stat() follows symlinks, so a dangling link counts as free.
bool existsAt(const std::string& path);

// For each path, whether existsAt() would find an entry there right now, answered with far fewer
// system calls when many paths share a folder: the folder is listed once and only the paths whose
// name resembles a listed name (letter case and Unicode form ignored) are tested.
std::vector<char> entriesExist(const std::vector<std::string>& paths);

// operation.destination() as text, built without the cost of a path object (this runs per item).
std::string destinationText(const RenameOperation& operation);

}  // namespace NameMill::Renamer
