#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <array>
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

// The names of one folder as listed, for exact lookups by bytes. Entries are kept in one block, so
// that a large folder costs no allocation per entry.
class ListedNames {
public:
    struct Entry {
        unsigned char type;  // d_type; DT_UNKNOWN where the file system does not tell
        ino_t inode;
    };

    // None when the folder is not worth listing or cannot be trusted; empty when it is missing.
    static std::optional<ListedNames> read(const std::string& folder, std::size_t nameCount);

    // The listed entry of exactly this name, if any.
    std::optional<Entry> find(std::string_view name) const;
    // Calls found(j, find(nameOf(j))) for every j < count. Names are hashed a few ahead of their
    // lookup and their places fetched; a few lookups later, with the place at hand, the record it
    // leads to is fetched: in a listing larger than the cache each lookup would otherwise wait on
    // memory twice. The place found on the way is where the lookup starts.
    template <typename NameOf, typename Found>
    void forEachFound(std::size_t count, const NameOf& nameOf, const Found& found) const {
        constexpr std::size_t distance = 8;
        struct Ahead {
            std::string_view name;
            std::uint64_t hash = 0;
            std::size_t place = noPlace;
        };
        std::array<Ahead, 2 * distance> ahead{};
        const auto hashAhead = [&](std::size_t j) {
            if (j >= count) return;
            Ahead& next = ahead[j % ahead.size()];
            next.name = nameOf(j);
            next.hash = hashOf(next.name);
            __builtin_prefetch(&table_[next.hash & (table_.size() - 1)]);
        };
        // A prefetch must not sit alone in a loop: the compiler drops such a loop whole.
        const auto fetchAhead = [&](std::size_t j) {
            if (j >= count) return;
            Ahead& next = ahead[j % ahead.size()];
            next.place = candidate(next.hash & (table_.size() - 1), tagOf(next.hash));
            if (next.place != noPlace) __builtin_prefetch(records_.data() + table_[next.place].offset - 1);
        };
        if (table_.empty()) {
            for (std::size_t j = 0; j < count; ++j) found(j, std::optional<Entry>());
            return;
        }
        for (std::size_t j = 0; j < 2 * distance; ++j) hashAhead(j);
        for (std::size_t j = 0; j < distance; ++j) fetchAhead(j);
        for (std::size_t j = 0; j < count; ++j) {
            const Ahead now = ahead[j % ahead.size()];
            hashAhead(j + 2 * distance);
            fetchAhead(j + distance);
            found(j, findFrom(now.name, tagOf(now.hash), now.place));
        }
    }
    // The identity of a listed entry that is no folder, where the listing can tell it (a folder
    // may be a mount point, whose listed inode is not that of what is mounted there).
    std::optional<FileIdentity> identity(const Entry& entry) const;
    // The match keys of all listed names.
    MatchKeys matchKeys() const;

private:
    // A record in the block: the name's size in one byte, the type, the inode, then the name. A
    // place leads straight to it, and a record mostly lies in one cache line: a lookup that reaches
    // its place costs one more miss, not two. A folder with a longer name, or more than 4 GiB of
    // records, is not kept as a listing.
    static constexpr std::size_t headerSize = 2 + sizeof(ino_t);
    static constexpr std::size_t maxNameSize = 255;

    static std::uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }
    std::string_view nameAt(std::size_t offset) const;
    Entry entryAt(std::size_t offset) const;
    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    static constexpr std::size_t noPlace = SIZE_MAX;
    // The first place from `place` on whose name may have this tag; noPlace where a free place
    // comes first, and no such name is listed.
    std::size_t candidate(std::size_t place, std::uint32_t tag) const;
    // The entry of the name, looked for from its first candidate place on.
    std::optional<Entry> findFrom(std::string_view name, std::uint32_t tag, std::size_t place) const;

    ListingFacts facts_;
    std::string records_;  // in listing order
    // Open addressing over the records, at most half full: a lookup touches one place, where a
    // search through a million sorted hashes would miss the cache twenty times. A place holds the
    // high half of its name's hash, so that a lookup of a name not listed, the usual case for a
    // new name, mostly ends without visiting a record.
    struct Place {
        std::uint32_t offset;  // the record's offset + 1; 0: free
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

// Calls `answer(i, listed, entry)` for every path, folder by folder, with the listing of its folder
// where one is worth reading (else null) and the entry listed there under the path's name: each
// folder is listed at most once.
void withListings(
    const std::vector<std::string_view>& paths, FolderListings& listings,
    const std::function<void(std::size_t, const ListedNames*, const std::optional<ListedNames::Entry>&)>& answer);

}  // namespace NameMill::Renamer
