#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NameMill/RenameRecord.h"

namespace NameMill {

// What a journal's moves carry out.
enum class JournalAction { rename, undo };

// How far they got: `inProgress` while they run (a journal found in this state after its process
// ended belongs to an interrupted renaming or undo), `done` when all were made, `undone` when an
// undo turned them back.
enum class JournalState { inProgress, done, undone };

// One journal format for every renaming and undo, in the window and on the command line: the moves
// in the order they are made, each with the identity of the entry it moves. Encoded as one JSON
// object, one move per line:
//   {"journal":"tamsel","version":1,"action":"rename","state":"inProgress","moves":[
//   {"device":2049,"from":"/photos/a.jpg","inode":1234,"to":"/photos/b.jpg"},
//   …]}
struct Journal {
    JournalAction action = JournalAction::rename;
    JournalState state = JournalState::inProgress;
    std::vector<RenameRecord> moves;

    bool operator==(const Journal&) const = default;
};

std::string encodeJournal(const Journal& journal);
// The same for moves held elsewhere, without copying them into a Journal.
std::string encodeJournal(JournalAction action, JournalState state, const std::vector<RenameRecord>& moves);

// None when the text is not a journal of this format, when any move lacks its identity, or when a
// move would leave its folder (no renaming ever does: such a journal was edited by hand).
std::optional<Journal> decodeJournal(std::string_view text);
// The same, read from `fd` as it goes, never holding the whole text; a file of nothing but white
// space gives `whenBlank`. Throws std::system_error (errno, with `file`) when it cannot be read.
std::optional<Journal> readJournal(int fd, const std::filesystem::path& file,
                                   const std::optional<Journal>& whenBlank = std::nullopt);

// The number of distinct entries the moves concern, and the folders they lie in, sorted.
std::size_t entryCount(const Journal& journal);
std::vector<std::filesystem::path> foldersOf(const Journal& journal);

// How far a journal file is written: `durable` also syncs the file and its folder, so that after a
// crash the file holds the old or the new journal; `unsynced` leaves that to the system, for a
// journal that only proves the file can be written (after a crash it may be found blank).
enum class JournalWrite { durable, unsynced };

// Replaces `file`: the text goes to a temporary file beside it, which is renamed over `file`.
// Throws std::system_error (errno, with the path) on failure; no temporary file stays behind.
void writeJournalFile(const std::filesystem::path& file, const Journal& journal);
void writeJournalFile(const std::filesystem::path& file, JournalAction action, JournalState state,
                      const std::vector<RenameRecord>& moves, JournalWrite how = JournalWrite::durable);

}  // namespace NameMill
