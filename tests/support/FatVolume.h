#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "TempDir.h"

// A FAT image mounted through FUSE (fusefat): letter case is ignored, the kernel refuses
// RENAME_NOREPLACE for it with EINVAL, and hard links do not exist. `use_ino` makes the inode
// the first cluster, so different spellings of one name give one identity (for files that are
// not empty). Without the zero timeouts the kernel would keep answering for a spelling it looked
// up a moment ago after the entry has moved away. Unmounted when the value goes away.
class FatVolume {
public:
    FatVolume();
    ~FatVolume();
    FatVolume(const FatVolume&) = delete;
    FatVolume& operator=(const FatVolume&) = delete;

    // Why the volume could not be mounted (a missing tool, no /dev/fuse); empty when it is mounted.
    const std::string& unavailable() const { return unavailable_; }
    const std::filesystem::path& root() const { return mount_; }
    std::filesystem::path file(const std::string& name, const std::string& content) const;
    // The names exactly as the volume lists them.
    std::set<std::string> listed(const std::filesystem::path& folder) const;
    // Removes everything on the volume.
    void clear() const;

private:
    TempDir dir_;
    std::filesystem::path mount_;
    std::string unavailable_;
    bool mounted_ = false;
};
