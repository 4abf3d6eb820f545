#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "NameMill/FolderListings.h"
#include "NameMill/RenameOperation.h"

namespace NameMill::Renamer {

// The existence test of every check: stat() follows symlinks, so a dangling link counts as free.
bool existsAt(const std::string& path);

// Whether the folder lists an entry under exactly this name (bytes compared); true when the folder
// cannot be listed.
bool isListed(const std::string& folder, std::string_view name);

// For each path, whether existsAt() would find an entry there right now, answered with far fewer
// system calls when many paths share a folder: the folder's listing is read once and only the
// paths whose name resembles a listed name (letter case and Unicode form ignored) are tested.
std::vector<char> entriesExist(const std::vector<std::string>& paths, FolderListings& listings);
// The same for the destinations of renaming each sources[i] to newNames[i], without building
// their paths unless one must be tested.
std::vector<char> destinationsExist(const std::vector<std::string_view>& sources,
                                    const std::vector<std::string_view>& newNames, FolderListings& listings);

// The destination of renaming the entry at `source` to `newName`, as text, built without the cost
// of a path object (this runs per item).
std::string destinationText(std::string_view source, std::string_view newName);
std::string destinationText(const RenameOperation& operation);

}  // namespace NameMill::Renamer
