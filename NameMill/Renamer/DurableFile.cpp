/*
 * Writes, copies and replaces files through raw descriptors, reporting failures as
 * std::system_error with a path. replaceFile() lets a callback fill a temporary file, then renames
 * it over the target. copyBytes() copies a range inside the kernel and hands what remains to a
 * buffered loop once the kernel refuses. Output goes to the descriptor's current position, so
 * successive calls on one descriptor append.
 */
#include "DurableFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "NameMill/FileDescriptor.h"

namespace NameMill::Renamer {

namespace {

// copy_file_range() refuses like this between file systems, or where one of them cannot copy.
bool kernelCannotCopy(int code) {
    return code == EXDEV || code == EINVAL || code == ENOSYS || code == EOPNOTSUPP;
}

// The same copy through a buffer of at most 1 MiB, for file systems the kernel cannot copy between.
void copyThroughBuffer(int from, off_t offset, std::size_t count, int to, const std::filesystem::path& path) {
    std::vector<char> buffer(std::min<std::size_t>(count, std::size_t{1} << 20));
    while (count > 0) {
        // pread() neither uses nor moves the position of `from`, so `offset` is advanced by hand;
        // a short read only means another round.
        const ssize_t read = ::pread(from, buffer.data(), std::min(count, buffer.size()), offset);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) throwErrno(path);
        if (read == 0) throwShortSource(path);
        writeAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(read)), path);
        offset += read;
        count -= static_cast<std::size_t>(read);
    }
}

}  // namespace

void throwErrno(const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), path.string());
}

void throwShortSource(const std::filesystem::path& path) {
    // What is missing cannot be made up.
    throw std::system_error(EIO, std::generic_category(), path.string());
}

void writeAll(int fd, std::string_view text, const std::filesystem::path& path) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno(path);
        }
        // write() may take only part: with 4 of 10 bytes written, the next round sends the other
        // 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void copyBytes(int from, off_t offset, std::size_t count, int to, const std::filesystem::path& path) {
    while (count > 0) {
        loff_t at = offset;
        const ssize_t copied = ::copy_file_range(from, &at, to, nullptr, count, 0);
        if (copied < 0 && errno == EINTR) continue;
        // Earlier rounds count: with 4 of 10 bytes copied from offset 100, the buffer takes over
        // at 104 for the last 6.
        if (copied < 0 && kernelCannotCopy(errno)) return copyThroughBuffer(from, offset, count, to, path);
        if (copied < 0) throwErrno(path);
        if (copied == 0) throwShortSource(path);
        offset = at;
        count -= static_cast<std::size_t>(copied);
    }
}

void syncFolder(const std::filesystem::path& folder) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) throwErrno(folder);
}

void replaceFile(const std::filesystem::path& file, bool durable, const std::function<void(int fd)>& write) {
    // Beside the target, as rename() cannot cross file systems; mkstemp() replaces the X's in
    // place, so the string then names the created file.
    std::string temporary = file.native() + ".tmp-XXXXXX";
    const FileDescriptor output(::mkstemp(temporary.data()));
    if (output.get() < 0) throwErrno(file);
    try {
        write(output.get());
        // Synced before the rename, or a crash could leave `file` naming data that never reached
        // the disk.
        if (durable && ::fsync(output.get()) != 0) throwErrno(file);
        if (::rename(temporary.c_str(), file.c_str()) != 0) throwErrno(file);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // A failure from here on throws with `file` already replaced. A bare file name has an empty
    // parent, which stands for the current folder.
    const auto folder = file.parent_path();
    if (durable) syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

}  // namespace NameMill::Renamer
