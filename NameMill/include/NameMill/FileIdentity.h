#pragma once

#include <sys/types.h>

#include <compare>

namespace NameMill {

// What makes two paths the same entry: device and inode, read fresh with lstat on every call.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

}  // namespace NameMill
