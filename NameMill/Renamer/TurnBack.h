#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "NameMill/RenameRecord.h"

namespace NameMill::Renamer {

// An entry that stayed away from its old name: the record whose move back failed, and where the
// entry is now if the later failures are all that moved it on.
struct LeftBehind {
    std::size_t record;
    std::filesystem::path location;
};

// Turns the records back, last first, each with `moveBack` (which returns why it failed, or none);
// a failure does not stop the walk. Returns, in record order, each entry that stayed behind, once:
// at the `to` of its last failed record, carried along by any failed folder above it.
std::vector<LeftBehind> turnBack(std::span<const RenameRecord> records,
                                 const std::function<std::optional<std::string>(const RenameRecord&)>& moveBack);

}  // namespace NameMill::Renamer
