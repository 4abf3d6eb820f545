#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "NameMill/DirectoryStream.h"

// A folder reader that lists with readdir() but fails with EIO on the listing of `folder` once it
// has read `entries` of its entries ("." and ".." count). Other folders are listed as usual.
inline NameMill::ReadDirectory failingListing(const std::filesystem::path& folder, std::size_t entries) {
    struct stat target {};
    ::stat(folder.c_str(), &target);
    auto left = std::make_shared<std::size_t>(entries);
    return [target, left](DIR* stream) -> const dirent* {
        struct stat listed {};
        const bool failing =
            ::fstat(::dirfd(stream), &listed) == 0 && listed.st_dev == target.st_dev && listed.st_ino == target.st_ino;
        if (failing && *left == 0) {
            errno = EIO;
            return nullptr;
        }
        if (failing) --*left;
        return ::readdir(stream);
    };
}
