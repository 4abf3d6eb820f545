#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NameMill/InFlightJournal.h"
#include "NameMill/Journal.h"

// The file of `--journal FILE`: the moves of one renaming in the journal format that every
// renaming uses, state "done" while they can be undone and "undone" once they were.
namespace Journal {

// Throws UsageError unless the file is free: missing, empty, or a journal with nothing left to
// undo. Writing over any other file would lose the way back from an earlier renaming, or a file
// that is no journal at all.
void checkFree(const std::filesystem::path& file);

// The journal in the file, or UsageError when it cannot be read or is damaged (undoing part of a
// damaged journal could move the wrong entries). An empty file is a journal with no moves.
NameMill::Journal read(const std::filesystem::path& file);

// Leaves a journal with nothing to undo in the file, proving before anything moves that it can be
// written there; not synced, since the journal that counts is written durably once the renaming
// is done. Throws std::system_error.
void prepare(const std::filesystem::path& file);

// Replaces the file durably; throws std::system_error.
void write(const std::filesystem::path& file, NameMill::JournalState state,
           const std::vector<NameMill::RenameRecord>& moves);

// The same for the moves of a finished renaming, copied from its write-ahead journal where there is
// one: it planned exactly these moves, so they need not be encoded a second time.
void writeRenaming(const std::filesystem::path& file, const std::vector<NameMill::RenameRecord>& moves,
                   const std::optional<NameMill::InFlightJournal>& planned);

// The text write() would write, for the error stream when the file cannot be written.
std::string encode(NameMill::JournalState state, const std::vector<NameMill::RenameRecord>& moves);

}  // namespace Journal
