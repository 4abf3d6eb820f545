/*
 * Checks, reads and writes the file of --journal. Reading goes through load(), which has three
 * outcomes: an exception when the file cannot be read, an empty optional when its content is no
 * journal, and a journal otherwise. checkFree() and read() judge these differently: to the first
 * an unreadable file is no obstacle, to the second it is an error. A renaming calls checkFree()
 * and prepare() before its moves and writeRenaming() after them.
 */
#include "Journal.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "CliText.h"
#include "NameMill/FileDescriptor.h"
#include "UsageError.h"

using CliText::inQuotes;
using CliText::say;

namespace Journal {

namespace {

// The journal in the file, read as it goes; a blank file is one prepared but never filled, with
// nothing to undo. Throws std::system_error when the file cannot be read.
std::optional<NameMill::Journal> load(const std::filesystem::path& file) {
    const NameMill::FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input) throw std::system_error(errno, std::generic_category(), file.native());
    return NameMill::readJournal(input.get(), file,
                                 NameMill::Journal{NameMill::JournalAction::rename, NameMill::JournalState::done, {}});
}

UsageError damaged(const std::filesystem::path& file) {
    return UsageError(say("the journal %1 is damaged: it is not a journal of tamsel renamings",
                          "das Protokoll %1 ist beschädigt: es ist kein Protokoll von tamsel-Umbenennungen",
                          inQuotes(file.native())));
}

}  // namespace

void checkFree(const std::filesystem::path& file) {
    std::optional<NameMill::Journal> journal;
    try {
        journal = load(file);
    } catch (const std::system_error&) {
        // Missing is free; anything else unreadable is reported when the journal is prepared.
        return;
    }
    if (!journal) throw damaged(file);
    // Moves in any state but undone keep the file taken, so a journal still marked inProgress is
    // refused as well. The one that prepare() leaves has no moves and passes.
    if (journal->moves.empty() || journal->state == NameMill::JournalState::undone) return;
    throw UsageError(
        say("the journal %1 already holds a renaming; undo it first or choose another file",
            "das Protokoll %1 enthält schon eine Umbenennung; erst zurücknehmen oder eine andere Datei wählen",
            inQuotes(file.native())));
}

NameMill::Journal read(const std::filesystem::path& file) {
    std::optional<NameMill::Journal> journal;
    try {
        journal = load(file);
    } catch (const std::system_error& error) {
        // Unlike in checkFree(), a missing file is an error here, because there is nothing to take
        // back without it.
        throw UsageError(say("cannot read the journal %1: %2", "das Protokoll %1 lässt sich nicht lesen: %2",
                             inQuotes(file.native()), error.code().message()));
    }
    // A well-formed journal whose action is not rename gets the same message as a damaged one.
    if (!journal || journal->action != NameMill::JournalAction::rename) throw damaged(file);
    // States done and undone both pass, so the caller has to look at the state itself. A blank
    // file arrives as done with no moves.
    if (journal->state == NameMill::JournalState::inProgress)
        throw UsageError(
            say("the journal %1 is of a renaming that never finished; tamsel-cli recover turns such a "
                "renaming back",
                "das Protokoll %1 gehört zu einer Umbenennung, die nie fertig wurde; tamsel-cli recover "
                "nimmt so eine Umbenennung zurück",
                inQuotes(file.native())));
    // Moves the content out of the optional; returning *journal as it is would copy the whole list
    // of moves.
    return std::move(*journal);
}

std::string encode(NameMill::JournalState state, const std::vector<NameMill::RenameRecord>& moves) {
    return NameMill::encodeJournal(NameMill::JournalAction::rename, state, moves);
}

void prepare(const std::filesystem::path& file) {
    NameMill::writeJournalFile(file, NameMill::JournalAction::rename, NameMill::JournalState::done, {},
                               NameMill::JournalWrite::unsynced);
}

void write(const std::filesystem::path& file, NameMill::JournalState state,
           const std::vector<NameMill::RenameRecord>& moves) {
    NameMill::writeJournalFile(file, NameMill::JournalAction::rename, state, moves);
}

void writeRenaming(const std::filesystem::path& file, const std::vector<NameMill::RenameRecord>& moves,
                   const std::optional<NameMill::InFlightJournal>& planned) {
    // Both branches store the state done; a file left as inProgress would be refused by read().
    if (planned)
        planned->copyTo(file, NameMill::JournalState::done);
    else
        write(file, NameMill::JournalState::done, moves);
}

}  // namespace Journal
