#include "FolderListing.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "NameMill/DirectoryStream.h"
#include "NameMill/FileDescriptor.h"
#include "NameMill/LookAhead.h"
#include "NameMill/StandardPath.h"

namespace NameMill::Renamer {

namespace {

// A listed entry costs a small fraction of a failed stat(); folders much larger than the number of
// names to look up are cheaper to probe one by one. Directory sizes give a rough entry count.
constexpr std::size_t listedEntriesPerName = 32;
constexpr long long directoryBytesPerEntry = 16;

// File systems whose listing shows every name that a lookup can find. Elsewhere (FUSE, network
// and special file systems) a name may resolve without being listed, so each path is tested.
bool listingIsComplete(long fileSystemType) {
    constexpr std::array<long, 9> trusted{EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC,   BTRFS_SUPER_MAGIC,
                                          TMPFS_MAGIC,      F2FS_SUPER_MAGIC,  OVERLAYFS_SUPER_MAGIC,
                                          RAMFS_MAGIC,      MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC};
    return std::find(trusted.begin(), trusted.end(), fileSystemType) != trusted.end();
}

// File systems whose listing gives a file the inode number that lstat() gives it. Overlays and
// FAT-family volumes may make up either number on their own.
bool listedInodesAreReal(long fileSystemType) {
    constexpr std::array<long, 6> real{EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC,  BTRFS_SUPER_MAGIC,
                                       TMPFS_MAGIC,      F2FS_SUPER_MAGIC, RAMFS_MAGIC};
    return std::find(real.begin(), real.end(), fileSystemType) != real.end();
}

}  // namespace

std::optional<ListingFacts> listFolder(const std::string& folder, std::size_t nameCount,
                                       const std::function<void(const dirent&)>& visit) {
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // No such folder: nothing can exist inside it. Other failures (a folder that may be searched
    // but not read) leave the names to be looked up one by one.
    if (!descriptor && (errno == ENOENT || errno == ENOTDIR)) return ListingFacts{.folderMissing = true};
    if (!descriptor) return std::nullopt;
    struct statfs volume;
    struct stat info;
    if (::fstatfs(descriptor.get(), &volume) != 0 || !listingIsComplete(static_cast<long>(volume.f_type)) ||
        ::fstat(descriptor.get(), &info) != 0 ||
        static_cast<std::size_t>(info.st_size / directoryBytesPerEntry) > listedEntriesPerName * nameCount)
        return std::nullopt;
    DirectoryStream directory(std::move(descriptor));
    if (!directory) return std::nullopt;
    while (const dirent* entry = directory.next()) visit(*entry);
    if (directory.failed()) return std::nullopt;
    return ListingFacts{.device = info.st_dev, .inodesTrusted = listedInodesAreReal(static_cast<long>(volume.f_type))};
}

std::optional<ListedNames> ListedNames::read(const std::string& folder, std::size_t nameCount) {
    ListedNames listed;
    std::size_t count = 0;
    bool fits = true;
    const auto facts = listFolder(folder, nameCount, [&](const dirent& entry) {
        const std::string_view name(entry.d_name);
        // FAT and exFAT list names of up to 255 UTF-16 units, which may take more bytes than a
        // record can say.
        fits = fits && name.size() <= maxNameSize;
        const std::array<char, headerSize> header = [&] {
            std::array<char, headerSize> bytes{static_cast<char>(name.size()), static_cast<char>(entry.d_type)};
            std::memcpy(bytes.data() + 2, &entry.d_ino, sizeof(ino_t));
            return bytes;
        }();
        listed.records_.append(header.data(), header.size()).append(name);
        ++count;
    });
    // Such a folder's names are looked up one by one instead, as where no listing can be trusted.
    if (!facts || !fits || listed.records_.size() >= UINT32_MAX) return std::nullopt;
    listed.facts_ = *facts;
    const std::size_t mask = std::bit_ceil(2 * count) - 1;
    listed.table_.assign(mask + 1, Place{0, 0});
    // Records are hashed a few ahead of their insertion, in order, and their places fetched meanwhile.
    std::size_t next = 0;
    const auto hashAhead = [&](std::size_t) {
        const std::size_t offset = next;
        const std::string_view name = listed.nameAt(offset);
        next += headerSize + name.size();
        const std::uint64_t hashed = hashOf(name);
        __builtin_prefetch(&listed.table_[hashed & mask]);
        return std::pair{offset, hashed};
    };
    forEachAhead<16>(count, hashAhead, [&](std::size_t, const std::pair<std::size_t, std::uint64_t>& record) {
        const auto [offset, hashed] = record;
        std::size_t place = hashed & mask;
        while (listed.table_[place].offset != 0) place = (place + 1) & mask;
        listed.table_[place] = {static_cast<std::uint32_t>(offset + 1), tagOf(hashed)};
    });
    return listed;
}

std::string_view ListedNames::nameAt(std::size_t offset) const {
    return std::string_view(records_).substr(offset + headerSize, static_cast<unsigned char>(records_[offset]));
}

ListedNames::Entry ListedNames::entryAt(std::size_t offset) const {
    Entry entry{static_cast<unsigned char>(records_[offset + 1]), 0};
    std::memcpy(&entry.inode, records_.data() + offset + 2, sizeof(ino_t));
    return entry;
}

std::optional<ListedNames::Entry> ListedNames::find(std::string_view name) const {
    if (table_.empty()) return std::nullopt;
    const std::uint64_t hash = hashOf(name);
    return findFrom(name, tagOf(hash), candidate(hash & (table_.size() - 1), tagOf(hash)));
}

std::size_t ListedNames::candidate(std::size_t place, std::uint32_t tag) const {
    const std::size_t mask = table_.size() - 1;
    for (; table_[place].offset != 0; place = (place + 1) & mask)
        if (table_[place].tag == tag) return place;
    return noPlace;
}

std::optional<ListedNames::Entry> ListedNames::findFrom(std::string_view name, std::uint32_t tag,
                                                        std::size_t place) const {
    const std::size_t mask = table_.size() - 1;
    for (; place != noPlace; place = candidate((place + 1) & mask, tag)) {
        const std::size_t offset = table_[place].offset - 1;
        if (nameAt(offset) == name) return entryAt(offset);
    }
    return std::nullopt;
}

std::optional<FileIdentity> ListedNames::identity(const Entry& entry) const {
    if (!facts_.inodesTrusted || (entry.type != DT_REG && entry.type != DT_LNK)) return std::nullopt;
    return FileIdentity{facts_.device, entry.inode};
}

MatchKeys ListedNames::matchKeys() const {
    MatchKeys keys;
    for (std::size_t offset = 0; offset < records_.size(); offset += headerSize + nameAt(offset).size())
        keys.add(matchKey(nameAt(offset)));
    keys.index();
    return keys;
}

std::optional<MatchKeys> listedKeys(const std::string& folder, std::size_t nameCount) {
    MatchKeys keys;
    if (!listFolder(folder, nameCount, [&](const dirent& entry) { keys.add(matchKey(entry.d_name)); }))
        return std::nullopt;
    keys.index();
    return keys;
}

std::pair<std::string_view, std::string_view> folderAndName(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || !isPlainName(path.substr(slash + 1))) return {};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

std::vector<FolderGroup> groupByFolder(std::size_t count,
                                       const std::function<std::string_view(std::size_t)>& folderOf) {
    std::vector<FolderGroup> groups;
    std::unordered_map<std::string_view, std::size_t> groupOf;
    std::size_t current = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view folder = folderOf(i);
        if (groups.empty() || groups[current].folder != folder) {
            const auto [found, added] = groupOf.try_emplace(folder, groups.size());
            if (added) groups.push_back({folder, {}});
            current = found->second;
        }
        groups[current].positions.push_back(i);
    }
    return groups;
}

