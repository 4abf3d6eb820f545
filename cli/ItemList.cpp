#include "ItemList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

#include "CliText.h"
#include "FileContent.h"
#include "NameMill/DiskFacts.h"
#include "NameMill/FolderExpansion.h"
#include "NameMill/FolderListings.h"
#include "NameMill/KeyGroups.h"
#include "NameMill/Renamer.h"
#include "NameMill/StandardPath.h"
#include "NameMill/Utf8.h"
#include "UsageError.h"

using CliText::inQuotes;
using CliText::say;
using NameMill::PreviewEntry;

namespace {

bool namedAsFolder(std::string_view path) {
    return path.ends_with('/') || path == "." || path == ".." || path.ends_with("/.") || path.ends_with("/..");
}

void appendPaths(std::string_view text, char separator, std::vector<std::string_view>& paths) {
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view path = text.substr(0, end);
        if (!path.empty()) paths.push_back(path);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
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

// The standard location of a path as given; with `paths` as the disk says, else by the text alone.
std::string locationOf(std::string_view path, CurrentFolder& currentFolder, NameMill::StandardPaths* paths) {
    checkUsable(path);
    static const std::string unused;
    const std::string& base = path.front() == '/' ? unused : currentFolder.get();
    std::string location = paths ? (*paths)(path, base) : NameMill::lexicalStandardPath(path, base);
    if (location == "/")
        throw UsageError(
            say("%1 has no name that could be changed", "%1 hat keinen Namen, der sich ändern ließe", inQuotes(path)));
    return location;
}

std::vector<std::string_view> locationsFrom(const std::vector<PreviewEntry>& entries, std::size_t first) {
    std::vector<std::string_view> locations;
    locations.reserve(entries.size() - first);
    for (std::size_t i = first; i < entries.size(); ++i) locations.push_back(entries[i].path);
    return locations;
}

// Gives the entries from `first` on the facts read for them. The result tells the entries whose
// facts could not be read; such an entry is a file without dates, as in the window.
std::vector<bool> readFacts(std::vector<PreviewEntry>& entries, std::size_t first, bool withDates,
                            NameMill::FolderListings* listings = nullptr) {
    std::vector<bool> unread(entries.size() - first);
    NameMill::readDiskFacts(
        locationsFrom(entries, first), withDates,
        [&](std::size_t i, const std::optional<NameMill::DiskFacts>& facts) {
            if (!facts) {
                unread[i] = true;
                return;
            }
            PreviewEntry& entry = entries[first + i];
            entry.isDirectory = facts->isDirectory;
            entry.created = facts->created;
            entry.modified = facts->modified;
        },
        listings);
    return unread;
}

// A named entry without facts must at least be there: a symbolic link whose target is missing is
// still an entry, as when a folder lists it.
void requireEntry(const std::string& location, std::string_view asGiven) {
    struct stat info;
    if (::lstat(location.c_str(), &info) == 0) return;
    if (errno == ENOENT || errno == ENOTDIR)
        throw UsageError(say("%1 does not exist", "%1 gibt es nicht", inQuotes(asGiven)));
    throw UsageError(say("%1 cannot be read: %2", "%1 lässt sich nicht lesen: %2", inQuotes(asGiven),
                         std::generic_category().message(errno)));
}

// Adds what the folder holds, as --folders asks.
void addFolderFiles(const std::string& folder, NameMill::FolderChoice choice, bool withDates,
                    std::vector<PreviewEntry>& entries, NameMill::FolderListings* listings) {
    const std::size_t first = entries.size();
    for (auto& path : NameMill::expandFolders({folder}, choice)) {
        if (!NameMill::isValidUtf8(path))
            throw UsageError(say("%1 is not valid UTF-8; tamsel-cli does not rename such names",
                                 "%1 ist kein gültiges UTF-8; tamsel-cli benennt solche Namen nicht um",
                                 inQuotes(path)));
        entries.emplace_back().path = std::move(path);
    }
    readFacts(entries, first, withDates, listings);
}

// Keeps the first entry of each location, in order. Locations are grouped in one hash table, so
// that a long list from standard input costs no allocation per entry.
void dropDuplicates(std::vector<PreviewEntry>& entries) {
    std::vector<std::string_view> locations;
    locations.reserve(entries.size());
    for (const auto& entry : entries) locations.push_back(entry.path);
    std::uint32_t locationCount = 0;
    const std::vector<std::uint32_t> groups = NameMill::keyGroups(
        locations, [](std::string_view location) { return NameMill::hashBytes(location, 0, false); },
        std::equal_to<std::string_view>(), locationCount);
    if (locationCount == entries.size()) return;
    // Groups are numbered in the order of their first entry.
    std::uint32_t firstOfNext = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (groups[i] != firstOfNext) continue;
        ++firstOfNext;
        if (kept != i) entries[kept] = std::move(entries[i]);  // a string moved onto itself is emptied
        ++kept;
    }
    entries.resize(kept);
}

std::vector<PreviewEntry> namedEntries(const std::vector<std::string_view>& given) {
    CurrentFolder currentFolder;
    std::vector<PreviewEntry> entries;
    entries.reserve(given.size());
    for (const auto path : given) {
        PreviewEntry& entry = entries.emplace_back();
        entry.path = locationOf(path, currentFolder, nullptr);
        entry.isDirectory = namedAsFolder(path);
    }
    return entries;
}

// Lists this long and shorter keep the listings that gave their facts for the checks that follow:
// one listing per folder instead of three. A million files' listings would be held through the
// preview, where memory peaks (some 75 MiB more): longer lists keep only the match keys, which
// the preview's check of taken names needs, and the renaming lists those folders again.
constexpr std::size_t maxItemsKeepingNames = 200'000;

void keepListingsFor(std::size_t itemCount, NameMill::FolderListings* listings) {
    if (listings && itemCount > maxItemsKeepingNames) listings->keepOnlyKeys();
}

// The entries hold their locations from the start and take the facts read for them: what the
// reading needs on the way is made after them and freed whole, and a million locations are never
// held twice. Only folders to expand make the list anew.
std::vector<PreviewEntry> entriesFromDisk(const std::vector<std::string_view>& given, const Arguments& arguments,
                                          const std::vector<NameMill::RenameStep>& steps,
                                          NameMill::FolderListings* listings) {
    CurrentFolder currentFolder;
    NameMill::StandardPaths standardPaths;
    std::vector<PreviewEntry> entries;
    entries.reserve(given.size());
    for (const auto path : given) entries.emplace_back().path = locationOf(path, currentFolder, &standardPaths);
    const bool withDates =
        std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step.needsFileDate(); });
    const std::vector<bool> unread = readFacts(entries, 0, withDates, listings);
    const bool expands =
        arguments.folders != NameMill::FolderChoice::folderItself &&
        std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return entry.isDirectory; });
    if (!expands) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (unread[i]) requireEntry(entries[i].path, given[i]);
        keepListingsFor(entries.size(), listings);
        return entries;
    }
    std::vector<PreviewEntry> withFolderFiles;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (unread[i]) requireEntry(entries[i].path, given[i]);
        if (entries[i].isDirectory)
            addFolderFiles(entries[i].path, arguments.folders, withDates, withFolderFiles, listings);
        else
            withFolderFiles.push_back(std::move(entries[i]));
    }
    keepListingsFor(withFolderFiles.size(), listings);
    return withFolderFiles;
}

