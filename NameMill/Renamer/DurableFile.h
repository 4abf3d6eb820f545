#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace NameMill::Renamer {

// Each throws std::system_error with errno and the path concerned.
[[noreturn]] void throwErrno(const std::filesystem::path& path);
// A copy's source is shorter than it was said to be.
[[noreturn]] void throwShortSource(const std::filesystem::path& path);
void writeAll(int fd, std::string_view text, const std::filesystem::path& path);
// Appends `count` bytes of `from`, read from `offset` on, to `to`: copied within the kernel where
// the file systems allow, else through a bounded buffer.
void copyBytes(int from, off_t offset, std::size_t count, int to, const std::filesystem::path& path);
// Makes the folder's entries (a file created, renamed or removed in it) survive a crash.
void syncFolder(const std::filesystem::path& folder);

// Replaces `file` with what `write` writes to the descriptor of a temporary file beside it, which
// is then renamed over `file`. `durable` also syncs the file before and its folder after, so that
// after a crash `file` holds the old or the new text. No temporary file stays behind a failure.
void replaceFile(const std::filesystem::path& file, bool durable, const std::function<void(int fd)>& write);

}  // namespace NameMill::Renamer
