/*
 * Reads whole files and streams into memory and replaces files in one step, on plain POSIX calls.
 * Calls interrupted by a signal are repeated in the read and write loops; other failures there
 * become a std::system_error.
 */
#include "FileContent.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <istream>
#include <system_error>

#include "NameMill/FileDescriptor.h"

namespace {

// Call it straight after the failed call, before anything else can change errno.
[[noreturn]] void throwErrno() {
    throw std::system_error(errno, std::generic_category());
}

void writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        // A write may take only part of the content: if 60 of 100 bytes went out, the next round
        // offers the remaining 40.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

std::string readFileContent(const std::filesystem::path& file) {
    const NameMill::FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input) throwErrno();
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(input.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        if (count == 0) return content;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string readStreamContent(std::istream& in) {
    std::string content;
    // A redirected file tells its size: a long list is then not copied again at every doubling.
    if (const std::streamsize available = in.rdbuf()->in_avail(); available > 0)
        content.reserve(static_cast<std::size_t>(available));
    char buffer[65536];
    // The last, short block sets the stream's fail state but still has bytes. With 70000 bytes,
    // the first read gives 65536, the second fails with 4464 counted, and the third counts 0 and
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
    return content;
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view content) {
    std::string temporary = file.native() + ".tmp-XXXXXX";
    // mkstemp writes the name it chose over the X characters, so `temporary` names the real file
    // from here on.
    const NameMill::FileDescriptor output(::mkstemp(temporary.data()));
    if (!output) throwErrno();
    try {
        writeAll(output.get(), content);
        // Synced before the rename, so that a crash cannot leave the final name on content that
        // never reached the disk.
        if (::fsync(output.get()) != 0) throwErrno();
        if (::rename(temporary.c_str(), file.c_str()) != 0) throwErrno();
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}
