/*
 * Keeps folders open so that lookups can use a bare name relative to a descriptor instead of the
 * whole path. The methods share descriptor(), which caches by folder text and remembers its last
 * answer; where a folder cannot be opened, AT_FDCWD and the full path take over.
 */
#include "OpenFolders.h"

#include <sys/stat.h>

#include "FolderListing.h"

namespace NameMill::Renamer {

int OpenFolders::descriptor(std::string_view folder) {
    // Consecutive moves mostly share a folder.
    if (!lastFolder_.empty() && folder == lastFolder_) return lastDescriptor_;
    auto found = open_.find(folder);
    if (found == open_.end()) {
        // Descriptors handed out earlier must not be kept across calls, as the table holding them
        // is emptied here.
        if (open_.size() >= maxOpen) open_.clear();
        std::string path(folder);
        FileDescriptor opened(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        // A failed open is stored too, so it is not retried for every move.
        found = open_.emplace(std::move(path), std::move(opened)).first;
    }
    lastFolder_ = found->first;
    lastDescriptor_ = found->second ? found->second.get() : AT_FDCWD;
    return lastDescriptor_;
}

OpenFolders::Place OpenFolders::of(const std::string& path) {
    const auto [folder, name] = folderAndName(path);
    if (folder.empty()) return {AT_FDCWD, path.c_str()};
    const int descriptor = this->descriptor(folder);
    // The name ends the path, so it ends where the path's text does.
    return {descriptor, descriptor == AT_FDCWD ? path.c_str() : path.c_str() + (path.size() - name.size())};
}

int OpenFolders::holding(const std::string& from, const std::string& to) {
    const std::string_view folder = folderAndName(from).first;
    if (folder.empty() || folderAndName(to).first != folder) return AT_FDCWD;
    return descriptor(folder);
}

bool OpenFolders::exists(const std::string& path) {
    const Place place = of(path);
    struct stat info;
    return ::fstatat(place.folder, place.name, &info, 0) == 0;
}

std::optional<FileIdentity> OpenFolders::identity(const std::string& path) {
    const Place place = of(path);
    struct stat info;
    // Identifies a link itself, while exists() follows it: a dangling link has an identity but
    // does not exist.
    if (::fstatat(place.folder, place.name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace NameMill::Renamer
