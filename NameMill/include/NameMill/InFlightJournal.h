#pragma once

#include <filesystem>
#include <vector>

#include "NameMill/FileDescriptor.h"
#include "NameMill/Journal.h"
#include "NameMill/PlannedMoves.h"

namespace NameMill {

// Where the journals of running renamings and undos are kept: "tamsel" in $XDG_STATE_HOME when that
// is an absolute path, else in ~/.local/state.
std::filesystem::path defaultStateFolder();

// The write-ahead journal of one renaming or undo while it runs. Before the first move its moves
// are written to a new file in the state folder (created with mode 0700), and the file and the
// folder are synced; the file stays locked by this process until it ends, so no recovery takes a
// running renaming for an interrupted one. The cost is three syncs per renaming, none per move.
class InFlightJournal {
public:
    // Throws std::system_error (errno, with the path) when the journal cannot be made durable.
    InFlightJournal(const std::filesystem::path& stateFolder, JournalAction action, const PlannedMoves& moves);
    // Without end() the file stays: whatever stopped this process before the end left the renaming
    // interrupted, and a recovery finds it once the lock is gone.
    ~InFlightJournal();
    InFlightJournal(const InFlightJournal&) = delete;
    InFlightJournal& operator=(const InFlightJournal&) = delete;

    // The renaming or undo has ended, carried out or rolled back: the journal is removed durably.
    // Throws std::system_error.
    void end();

    // Replaces `file` durably, like writeJournalFile(), with a journal in `state` of the moves
    // written here, copied from this journal's file rather than encoded again: a finished
    // renaming's journal holds exactly the moves it planned. Only before end(). Throws
    // std::system_error (errno, with the path).
    void copyTo(const std::filesystem::path& file, JournalState state) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    JournalAction action_;
    FileDescriptor lock_;  // open, and so locked, until the end
};

}  // namespace NameMill
