#pragma once

#include <filesystem>
#include <string>

namespace NameMill {

// One planned rename: the entry at `source` gets the complete name `newName` in the same folder.
struct RenameOperation {
    std::filesystem::path source;
    std::string newName;

    std::filesystem::path destination() const { return source.parent_path() / newName; }
    bool operator==(const RenameOperation&) const = default;
};

}  // namespace NameMill
