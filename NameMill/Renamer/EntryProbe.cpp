#include "EntryProbe.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "FolderListing.h"
#include "NameMill/DirectoryStream.h"
#include "NameMill/StandardPath.h"

namespace NameMill::Renamer {

namespace {

std::uint64_t fnv1a(std::string_view bytes, bool lowerAscii) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (char c : bytes) {
        if (lowerAscii && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

std::string_view withoutTrailingDotsAndSpaces(std::string_view name) {
    const auto last = name.find_last_not_of(". ");
    return last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
}

// Names that a case-insensitive or normalising file system may treat as the same get the same
// key: the hash of their compatibility case folding (which covers canonical equivalence too),
// without trailing dots or spaces, which FAT-family file systems ignore. Keys may match more often
// than the file system does, also by hash collision; that only costs an extra test.
std::uint64_t matchKey(std::string_view name) {
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
        std::string folded;
        if (U_SUCCESS(status)) {
            icu::StringByteSink<std::string> sink(&folded);
            fold->normalizeUTF8(0, icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), sink, nullptr,
                                status);
        }
        // ASCII folds to lower case under every rule above, so this fallback agrees with the fold.
        if (U_SUCCESS(status)) return fnv1a(withoutTrailingDotsAndSpaces(folded), true);
    }
    return fnv1a(withoutTrailingDotsAndSpaces(name), true);
}

// The match keys of every name of a folder, as a set with one place per lookup: a binary search
// through a million sorted keys would miss the cache at nearly every step.
class ListedKeys {
public:
    void add(std::uint64_t key) { keys_.push_back(key | 1); }  // 0 marks a free place

    void index() {
        const std::size_t mask = std::bit_ceil(2 * keys_.size() + 1) - 1;
        table_.assign(mask + 1, 0);
        for (const std::uint64_t key : keys_) {
            std::size_t place = key & mask;
            while (table_[place] != 0 && table_[place] != key) place = (place + 1) & mask;
            table_[place] = key;
        }
        keys_ = {};
    }

    // Keys that differ only in their lowest bit count as one: that only costs an extra test.
    bool contains(std::uint64_t key) const {
        key |= 1;
        const std::size_t mask = table_.size() - 1;
        for (std::size_t place = key & mask; table_[place] != 0; place = (place + 1) & mask)
            if (table_[place] == key) return true;
        return false;
    }

private:
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint64_t> table_;
};

// The match keys of every name in the folder (no keys when there is no such folder), or none when
// the listing cannot be had or trusted, or would cost more than testing `targetCount` paths one by
// one.
std::optional<ListedKeys> listedKeys(const std::string& folder, std::size_t targetCount) {
    ListedKeys keys;
    if (!listFolder(folder, targetCount, [&](const dirent& entry) { keys.add(matchKey(entry.d_name)); }))
        return std::nullopt;
    keys.index();
    return keys;
}

struct Location {
    std::string_view folder;
    std::string_view name;  // empty: not a plain name inside a folder; test the path itself
};

Location locate(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view name = path.substr(slash + 1);
    if (!isPlainName(name)) return {};
    return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), name};
}

// Whether an entry exists at each location, answered folder by folder; `pathOf(i)` gives the
// full path of location i for the entries that must be tested one by one.
template <typename PathOf>
std::vector<char> existing(const std::vector<Location>& locations, const PathOf& pathOf) {
    std::vector<char> exists(locations.size(), 0);
    std::unordered_map<std::string_view, std::vector<std::size_t>> byFolder;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        if (locations[i].name.empty())
            exists[i] = existsAt(pathOf(i));
        else
            byFolder[locations[i].folder].push_back(i);
    }
    for (const auto& [folder, positions] : byFolder) {
        std::optional<ListedKeys> keys;
        if (positions.size() >= minNamesForListing) keys = listedKeys(std::string(folder), positions.size());
        for (const std::size_t i : positions) {
            if (!keys || keys->contains(matchKey(locations[i].name))) exists[i] = existsAt(pathOf(i));
        }
    }
    return exists;
}

}  // namespace

bool isListed(const std::string& folder, std::string_view name) {
    DirectoryStream directory(folder);
    if (!directory) return true;
    while (const dirent* entry = directory.next())
        if (name == entry->d_name) return true;
    return false;
}

bool existsAt(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::vector<char> entriesExist(const std::vector<std::string>& paths) {
    std::vector<Location> locations;
    locations.reserve(paths.size());
    for (const auto& path : paths) locations.push_back(locate(path));
    return existing(locations, [&](std::size_t i) -> const std::string& { return paths[i]; });
}

std::vector<char> destinationsExist(const std::vector<std::string_view>& sources,
                                    const std::vector<std::string_view>& newNames) {
    std::vector<Location> locations;
    locations.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string_view source = sources[i];
        const std::string_view name = newNames[i];
        const auto slash = source.rfind('/');
        if (slash == std::string_view::npos || !isPlainName(name))
            locations.push_back({});
        else
            locations.push_back({slash == 0 ? source.substr(0, 1) : source.substr(0, slash), name});
    }
    return existing(locations, [&](std::size_t i) { return destinationText(sources[i], newNames[i]); });
}

std::string destinationText(std::string_view source, std::string_view newName) {
    const auto slash = source.rfind('/');
    // A name with a separator is not a plain name; let the path rules decide where it points.
    if (slash == std::string_view::npos || newName.find('/') != std::string_view::npos)
        return (std::filesystem::path(source).parent_path() / newName).native();
    std::string destination;
    destination.reserve(slash + 1 + newName.size());
    destination.append(source.substr(0, slash + 1)).append(newName);
    return destination;
}

std::string destinationText(const RenameOperation& operation) {
    return destinationText(operation.source, operation.newName);
}

}  // namespace NameMill::Renamer
