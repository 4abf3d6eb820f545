#pragma once

#include <filesystem>
#include <vector>

#include "NameMill/RenameRecord.h"

// The journal of a renaming: the moves it performed, as a JSON array of {"from","to"} records, one
// per line, so that `undo --journal` can turn them back later.
namespace Journal {

// Throws UsageError when the file already holds a journal: writing over it would lose the way back
// from an earlier renaming. A missing or empty file is free.
void checkFree(const std::filesystem::path& file);

// All records (none for an empty file), or UsageError when the file cannot be read or any record is damaged (undoing
// part of a damaged journal could move the wrong entries).
std::vector<NameMill::RenameRecord> read(const std::filesystem::path& file);

// Replaces the file atomically; throws std::system_error.
void write(const std::filesystem::path& file, const std::vector<NameMill::RenameRecord>& records);

// The text written by write().
std::string encode(const std::vector<NameMill::RenameRecord>& records);

}  // namespace Journal
