// Loaded with LD_PRELOAD into a process under test: appends one line per sync, rename and folder
// listing call to the file named by TAMSEL_TRACE, in the order the calls are made, so a test can
// prove what was durable on disk before the first entry moved, and how often a folder was listed.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

std::string pathOf(int fd) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string("?") : std::string(target, static_cast<std::size_t>(length));
}

// A name relative to a folder descriptor is traced as the path it names.
std::string pathAt(int folder, const char* name) {
    return folder == AT_FDCWD ? std::string(name) : pathOf(folder) + "/" + name;
}

void trace(const std::string& line) {
    const char* file = std::getenv("TAMSEL_TRACE");
    if (!file) return;
    const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string text = line + "\n";
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
}

}  // namespace

extern "C" int fsync(int fd) {
    const int result = real<int (*)(int)>("fsync")(fd);
    if (result == 0) trace("fsync " + pathOf(fd));
    return result;
}

extern "C" int fdatasync(int fd) {
    const int result = real<int (*)(int)>("fdatasync")(fd);
    if (result == 0) trace("fsync " + pathOf(fd));
    return result;
}

extern "C" int rename(const char* from, const char* to) {
    trace(std::string("rename ") + from + " " + to);
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    trace("rename " + pathAt(fromFolder, from) + " " + pathAt(toFolder, to));
    return real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromFolder, from, toFolder, to,
                                                                                        flags);
}

extern "C" DIR* opendir(const char* folder) {
    trace(std::string("list ") + folder);
    return real<DIR* (*)(const char*)>("opendir")(folder);
}

extern "C" DIR* fdopendir(int fd) {
    trace("list " + pathOf(fd));
    return real<DIR* (*)(int)>("fdopendir")(fd);
}
