#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "NameMill/Renamer.h"

namespace NameMill::Renamer {

namespace {

[[noreturn]] void throwErrno(int code) {
    throw std::system_error(code, std::generic_category());
}

int renameNoReplace(int folder, const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(folder, from, folder, to, RENAME_NOREPLACE);
#else
    return static_cast<int>(::syscall(SYS_renameat2, folder, from, folder, to, 1U));
#endif
}

bool lacksExclusiveRename(int code) {
    return code == EINVAL || code == ENOSYS || code == ENOTSUP || code == EOPNOTSUPP;
}

// link() fails like this where the file system or the entry (a directory) has no hard links.
bool lacksHardLinks(int code) {
    return code == EPERM || code == ENOTSUP || code == EOPNOTSUPP || code == ENOSYS || code == EMLINK;
}

// The last resort: a window between the check and the rename remains, but nothing is replaced that
// existed when the move began. Not following a final symlink, so that even a dangling one counts.
void checkThenRename(int folder, const char* from, const char* to) {
    struct stat info;
    if (::fstatat(folder, to, &info, AT_SYMLINK_NOFOLLOW) == 0) throwErrno(EEXIST);
    if (errno != ENOENT) throwErrno(errno);
    if (::renameat(folder, from, folder, to) != 0) throwErrno(errno);
}

// link() never replaces, so the new name is claimed atomically; the old one is dropped afterwards.
void moveWithoutExclusiveRename(int folder, const char* from, const char* to) {
    if (::linkat(folder, from, folder, to, 0) != 0) {
        const int code = errno;
        if (!lacksHardLinks(code)) throwErrno(code);
        checkThenRename(folder, from, to);
        return;
    }
    if (::unlinkat(folder, from, 0) != 0) {
        const int code = errno;
        ::unlinkat(folder, to, 0);
        throwErrno(code);
    }
}

// `from` and `to` are relative to `folder` (AT_FDCWD: paths as they are).
void moveExclusively(int folder, const char* from, const char* to) {
    if (renameNoReplace(folder, from, to) == 0) return;
    const int code = errno;
    if (!lacksExclusiveRename(code)) throwErrno(code);
    moveWithoutExclusiveRename(folder, from, to);
}

bool hasNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

// The entry's name inside its folder, terminated like the path.
const char* nameIn(const std::string& path) {
    return path.c_str() + path.rfind('/') + 1;
}

}  // namespace

void exclusiveMove(const std::string& from, const std::string& to) {
    // A path with an embedded NUL has no file-system representation.
    if (hasNul(from) || hasNul(to)) throwErrno(EINVAL);
    moveExclusively(AT_FDCWD, from.c_str(), to.c_str());
}

void Mover::operator()(const std::string& from, const std::string& to, int folder) const {
    if (byPath_) return byPath_(from, to);
    if (folder == AT_FDCWD) return exclusiveMove(from, to);
    if (hasNul(from) || hasNul(to)) throwErrno(EINVAL);
    moveExclusively(folder, nameIn(from), nameIn(to));
}

}  // namespace NameMill::Renamer
