#include "EntryProbe.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "NameMill/DiskFacts.h"

namespace NameMill::Renamer {

namespace {

// Below this, listing the folder costs more than testing each path.
constexpr std::size_t minTargetsForListing = 4;
// A listed entry costs a small fraction of a failed stat(); folders much larger than the number of
// paths to test are cheaper to probe one by one. Directory sizes give a rough entry count.
constexpr std::size_t listedEntriesPerTarget = 32;
constexpr long long directoryBytesPerEntry = 16;

// File systems whose listing shows every name that a lookup can find. Elsewhere (FUSE, network
// and special file systems) a name may resolve without being listed, so each path is tested.
bool listingIsComplete(long fileSystemType) {
    constexpr std::array<long, 9> trusted{EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC,   BTRFS_SUPER_MAGIC,
                                          TMPFS_MAGIC,      F2FS_SUPER_MAGIC,  OVERLAYFS_SUPER_MAGIC,
                                          RAMFS_MAGIC,      MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC};
    for (const long type : trusted)
        if (type == fileSystemType) return true;
    return false;
}

// Names that a case-insensitive or normalising file system may treat as the same get the same
// key: compatibility case folding (which also covers canonical equivalence) and no trailing dots
// or spaces, which FAT-family file systems ignore. Keys may match more often than the file system
// does; that only costs an extra test.
std::string matchKey(std::string_view name) {
    std::string key;
    bool ascii = true;
    for (const char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    bool folded = false;
    if (!ascii) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
        if (U_SUCCESS(status)) {
            icu::StringByteSink<std::string> sink(&key);
            fold->normalizeUTF8(0, icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), sink, nullptr,
                                status);
        }
        folded = U_SUCCESS(status);
    }
    if (!folded) {
        // ASCII folds to lower case under every rule above; this is also the fallback.
        key.assign(name);
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    while (!key.empty() && (key.back() == '.' || key.back() == ' ')) key.pop_back();
    return key;
}

// The match keys of every name in the folder, or none when the listing cannot be had or trusted,
// or would cost more than testing `targetCount` paths one by one.
std::optional<std::unordered_set<std::string>> listedKeys(const std::string& folder, std::size_t targetCount) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct statfs volume;
    struct stat info;
    if (::fstatfs(descriptor, &volume) != 0 || !listingIsComplete(static_cast<long>(volume.f_type)) ||
        ::fstat(descriptor, &info) != 0 ||
        static_cast<std::size_t>(info.st_size / directoryBytesPerEntry) > listedEntriesPerTarget * targetCount) {
        ::close(descriptor);
        return std::nullopt;
    }
    DIR* directory = ::fdopendir(descriptor);
    if (!directory) {
        ::close(descriptor);
        return std::nullopt;
    }
    std::unordered_set<std::string> keys;
    keys.reserve(static_cast<std::size_t>(info.st_size / directoryBytesPerEntry) + 16);
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) keys.insert(matchKey(entry->d_name));
    const bool complete = errno == 0;
    ::closedir(directory);
    if (!complete) return std::nullopt;
    return keys;
}

struct Location {
    std::string_view folder;
    std::string_view name;  // empty: not a plain name inside a folder; test the path itself
};

Location locate(const std::filesystem::path& path) {
    const std::string_view text = path.native();
    const auto slash = text.rfind('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view name = text.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return {};
    return {slash == 0 ? text.substr(0, 1) : text.substr(0, slash), name};
}

}  // namespace

std::vector<char> entriesExist(const std::vector<std::filesystem::path>& paths) {
    std::vector<char> exists(paths.size(), 0);
    std::unordered_map<std::string_view, std::vector<std::size_t>> byFolder;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const Location location = locate(paths[i]);
        if (location.name.empty())
            exists[i] = entryExists(paths[i]);
        else
            byFolder[location.folder].push_back(i);
    }
    for (const auto& [folder, positions] : byFolder) {
        std::optional<std::unordered_set<std::string>> keys;
        if (positions.size() >= minTargetsForListing) keys = listedKeys(std::string(folder), positions.size());
        for (const std::size_t i : positions) {
            if (!keys || keys->contains(matchKey(locate(paths[i]).name))) exists[i] = entryExists(paths[i]);
        }
    }
    return exists;
}

}  // namespace NameMill::Renamer
