#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

// The whole content of a file; throws std::system_error (errno) when it cannot be read.
std::string readFileContent(const std::filesystem::path& file);

// Everything left on a stream.
std::string readStreamContent(std::istream& in);

// Replaces `file` as one step: the content goes to a temporary file in the same folder, is synced,
// and is then renamed over `file`, so a reader sees the old or the new content, never a mix.
// Throws std::system_error (errno); the temporary file never stays behind.
void writeFileAtomically(const std::filesystem::path& file, std::string_view content);
