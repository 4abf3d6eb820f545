/*
 * Builds the JSON text of a journal from its moves and sends it to a string, a descriptor or a
 * replaced file. The text comes from encodeInPieces: the head, then one move per line, then the
 * closing brackets. The lookups from name to action or state and the folder check serve the
 * reader, where they help decide which journals are accepted.
 */
#include "NameMill/Journal.h"

#include <algorithm>
#include <set>

#include "DurableFile.h"
#include "JournalFormat.h"
#include "NameMill/StandardPath.h"

namespace NameMill {

const char* actionName(JournalAction action) {
    switch (action) {
        case JournalAction::rename:
            return "rename";
        case JournalAction::undo:
            return "undo";
    }
    return "rename";
}

const char* stateName(JournalState state) {
    switch (state) {
        case JournalState::inProgress:
            return "inProgress";
        case JournalState::done:
            return "done";
        case JournalState::undone:
            return "undone";
    }
    return "inProgress";
}

// Searches through actionName, so each spelling is kept in one place; a new action must also join
// this list, or its journals could not be read back.
std::optional<JournalAction> actionFrom(std::string_view name) {
    for (const auto action : {JournalAction::rename, JournalAction::undo})
        if (name == actionName(action)) return action;
    return std::nullopt;
}

std::optional<JournalState> stateFrom(std::string_view name) {
    for (const auto state : {JournalState::inProgress, JournalState::done, JournalState::undone})
        if (name == stateName(state)) return state;
    return std::nullopt;
}

std::string_view folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    // For "/a/b" the slash is at 2 and "/a" remains; for "/a" it is at 0, and keeping one
    // character gives "/" rather than nothing. The result points into the caller's text.
    return path.substr(0, slash == 0 ? 1 : slash);
}

bool staysInItsFolder(const RenameRecord& move) {
    const std::string from = lexicalStandardPath(move.from);
    const std::string to = lexicalStandardPath(move.to);
    // The root has to be ruled out by name: folderOf gives "/" for both "/" and "/a", so they
    // would pass as neighbours.
    return from != to && from != "/" && to != "/" && folderOf(from) == folderOf(to);
}

std::string journalHead(JournalAction action, JournalState state) {
    std::string head = R"({"journal":")";
    head += journalFormatName;
    head += R"(","version":)" + std::to_string(journalFormatVersion) + R"(,"action":")" + actionName(action) +
            R"(","state":")" + stateName(state) + R"(","moves":[)";
    return head;
}

namespace {

// The text in pieces of at least `pieceSize` bytes (the last one shorter), each handed to `take`
// in `piece` and then cleared.
template <typename Take>
void encodeInPieces(JournalAction action, JournalState state, const PlannedMoves& moves, std::string& piece,
                    std::size_t pieceSize, const Take& take) {
    piece += journalHead(action, state);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // The comma goes before each move but the first, so none trails the last one.
        piece += i == 0 ? "\n" : ",\n";
        const PlannedMoves::Move move = moves[i];
        appendJson(piece, move.from, move.to, move.identity);
        // Tested only after a whole move, so a piece may overshoot pieceSize but never splits a
        // move.
        if (piece.size() >= pieceSize) {
            take(piece);
            piece.clear();
        }
    }
    piece += "]}\n";
    take(piece);
}

}  // namespace

std::string encodeJournal(const Journal& journal) {
    return encodeJournal(journal.action, journal.state, journal.moves);
}

std::string encodeJournal(JournalAction action, JournalState state, const std::vector<RenameRecord>& moves) {
    std::string text;
    // Paths plus the members around them; one allocation instead of a doubling series.
    std::size_t size = 128;
    for (const auto& move : moves) size += move.from.size() + move.to.size() + 96;
    text.reserve(size);
    encodeInPieces(action, state, moves, text, size, [](const std::string&) {});
    return text;
}

void writeJournal(int fd, JournalAction action, JournalState state, const PlannedMoves& moves,
                  const std::filesystem::path& file) {
    // A journal of a million moves is written without ever holding all of its text.
    constexpr std::size_t pieceSize = 1 << 20;
    std::string piece;
    // The extra 8192 bytes take the end of the move that crosses the limit; a longer one merely
    // makes the string grow.
    piece.reserve(pieceSize + 8192);
    encodeInPieces(action, state, moves, piece, pieceSize,
                   [&](const std::string& text) { Renamer::writeAll(fd, text, file); });
}

std::size_t entryCount(const Journal& journal) {
    // A sorted list, not a tree: a million moves cost 16 bytes each, not a node each.
    std::vector<FileIdentity> entries;
    entries.reserve(journal.moves.size());
    for (const auto& move : journal.moves)
        if (move.identity) entries.push_back(*move.identity);
    std::sort(entries.begin(), entries.end());
    // unique drops only adjacent repeats, hence the sort: A, B, A becomes A, A, B and counts 2.
    // Moves without an identity are not counted.
    return static_cast<std::size_t>(std::unique(entries.begin(), entries.end()) - entries.begin());
}

std::vector<std::filesystem::path> foldersOf(const Journal& journal) {
    std::set<std::string> folders;
    // The set needs strings of its own, since folderOf returns only a view into the path it is
    // given.
    for (const auto& move : journal.moves) folders.emplace(folderOf(lexicalStandardPath(move.from)));
    return {folders.begin(), folders.end()};
}

void writeJournalFile(const std::filesystem::path& file, const Journal& journal) {
    writeJournalFile(file, journal.action, journal.state, journal.moves);
}

void writeJournalFile(const std::filesystem::path& file, JournalAction action, JournalState state,
                      const std::vector<RenameRecord>& moves, JournalWrite how) {
    Renamer::replaceFile(file, how == JournalWrite::durable,
                         [&](int fd) { writeJournal(fd, action, state, moves, file); });
}

}  // namespace NameMill
