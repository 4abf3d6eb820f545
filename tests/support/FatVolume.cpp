/*
 * Builds a 16 MB FAT image in a temporary folder and mounts it through shell commands, turning the
 * first obstacle into a message instead of a test failure. The constructor keeps that message and
 * derives the mounted flag from it, so a test must look at unavailable() before it uses the
 * volume. The destructor has to unmount before the TempDir member goes, because that removes the
 * folder holding the mount point.
 */
#include "FatVolume.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The braces make the redirection cover the whole && chain, not just its last command.
bool run(const std::string& command) {
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string whyNotMountable(const fs::path& image, const fs::path& mount) {
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) return "/dev/fuse is not available, so no case-insensitive volume can be mounted";
    ::close(fuse);
    if (!run("command -v fusefat && command -v fusermount && PATH=$PATH:/sbin:/usr/sbin command -v mkfs.vfat"))
        return "fusefat, fusermount or mkfs.vfat is missing (scripts/install-deps installs them)";
    if (!run("truncate -s 16M " + quoted(image) + " && PATH=$PATH:/sbin:/usr/sbin mkfs.vfat " + quoted(image)))
        return "could not make a FAT image";
    if (!run("fusefat -o rw+,use_ino,entry_timeout=0,negative_timeout=0,attr_timeout=0 " + quoted(image) + " " +
             quoted(mount)))
        return "mounting the FAT image with fusefat failed";
    return {};
}

}  // namespace

FatVolume::FatVolume() : mount_(dir_.folder("mnt")) {
    unavailable_ = whyNotMountable(dir_.path() / "volume.img", mount_);
    mounted_ = unavailable_.empty();
}

FatVolume::~FatVolume() {
    // Unmounting fails while something still uses the volume, so it is retried up to 50 times, 100
    // ms apart: about five seconds. A volume that was not mounted skips the loop.
    for (int attempt = 0; mounted_ && attempt < 50; ++attempt) {
        if (run("fusermount -u " + quoted(mount_)))
            mounted_ = false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(mounted_) << "could not unmount " << mount_;
}

fs::path FatVolume::file(const std::string& name, const std::string& content) const {
    std::ofstream(mount_ / name, std::ios::binary) << content;
    return mount_ / name;
}

std::set<std::string> FatVolume::listed(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

void FatVolume::clear() const {
    for (const auto& entry : fs::directory_iterator(mount_)) fs::remove_all(entry.path());
}
