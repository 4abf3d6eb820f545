#include <algorithm>

#include "EntryProbe.h"
#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

std::set<std::size_t> occupied(const std::vector<RenameOperation>& operations) {
    std::vector<std::string> destinations;
    destinations.reserve(operations.size());
    for (const auto& operation : operations) destinations.push_back(destinationText(operation));
    const std::vector<char> exists = entriesExist(destinations);

    // Read only when some target exists, then once for the whole call.
    std::vector<FileIdentity> sources;
    bool sourcesRead = false;
    std::set<std::size_t> taken;
    for (std::size_t k = 0; k < operations.size(); ++k) {
        if (!exists[k]) continue;
        if (!sourcesRead) {
            for (const auto& operation : operations)
                if (const auto identity = identifier(operation.source)) sources.push_back(*identity);
            std::sort(sources.begin(), sources.end());
            sourcesRead = true;
        }
        // The entry there may be one of the items being renamed: the item itself when only the
        // letter case changes on a volume that ignores case, or another item that moves away.
        const auto holder = identifier(destinations[k]);
        if (!holder || !std::binary_search(sources.begin(), sources.end(), *holder)) taken.insert(k);
    }
    return taken;
}

}  // namespace NameMill::Renamer