void withListings(
    const std::vector<std::string_view>& paths, FolderListings& listings,
    const std::function<void(std::size_t, const ListedNames*, const std::optional<ListedNames::Entry>&)>& answer) {
    for (const auto& [folder, positions] :
         groupByFolder(paths.size(), [&](std::size_t i) { return folderAndName(paths[i]).first; })) {
        const ListedNames* listed = folder.empty() ? nullptr : listings.names(folder, positions.size());
        if (!listed) {
            for (const std::size_t i : positions) answer(i, nullptr, std::nullopt);
            continue;
        }
        listed->forEachFound(
            positions.size(), [&](std::size_t j) { return folderAndName(paths[positions[j]]).second; },
            [&](std::size_t j, const std::optional<ListedNames::Entry>& entry) {
                answer(positions[j], listed, entry);
            });
    }
}

}  // namespace NameMill::Renamer

namespace NameMill {

namespace {

// The value read for the most names asked so far; none where it was not worth reading for them.
template <typename Value>
struct Listed {
    std::optional<Value> value;
    std::size_t nameCount = 0;

    template <typename Read>
    const Value* get(std::size_t names, const Read& read) {
        // A listing declined for fewer names may be worth it for more.
        if (!value && names >= Renamer::minNamesForListing && names > nameCount) {
            nameCount = names;
            value = read();
        }
        return value ? &*value : nullptr;
    }
};

}  // namespace

struct FolderListings::Folders {
    struct Folder {
        Listed<Renamer::ListedNames> names;
        Listed<Renamer::MatchKeys> keys;
    };
    std::unordered_map<std::string, Folder> byName;
};

FolderListings::FolderListings() : folders_(std::make_unique<Folders>()) {}
FolderListings::FolderListings(FolderListings&&) noexcept = default;
FolderListings& FolderListings::operator=(FolderListings&&) noexcept = default;
FolderListings::~FolderListings() = default;

const Renamer::ListedNames* FolderListings::names(std::string_view folder, std::size_t nameCount) {
    const std::string path(folder);
    return folders_->byName[path].names.get(nameCount, [&] { return Renamer::ListedNames::read(path, nameCount); });
}

const Renamer::MatchKeys* FolderListings::keys(std::string_view folder, std::size_t nameCount) {
    const std::string path(folder);
    auto& listed = folders_->byName[path];
    return listed.keys.get(nameCount, [&]() -> std::optional<Renamer::MatchKeys> {
        if (listed.names.value) return listed.names.value->matchKeys();
        return Renamer::listedKeys(path, nameCount);
    });
}

void FolderListings::keepOnlyKeys() {
    for (auto& [path, folder] : folders_->byName) {
        if (!folder.names.value) continue;
        if (!folder.keys.value) {
            folder.keys.value = folder.names.value->matchKeys();
            folder.keys.nameCount = folder.names.nameCount;
        }
        folder.names = {};
    }
}

}  // namespace NameMill
