#pragma once

#include <dirent.h>

#include <filesystem>
#include <functional>

#include "NameMill/FileDescriptor.h"

namespace NameMill {

// Reads the next entry of an open folder as readdir() does: null at the end with errno untouched,
// null with errno set on an error. Tests inject readers that fail on purpose.
using ReadDirectory = std::function<const dirent*(DIR*)>;

// Owns an open folder listing and closes it exactly once; tells the end of the listing from an
// error, which readdir() reports only through errno.
class DirectoryStream {
public:
    explicit DirectoryStream(const std::filesystem::path& folder, ReadDirectory read = {});
    // Takes the descriptor over, also when the listing cannot be opened (it is closed then).
    explicit DirectoryStream(FileDescriptor folder, ReadDirectory read = {});
    DirectoryStream(DirectoryStream&& other) noexcept;
    DirectoryStream& operator=(DirectoryStream&& other) noexcept;
    DirectoryStream(const DirectoryStream&) = delete;
    DirectoryStream& operator=(const DirectoryStream&) = delete;
    ~DirectoryStream();

    // Whether the folder could be opened for listing.
    explicit operator bool() const noexcept { return stream_ != nullptr; }
    // The next entry, or null at the end of the listing or on an error, which failed() then tells.
    const dirent* next();
    bool failed() const noexcept { return failed_; }

private:
    DIR* stream_ = nullptr;
    ReadDirectory read_;
    bool failed_ = false;
};

}  // namespace NameMill
