#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MatchKey.h"
#include "NameMill/FileIdentity.h"
#include "NameMill/FolderListings.h"

namespace NameMill::Renamer {

// Below this many names to look up in one folder, testing each path costs less than listing it.
inline constexpr std::size_t minNamesForListing = 4;

// What a listing tells beyond its names.
struct ListingFacts {
    bool folderMissing = false;  // no such folder: nothing exists inside it, and nothing was listed
    dev_t device = 0;            // the folder's device, which its files share
    bool inodesTrusted = false;  // a listed file's inode number is the one lstat() reports
};

// Lists the folder, calling `visit` for every entry, where a listing is worth it for `nameCount`
// lookups and shows every name a lookup can find; none when it is not (then nothing was visited,
// or what was visited must be forgotten).
std::optional<ListingFacts> listFolder(const std::string& folder, std::size_t nameCount,
                                       const std::function<void(const dirent&)>& visit);

// The names of one folder as listed, for exact lookups by bytes. Names are kept in one block, so
// that a large folder costs no allocation per entry.
class ListedNames {
public:
    struct Entry {
        unsigned char type;  // d_type; DT_UNKNOWN where the file system does not tell
        ino_t inode;
    };

    // None when the folder is not worth listing or cannot be trusted; empty when it is missing.
    static std::optional<ListedNames> read(const std::string& folder, std::size_t nameCount);

    // The listed entry of exactly this name, or null.
    const Entry* find(std::string_view name) const;
    // The identity of a listed entry that is no folder, where the listing can tell it (a folder
    // may be a mount point, whose listed inode is not that of what is mounted there).
    std::optional<FileIdentity> identity(const Entry& entry) const;
    // The match keys of all listed names.
    MatchKeys matchKeys() const;

private:
    struct Slot {
        std::uint32_t offset;
        std::uint32_t size;
        Entry entry;
    };

    std::string_view nameOf(const Slot& slot) const { return std::string_view(names_).substr(slot.offset, slot.size); }

    ListingFacts facts_;
    std::string names_;
    std::vector<Slot> slots_;  // in listing order
    // Open addressing over the slots, at most half full: a lookup touches one place, where a
    // search through a million sorted hashes would miss the cache twenty times. A place holds the
    // high half of its name's hash, so that a lookup of a name not listed, the usual case for a
    // new name, mostly ends without visiting a slot.
    struct Place {
        std::uint32_t position;  // position + 1; 0: free
        std::uint32_t tag;
    };
    std::vector<Place> table_;
};

// The match keys of every name in the folder (no keys when there is no such folder), or none when
// the listing cannot be had or trusted, or would cost more than testing `nameCount` paths one by
// one. Without the names themselves, this costs a fraction of their memory.
std::optional<MatchKeys> listedKeys(const std::string& folder, std::size_t nameCount);

// The last component of a path, and its folder; both empty where the path names no plain entry of
// a folder.
std::pair<std::string_view, std::string_view> folderAndName(std::string_view path);

// Positions 0 to count - 1 grouped by the folder `folderOf(i)` names (empty: none), in the order
// the folders first appear. An item of a long list mostly lies in the folder of the item before
// it, which is recognised without hashing the folder's text.
struct FolderGroup {
    std::string_view folder;
    std::vector<std::size_t> positions;
};
std::vector<FolderGroup> groupByFolder(std::size_t count, const std::function<std::string_view(std::size_t)>& folderOf);

// Calls `answer(i, listed)` for every path, folder by folder, with the listing of its folder where
// one is worth reading, else null: each folder is listed at most once.
void withListings(const std::vector<std::string_view>& paths, FolderListings& listings,
                  const std::function<void(std::size_t, const ListedNames*)>& answer);

}  // namespace NameMill::Renamer
