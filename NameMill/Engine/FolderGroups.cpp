#include "FolderGroups.h"

#include <string>
#include <unordered_map>

#include "UnicodeText.h"

namespace NameMill {

FolderGroups groupFolders(const std::vector<std::string_view>& folders) {
    std::unordered_map<std::string_view, std::size_t> groupOfFolder;
    std::unordered_map<std::string, std::size_t> groupOfCanonical;
    FolderGroups groups;
    groups.ofItem.reserve(folders.size());
    for (const std::string_view folder : folders) {
        auto [known, added] = groupOfFolder.try_emplace(folder, 0);
        if (added) {
            const auto [group, _] = groupOfCanonical.try_emplace(Unicode::nfc(folder), groupOfCanonical.size());
            known->second = group->second;
        }
        groups.ofItem.push_back(known->second);
    }
    groups.count = groupOfCanonical.size();
    return groups;
}

}  // namespace NameMill
