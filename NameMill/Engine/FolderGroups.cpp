/*
 * Numbers folder paths in two passes, byte-equal strings first and then their NFC forms, and maps
 * each item through both numberings to its final group.
 */
#include "FolderGroups.h"

#include <string>
#include <unordered_map>

#include "NameMill/KeyGroups.h"
#include "UnicodeText.h"

namespace NameMill {

FolderGroups groupFolders(const std::vector<std::string_view>& folders) {
    // First by exact bytes, which is cheap; then the few distinct strings by their normal form.
    std::uint32_t distinctCount = 0;
    const std::vector<std::uint32_t> distinct = keyGroups(
        folders, [](std::string_view folder) { return hashBytes(folder, 0, false); },
        [](std::string_view a, std::string_view b) { return a == b; }, distinctCount);
    std::vector<std::uint32_t> groupOfDistinct(distinctCount);
    std::unordered_map<std::string, std::uint32_t> groupOfCanonical;
    // Relies on keyGroups numbering groups by first appearance: an item whose number equals `seen`
    // is the first of its group.
    for (std::size_t i = 0, seen = 0; i < folders.size() && seen < distinctCount; ++i) {
        if (distinct[i] != seen) continue;
        groupOfDistinct[seen++] =
            groupOfCanonical.try_emplace(Unicode::nfc(folders[i]), static_cast<std::uint32_t>(groupOfCanonical.size()))
                .first->second;
    }
    FolderGroups groups;
    groups.ofItem.reserve(folders.size());
    // With `distinct` 0, 1, 0, 2 and strings 0 and 2 canonically equal, `groupOfDistinct` is 0, 1,
    // 0, so the items get 0, 1, 0, 0.
    for (const std::uint32_t group : distinct) groups.ofItem.push_back(groupOfDistinct[group]);
    groups.count = groupOfCanonical.size();
    return groups;
}

}  // namespace NameMill
