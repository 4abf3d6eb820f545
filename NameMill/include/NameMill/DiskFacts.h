#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NameMill/Dates.h"

namespace NameMill {

class FolderListings;

// What the file system reports about an entry, read in one statx call (following symlinks).
struct DiskFacts {
    bool isDirectory = false;  // no packages on Linux: every directory is a folder
    OptionalDate created;      // birth time where the file system reports it
    OptionalDate modified;
    bool operator==(const DiskFacts&) const = default;
};

// None when the entry cannot be read. The path is text: long lists read one entry after another.
std::optional<DiskFacts> readDiskFacts(const std::string& path);
// The same for many paths, with one listing per folder where it tells enough: whether an entry is
// there and whether it is a folder, for entries that are no symbolic link. Dates are read, one
// call per entry, only `withDates`. `take(i, facts)` is called once for every path, folder by
// folder: the caller puts the facts where it keeps its items, and a million items need no list of
// facts beside them (nor a copy of their locations, which are views). With `listings`, the folders
// are listed into them, for later checks of the same renaming to use.
void readDiskFacts(const std::vector<std::string_view>& paths, bool withDates,
                   const std::function<void(std::size_t, const std::optional<DiskFacts>&)>& take,
                   FolderListings* listings = nullptr);

// The existence test of every check: stat() follows symlinks, so a dangling link counts as free.
bool entryExists(const std::string& path);
// Whether the path names an entry; a symbolic link is one whether or not its target exists.
bool namesEntry(const std::string& path);

}  // namespace NameMill
