/*
 * Keeps a journal of planned moves on disk while they are under way, held under an exclusive lock.
 * The constructor writes and syncs it under a provisional name, then renames it into place and
 * syncs the folder. copyTo() can then save its contents elsewhere under another state, and end()
 * deletes it. Destruction without end() does not delete the file.
 */
#include "NameMill/InFlightJournal.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "DurableFile.h"
#include "JournalFiles.h"
#include "JournalFormat.h"
#include "NameMill/FileDescriptor.h"
#include "NameMill/Uuid.h"

namespace NameMill {

namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
}

// mkdir -p, the last level private; folders that exist keep their mode.
void createFolder(const std::filesystem::path& folder, mode_t mode) {
    if (::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST) return;
    // With only /a present, /a/b/c fails with ENOENT, so /a/b is made first with 0755, then c with
    // `mode`. A root or empty path has no parent left to create and ends the recursion.
    if (errno != ENOENT || !folder.has_relative_path()) Renamer::throwErrno(folder);
    createFolder(folder.parent_path(), 0755);
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) Renamer::throwErrno(folder);
}

}  // namespace

std::filesystem::path defaultStateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored like an unset one.
    const std::filesystem::path base =
        state && *state == '/' ? std::filesystem::path(state) : homeFolder() / ".local" / "state";
    return base / "tamsel";
}

InFlightJournal::InFlightJournal(const std::filesystem::path& stateFolder, JournalAction action,
                                 const PlannedMoves& moves)
    : action_(action) {
    createFolder(stateFolder, 0700);
    const std::string name = Uuid::random().toString();
    // Written under a name that recovery ignores, and locked before anything is in it, so that
    // a journal is only ever found complete.
    const auto writing = stateFolder / (name + Renamer::unfinishedSuffix);
    FileDescriptor fd(::open(writing.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) Renamer::throwErrno(writing);
    try {
        // flock() belongs to the open file, not its name, so the lock outlasts the rename below.
        if (::flock(fd.get(), LOCK_EX) != 0) Renamer::throwErrno(writing);
        writeJournal(fd.get(), action, JournalState::inProgress, moves, writing);
        if (::fsync(fd.get()) != 0) Renamer::throwErrno(writing);
        file_ = stateFolder / (name + Renamer::journalSuffix);
        if (::rename(writing.c_str(), file_.c_str()) != 0) Renamer::throwErrno(file_);
    } catch (...) {
        ::unlink(writing.c_str());
        throw;
    }
    // The journal now bears its final name, so a failure has to remove `file_` instead of
    // `writing`.
    try {
        Renamer::syncFolder(stateFolder);
    } catch (...) {
        ::unlink(file_.c_str());
        throw;
    }
    lock_ = std::move(fd);
}

InFlightJournal::~InFlightJournal() = default;

void InFlightJournal::copyTo(const std::filesystem::path& file, JournalState state) const {
    // The constructor wrote the inProgress head, so that head's length is skipped whatever `state`
    // is; the new head may differ in length.
    const auto skipped = static_cast<off_t>(journalHead(action_, JournalState::inProgress).size());
    struct stat written;
    if (::fstat(lock_.get(), &written) != 0) Renamer::throwErrno(file_);
    // Without this check the subtraction below could go negative and turn into a huge size_t.
    if (written.st_size < skipped) Renamer::throwShortSource(file_);
    Renamer::replaceFile(file, /*durable=*/true, [&](int fd) {
        Renamer::writeAll(fd, journalHead(action_, state), file);
        Renamer::copyBytes(lock_.get(), skipped, static_cast<std::size_t>(written.st_size - skipped), fd, file);
    });
}

void InFlightJournal::end() {
    if (!lock_) return;
    // The lock is dropped last, so the journal is never left unlocked under its name here; after
    // success a second call does nothing.
    if (::unlink(file_.c_str()) != 0) Renamer::throwErrno(file_);
    Renamer::syncFolder(file_.parent_path());
    lock_.reset();
}

}  // namespace NameMill
