#pragma once

namespace NameMill::Renamer {

// The names of files in the state folder: journals of running or interrupted renamings, and
// journals still being written (never moved by, so recovery removes them once no one holds them).
inline constexpr const char* journalSuffix = ".journal";
inline constexpr const char* unfinishedSuffix = ".writing";

}  // namespace NameMill::Renamer
