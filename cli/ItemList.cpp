#include "ItemList.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "CliText.h"
#include "FileContent.h"
#include "NameMill/DiskFacts.h"
#include "NameMill/FolderExpansion.h"
#include "NameMill/Renamer.h"
#include "NameMill/Utf8.h"
#include "UsageError.h"

using CliText::inQuotes;
using CliText::say;
using NameMill::PreviewEntry;

namespace {

// One location before duplicates are dropped.
struct Location {
    std::string path;            // standardised
    bool namedAsFolder = false;  // written with a trailing "/" (or ending in "." or "..")
};

bool isNormalAbsolute(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    if (path.size() == 1) return true;
    std::size_t begin = 1;
    for (;;) {
        const std::size_t end = path.find('/', begin);
        const std::string_view component = path.substr(begin, end - begin);
        if (component.empty() || component == "." || component == "..") return false;
        if (end == std::string_view::npos) return true;
        begin = end + 1;
    }
}

// A location's identity, as the window decides duplicates: absolute (relative paths are taken from
// `currentFolder`), lexically normal, without a trailing separator. Symbolic links are not resolved.
std::string standardizedPath(std::string_view path, const std::string& currentFolder) {
    std::string absolute = path.starts_with('/') ? std::string(path) : currentFolder + "/" + std::string(path);
    if (isNormalAbsolute(absolute)) return absolute;
    std::string normal = std::filesystem::path(std::move(absolute)).lexically_normal().native();
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool namedAsFolder(std::string_view path) {
    return path.ends_with('/') || path == "." || path == ".." || path.ends_with("/.") || path.ends_with("/..");
}

std::vector<std::string_view> splitPaths(std::string_view text, char separator) {
    std::vector<std::string_view> paths;
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view path = text.substr(0, end);
        if (!path.empty()) paths.push_back(path);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return paths;
}

// The current folder, read once and only when a relative path needs it.
class CurrentFolder {
public:
    const std::string& get() {
        if (folder_.empty()) {
            std::error_code error;
            folder_ = std::filesystem::current_path(error).native();
            if (error)
                throw UsageError(say("the current folder cannot be read: %1",
                                     "der aktuelle Ordner lässt sich nicht lesen: %1", error.message()));
        }
        return folder_;
    }

private:
    std::string folder_;
};

void checkUsable(std::string_view path) {
    if (path.empty()) throw UsageError(say("an empty path names no file", "ein leerer Pfad nennt keine Datei"));
    if (path.find('\0') != std::string_view::npos)
        throw UsageError(
            say("the path %1 contains a NUL character", "der Pfad %1 enthält ein NUL-Zeichen", inQuotes(path)));
    if (!NameMill::isValidUtf8(path))
        throw UsageError(say("the path %1 is not valid UTF-8; tamsel-cli does not rename such names",
                             "der Pfad %1 ist kein gültiges UTF-8; tamsel-cli benennt solche Namen nicht um",
                             inQuotes(path)));
}

Location locationOf(std::string_view path, CurrentFolder& currentFolder) {
    checkUsable(path);
    static const std::string unused;
    const std::string& base = path.front() == '/' ? unused : currentFolder.get();
    std::string standardized = standardizedPath(path, base);
    if (standardized == "/")
        throw UsageError(
            say("%1 has no name that could be changed", "%1 hat keinen Namen, der sich ändern ließe", inQuotes(path)));
    return {std::move(standardized), namedAsFolder(path)};
}

// Adds the location, or with --folders what the folder holds.
void addRealLocation(Location location, std::string_view asGiven, NameMill::FolderChoice choice,
                     std::vector<Location>& locations) {
    if (!NameMill::entryExists(location.path))
        throw UsageError(say("%1 does not exist", "%1 gibt es nicht", inQuotes(asGiven)));
    const bool expand = choice != NameMill::FolderChoice::folderItself;
    const auto facts = expand ? NameMill::readDiskFacts(location.path) : std::nullopt;
    if (!facts || !facts->isDirectory) {
        locations.push_back(std::move(location));
        return;
    }
    for (auto& found : NameMill::expandFolders({location.path}, choice)) {
        if (!NameMill::isValidUtf8(found.native()))
            throw UsageError(say("%1 is not valid UTF-8; tamsel-cli does not rename such names",
                                 "%1 ist kein gültiges UTF-8; tamsel-cli benennt solche Namen nicht um",
                                 inQuotes(found.native())));
        locations.push_back({std::move(found).native(), false});
    }
}

std::vector<Location> uniqueLocations(std::vector<Location> locations) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(locations.size());
    std::vector<bool> keep(locations.size());
    for (std::size_t i = 0; i < locations.size(); ++i) keep[i] = seen.insert(locations[i].path).second;
    std::vector<Location> unique;
    unique.reserve(seen.size());
    for (std::size_t i = 0; i < locations.size(); ++i)
        if (keep[i]) unique.push_back(std::move(locations[i]));
    return unique;
}

PreviewEntry realEntry(std::string path, bool needsCaptureDates) {
    PreviewEntry entry;
    entry.url = std::move(path);
    if (const auto facts = NameMill::readDiskFacts(entry.url)) {
        entry.isDirectory = facts->isDirectory;
        entry.created = facts->created;
        entry.modified = facts->modified;
    }
    if (needsCaptureDates && !entry.isDirectory) entry.captured = NameMill::Renamer::captureDate(entry.url);
    return entry;
}

}  // namespace

std::vector<PreviewEntry> gatherItems(const Arguments& arguments, std::istream& in,
                                      const std::vector<NameMill::RenameStep>& steps) {
    const bool needsCaptureDates =
        !arguments.isVirtual &&
        std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step.needsCaptureDate(); });
    const std::string input = arguments.pathsFromStdin ? readStreamContent(in) : std::string();
    const auto stdinPaths = splitPaths(input, arguments.nulSeparated ? '\0' : '\n');

    CurrentFolder currentFolder;
    std::vector<Location> locations;
    locations.reserve(arguments.paths.size() + stdinPaths.size());
    const auto add = [&](std::string_view path) {
        Location location = locationOf(path, currentFolder);
        if (arguments.isVirtual)
            locations.push_back(std::move(location));
        else
            addRealLocation(std::move(location), path, arguments.folders, locations);
    };
    for (const auto& path : arguments.paths) add(path);
    for (const auto path : stdinPaths) add(path);

    std::vector<PreviewEntry> entries;
    auto unique = uniqueLocations(std::move(locations));
    entries.reserve(unique.size());
    for (auto& location : unique) {
        if (arguments.isVirtual) {
            PreviewEntry entry;
            entry.url = std::move(location.path);
            entry.isDirectory = location.namedAsFolder;
            entries.push_back(std::move(entry));
        } else {
            entries.push_back(realEntry(std::move(location.path), needsCaptureDates));
        }
    }
    return entries;
}
