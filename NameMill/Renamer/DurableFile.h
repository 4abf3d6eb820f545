#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace NameMill::Renamer {

// Each throws std::system_error with errno and the path concerned.
[[noreturn]] void throwErrno(const std::filesystem::path& path);
void writeAll(int fd, std::string_view text, const std::filesystem::path& path);
// Makes the folder's entries (a file created, renamed or removed in it) survive a crash.
void syncFolder(const std::filesystem::path& folder);

}  // namespace NameMill::Renamer
