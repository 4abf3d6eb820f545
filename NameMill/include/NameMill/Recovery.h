#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NameMill/Journal.h"
#include "NameMill/MoveProgress.h"
#include "NameMill/Renamer.h"

namespace NameMill {

// A journal in the state folder that no running renaming or undo holds: its process ended before
// the renaming or undo did.
struct InterruptedRenaming {
    std::filesystem::path file;
    JournalAction action = JournalAction::rename;
    std::size_t entryCount = 0;
    std::vector<std::filesystem::path> folders;  // where its entries lie, sorted
    bool damaged = false;                        // unreadable: nothing is known about it

    bool operator==(const InterruptedRenaming&) const = default;
};

// What recovering one interrupted renaming or undo did.
struct RecoveryReport {
    std::filesystem::path file;
    JournalAction action = JournalAction::rename;
    std::size_t entryCount = 0;
    // Entries that could not be put back, at the paths where they are now.
    std::vector<std::filesystem::path> unrestored;
    // Entries found nowhere the journal expects them, by the paths they were to get back.
    std::vector<std::filesystem::path> missing;
    // Why the journal itself could not be recovered or removed (it then stays in the state folder).
    std::optional<std::string> failure;

    bool complete() const { return unrestored.empty() && missing.empty() && !failure; }
};

// The interrupted renamings and undos waiting in `stateFolder`, oldest first. Never throws: a
// folder that cannot be read holds none.
std::vector<InterruptedRenaming> findInterrupted(const std::filesystem::path& stateFolder);

// Puts every entry of each interrupted renaming back under the name it had before (of an undo:
// the name the renaming gave it), never replacing anything: the journal's moves are turned back,
// last first, each only when the entry it records is found at its target. Each journal is then
// removed, whatever could not be restored being in the report; a damaged one stays. Safe to run
// from any thread, and again after it was interrupted itself. With `progress`, its total is set
// before the first move to the entries of every journal taken, and `done` counts the moves made;
// nothing stops a recovery, which stopped half way would be one more to recover.
std::vector<RecoveryReport> recoverAll(const std::filesystem::path& stateFolder, const Renamer::Mover& mover = {},
                                       MoveProgress* progress = nullptr);

}  // namespace NameMill
