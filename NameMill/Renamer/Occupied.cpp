#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "EntryProbe.h"
#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

namespace {

// Whether the entry at `destination` is one of the items being renamed, and so moves away or is
// the item itself: an item's own location, or an item found under another spelling of its name on
// a volume that ignores case. A hard link of an item has the item's identity but is an entry of
// its own, listed under exactly the name asked for, and stays where it is.
bool heldByAnItem(const std::string& destination, std::string_view newName,
                  const std::vector<std::string_view>& sources,
                  const std::vector<std::pair<FileIdentity, std::size_t>>& identities) {
    const auto holder = identifier(destination);
    if (!holder) return false;
    const auto [begin, end] = std::equal_range(identities.begin(), identities.end(), std::pair{*holder, std::size_t{0}},
                                               [](const auto& a, const auto& b) { return a.first < b.first; });
    if (begin == end) return false;
    if (std::any_of(begin, end, [&](const auto& item) { return sources[item.second] == destination; })) return true;
    return !isListed(std::filesystem::path(destination).parent_path().native(), newName);
}

}  // namespace

std::set<std::size_t> occupied(const std::vector<RenameOperation>& operations) {
    std::vector<std::string_view> sources;
    std::vector<std::string_view> newNames;
    sources.reserve(operations.size());
    newNames.reserve(operations.size());
    for (const auto& operation : operations) {
        sources.push_back(operation.source);
        newNames.push_back(operation.newName);
    }
    return occupied(sources, newNames);
}

std::set<std::size_t> occupied(const std::vector<std::string_view>& sources,
                               const std::vector<std::string_view>& newNames, FolderListings* listings) {
    FolderListings ownListings;
    const std::vector<char> exists = destinationsExist(sources, newNames, listings ? *listings : ownListings);

    // Read only when some target exists, then once for the whole call: each source's identity and
    // position, in identity order.
    std::vector<std::pair<FileIdentity, std::size_t>> identities;
    bool sourcesRead = false;
    std::set<std::size_t> taken;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        if (!exists[k]) continue;
        if (!sourcesRead) {
            for (std::size_t j = 0; j < sources.size(); ++j)
                if (const auto identity = identifier(std::string(sources[j]))) identities.emplace_back(*identity, j);
            std::sort(identities.begin(), identities.end());
            sourcesRead = true;
        }
        const std::string destination = destinationText(sources[k], newNames[k]);
        if (!heldByAnItem(destination, newNames[k], sources, identities)) taken.insert(k);
    }
    return taken;
}

}  // namespace NameMill::Renamer
