#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace NameMill {

// Folder paths grouped under canonical equivalence (letter case counts): per-folder numbering and
// the duplicate check both count within these groups.
struct FolderGroups {
    std::vector<std::uint32_t> ofItem;  // the group of each item, numbered from 0
    std::size_t count = 0;
};

// Each distinct folder string is normalised only once.
FolderGroups groupFolders(const std::vector<std::string_view>& folders);

}  // namespace NameMill
