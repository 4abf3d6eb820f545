#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NameMill/Journal.h"
#include "NameMill/PlannedMoves.h"

// The names and rules of the journal format, shared by its writer and its reader.
namespace NameMill {

inline constexpr std::string_view journalFormatName = "tamsel";
inline constexpr int journalFormatVersion = 1;

const char* actionName(JournalAction action);
const char* stateName(JournalState state);
std::optional<JournalAction> actionFrom(std::string_view name);
std::optional<JournalState> stateFrom(std::string_view name);

// The folder of a standard absolute path, as parent_path() gives it.
std::string_view folderOf(std::string_view path);

// Every move of a renaming or undo gives an entry a new name in the folder it is in.
bool staysInItsFolder(const RenameRecord& move);

// The text before the first move; what follows it does not depend on the state.
std::string journalHead(JournalAction action, JournalState state);

// Writes the journal's text to `fd` in pieces; throws std::system_error (errno, with `file`).
void writeJournal(int fd, JournalAction action, JournalState state, const PlannedMoves& moves,
                  const std::filesystem::path& file);

}  // namespace NameMill
