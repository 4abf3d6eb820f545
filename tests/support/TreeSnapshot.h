#pragma once

#include <filesystem>
#include <map>
#include <string>

// Everything under a folder, by relative path: "file:" + content, "folder", or "link:" + target.
// Comparing two snapshots shows whether a failed renaming left the disk exactly as it was.
using TreeSnapshot = std::map<std::string, std::string>;

TreeSnapshot snapshot(const std::filesystem::path& root);
