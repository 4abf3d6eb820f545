#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

// Runs one move and turns its failure into the text an error shows (strerror text for system
// errors), so the transaction and the undo can stop or go on as their rules say.
std::optional<std::string> attemptMove(const Mover& mover, const std::filesystem::path& from,
                                       const std::filesystem::path& to);

}  // namespace NameMill::Renamer
