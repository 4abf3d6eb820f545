#include "NameMill/DiskFacts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>

#include "EntryProbe.h"

namespace NameMill {

namespace {

Date dateOf(const struct statx_timestamp& stamp) {
    return Date(std::chrono::seconds(stamp.tv_sec)) +
           std::chrono::floor<Date::duration>(std::chrono::nanoseconds(stamp.tv_nsec));
}

}  // namespace

std::optional<DiskFacts> readDiskFacts(const std::filesystem::path& path) {
    struct statx info;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_TYPE | STATX_MTIME | STATX_BTIME, &info) != 0) return std::nullopt;
    DiskFacts facts;
    facts.isDirectory = (info.stx_mask & STATX_TYPE) && S_ISDIR(info.stx_mode);
    if (info.stx_mask & STATX_BTIME) facts.created = dateOf(info.stx_btime);
    if (info.stx_mask & STATX_MTIME) facts.modified = dateOf(info.stx_mtime);
    return facts;
}

bool entryExists(const std::filesystem::path& path) {
    return Renamer::existsAt(path.native());
}

}  // namespace NameMill
