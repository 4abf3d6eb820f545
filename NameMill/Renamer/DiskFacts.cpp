/*
 * Tells whether paths are directories, when they were created and modified, and whether they
 * exist. With dates, each path costs a statx call; without them, folder listings answer where they
 * can and statx fills the gaps. Results reach the caller through `take`, along with the index of
 * their path.
 */
#include "NameMill/DiskFacts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>

#include "EntryProbe.h"
#include "FolderListing.h"

namespace NameMill {

namespace {

// The nanoseconds count forward even before 1970: -2 s with 750,000,000 ns is 1.25 s before the
// epoch. They are rounded down to the step of Date.
Date dateOf(const struct statx_timestamp& stamp) {
    return Date(std::chrono::seconds(stamp.tv_sec)) +
           std::chrono::floor<Date::duration>(std::chrono::nanoseconds(stamp.tv_nsec));
}

// What the listing alone tells of an entry; none where a symbolic link must be followed or the type
// is not listed.
std::optional<DiskFacts> listedFacts(const Renamer::ListedNames::Entry& entry) {
    // A link's entry describes the link, not its target, so it is left to statx.
    if (entry.type != DT_REG && entry.type != DT_DIR) return std::nullopt;
    DiskFacts facts;
    facts.isDirectory = entry.type == DT_DIR;
    return facts;
}

}  // namespace

std::optional<DiskFacts> readDiskFacts(const std::string& path) {
    struct statx info;
    // Flags 0 follow symbolic links, so a dangling link gives no facts.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_TYPE | STATX_MTIME | STATX_BTIME, &info) != 0) return std::nullopt;
    DiskFacts facts;
    facts.isDirectory = (info.stx_mask & STATX_TYPE) && S_ISDIR(info.stx_mode);
    // Not every file system records a creation time; the mask tells which fields were really
    // filled in.
    if (info.stx_mask & STATX_BTIME) facts.created = dateOf(info.stx_btime);
    if (info.stx_mask & STATX_MTIME) facts.modified = dateOf(info.stx_mtime);
    return facts;
}

void readDiskFacts(const std::vector<std::string_view>& paths, bool withDates,
                   const std::function<void(std::size_t, const std::optional<DiskFacts>&)>& take,
                   FolderListings* listings) {
    if (withDates) {
        for (std::size_t i = 0; i < paths.size(); ++i) take(i, readDiskFacts(std::string(paths[i])));
        return;
    }
    // Serves this call only; listings passed in by the caller can be used again by later calls.
    FolderListings ownListings;
    Renamer::withListings(
        paths, listings ? *listings : ownListings,
        [&](std::size_t i, const Renamer::ListedNames*, const std::optional<Renamer::ListedNames::Entry>& entry) {
            std::optional<DiskFacts> facts = entry ? listedFacts(*entry) : std::nullopt;
            // Also reached for paths without a listed entry, so a missing file is reported as no
            // facts only after statx has failed.
            if (!facts) facts = readDiskFacts(std::string(paths[i]));
            take(i, facts);
        });
}

bool entryExists(const std::string& path) {
    return Renamer::existsAt(path);
}

// lstat does not follow links, so a dangling link still counts as an entry. Any error gives false,
// including a folder that may not be searched.
bool namesEntry(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace NameMill
