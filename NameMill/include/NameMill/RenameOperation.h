#pragma once

#include <string>

namespace NameMill {

// One planned rename: the entry at `source` (a standard absolute path, as text) gets the complete
// name `newName` in the same folder. Text, not path objects: a list holds one of these per item.
struct RenameOperation {
    std::string source;
    std::string newName;

    bool operator==(const RenameOperation&) const = default;
};

}  // namespace NameMill
