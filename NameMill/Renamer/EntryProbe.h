#pragma once

#include <filesystem>
#include <vector>

namespace NameMill::Renamer {

// For each path, whether entryExists() would find an entry there right now, answered with far
// fewer system calls when many paths share a folder: the folder is listed once and only the
// paths whose name resembles a listed name (letter case and Unicode form ignored) are tested.
std::vector<char> entriesExist(const std::vector<std::filesystem::path>& paths);

}  // namespace NameMill::Renamer