// Every entry as given, duplicates included. The input and what was made of it on the way are
// freed on return, before the list is worked on further.
std::vector<PreviewEntry> givenEntries(const Arguments& arguments, std::istream& in,
                                       const std::vector<NameMill::RenameStep>& steps,
                                       NameMill::FolderListings* listings) {
    const std::string input = arguments.pathsFromStdin ? readStreamContent(in) : std::string();
    std::vector<std::string_view> given(arguments.paths.begin(), arguments.paths.end());
    appendPaths(input, arguments.nulSeparated ? '\0' : '\n', given);
    return arguments.isVirtual ? namedEntries(given) : entriesFromDisk(given, arguments, steps, listings);
}

}  // namespace

std::vector<PreviewEntry> gatherItems(const Arguments& arguments, std::istream& in,
                                      const std::vector<NameMill::RenameStep>& steps,
                                      NameMill::FolderListings* listings) {
    std::vector<PreviewEntry> entries = givenEntries(arguments, in, steps, listings);
    dropDuplicates(entries);
    if (arguments.isVirtual) return entries;

    if (std::any_of(steps.begin(), steps.end(), [](const auto& step) { return step.needsCaptureDate(); }))
        for (auto& entry : entries)
            if (!entry.isDirectory) entry.captured = NameMill::Renamer::captureDate(entry.path);
    return entries;
}
