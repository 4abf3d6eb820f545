#include "EntryProbe.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "FolderListing.h"
#include "NameMill/DirectoryStream.h"
#include "NameMill/StandardPath.h"

namespace NameMill::Renamer {

namespace {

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
std::vector<char> existing(const std::vector<Location>& locations, FolderListings& listings, const PathOf& pathOf) {
    std::vector<char> exists(locations.size(), 0);
    // A location without a name has no folder either: it is tested as it is.
    for (const auto& [folder, positions] :
         groupByFolder(locations.size(), [&](std::size_t i) { return locations[i].folder; })) {
        const MatchKeys* keys = folder.empty() ? nullptr : listings.keys(folder, positions.size());
        const auto test = [&](std::size_t j) { exists[positions[j]] = existsAt(pathOf(positions[j])); };
        if (!keys) {
            for (std::size_t j = 0; j < positions.size(); ++j) test(j);
            continue;
        }
        keys->forEachContained(
            positions.size(), [&](std::size_t j) { return matchKey(locations[positions[j]].name); }, test);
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

std::vector<char> entriesExist(const std::vector<std::string>& paths, FolderListings& listings) {
    std::vector<Location> locations;
    locations.reserve(paths.size());
    for (const auto& path : paths) locations.push_back(locate(path));
    return existing(locations, listings, [&](std::size_t i) -> const std::string& { return paths[i]; });
}

std::vector<char> destinationsExist(const std::vector<std::string_view>& sources,
                                    const std::vector<std::string_view>& newNames, FolderListings& listings) {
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
    return existing(locations, listings, [&](std::size_t i) { return destinationText(sources[i], newNames[i]); });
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
