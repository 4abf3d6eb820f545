#pragma once

#include <optional>
#include <string>

#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

// The reason of a renaming or undo that stopped because its MoveProgress asked it to; the same
// in both languages of the interface, like the engine's other reasons.
inline constexpr const char* stoppedByUser = "vom Benutzer angehalten / stopped by the user";
// Why a move was not made: another entry holds the destination.
inline constexpr const char* alreadyExists = "ist schon vorhanden / already exists";

// Runs one move and turns its failure into the text an error shows (strerror text for system
// errors), so the transaction and the undo can stop or go on as their rules say. `folder` as the
// mover takes it.
std::optional<std::string> attemptMove(const Mover& mover, const std::string& from, const std::string& to,
                                       int folder = AT_FDCWD);

}  // namespace NameMill::Renamer
