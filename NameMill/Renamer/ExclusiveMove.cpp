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

int renameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 1U));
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
// existed when the move began. lstat, so that even a dangling symlink at the target counts.
void checkThenRename(const char* from, const char* to) {
    struct stat info;
    if (::lstat(to, &info) == 0) throwErrno(EEXIST);
    if (errno != ENOENT) throwErrno(errno);
    if (::rename(from, to) != 0) throwErrno(errno);
}

// link() never replaces, so the new name is claimed atomically; the old one is dropped afterwards.
void moveWithoutExclusiveRename(const char* from, const char* to) {
    if (::link(from, to) != 0) {
        const int code = errno;
        if (!lacksHardLinks(code)) throwErrno(code);
        checkThenRename(from, to);
        return;
    }
    if (::unlink(from) != 0) {
        const int code = errno;
        ::unlink(to);
        throwErrno(code);
    }
}

}  // namespace

void exclusiveMove(const std::string& from, const std::string& to) {
    // A path with an embedded NUL has no file-system representation.
    if (from.find('\0') != std::string::npos || to.find('\0') != std::string::npos) throwErrno(EINVAL);
    if (renameNoReplace(from.c_str(), to.c_str()) == 0) return;
    const int code = errno;
    if (!lacksExclusiveRename(code)) throwErrno(code);
    moveWithoutExclusiveRename(from.c_str(), to.c_str());
}

}  // namespace NameMill::Renamer
