#include "Occupied.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "EntryProbe.h"
#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

std::set<std::size_t> occupied(const std::vector<RenameOperation>& operations) {
    std::vector<std::string_view> sources;
    std::vector<std::string_view> newNames;
    sources.reserve(operations.size());
    newNames.reserve(operations.size());
    for (const auto& operation : operations) {
        sources.push_back(operation.source.native());
        newNames.push_back(operation.newName);
    }
    return occupied(sources, newNames);
}

std::set<std::size_t> occupied(const std::vector<std::string_view>& sources,
                               const std::vector<std::string_view>& newNames) {
    const std::vector<char> exists = destinationsExist(sources, newNames);

    // Read only when some target exists, then once for the whole call.
    std::vector<FileIdentity> identities;
    bool sourcesRead = false;
    std::set<std::size_t> taken;
    for (std::size_t k = 0; k < sources.size(); ++k) {
        if (!exists[k]) continue;
        if (!sourcesRead) {
            for (const auto source : sources)
                if (const auto identity = identifier(std::filesystem::path(source))) identities.push_back(*identity);
            std::sort(identities.begin(), identities.end());
            sourcesRead = true;
        }
        // The entry there may be one of the items being renamed: the item itself when only the
        // letter case changes on a volume that ignores case, or another item that moves away.
        const auto holder = identifier(destinationText(sources[k], newNames[k]));
        if (!holder || !std::binary_search(identities.begin(), identities.end(), *holder)) taken.insert(k);
    }
    return taken;
}

}  // namespace NameMill::Renamer
