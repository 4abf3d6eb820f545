#include "NameMill/Recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <span>
#include <system_error>

#include "DurableFile.h"
#include "EntryProbe.h"
#include "FolderListing.h"
#include "JournalFiles.h"
#include "MoveAttempt.h"
#include "NameMill/FileDescriptor.h"
#include "OpenFolders.h"
#include "TurnBack.h"

namespace NameMill {

namespace {

namespace fs = std::filesystem;

// The file locked for this process, provided no other holds it and it is still the file of that
// name (another recovery may have removed it between the listing and the lock).
std::optional<FileDescriptor> take(const fs::path& file) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return std::nullopt;
    struct stat opened, named;
    if (::fstat(fd.get(), &opened) != 0 || ::lstat(file.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino)
        return std::nullopt;
    return fd;
}

// The files in the folder whose names end with `suffix`, oldest first.
std::vector<fs::path> filesEndingWith(const fs::path& folder, std::string_view suffix) {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto& path = it->path();
        if (!path.filename().native().ends_with(suffix)) continue;
        std::error_code timeError;
        found.emplace_back(fs::last_write_time(path, timeError), path);
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    files.reserve(found.size());
    for (auto& [time, path] : found) files.push_back(std::move(path));
    return files;
}

std::optional<Journal> journalIn(const FileDescriptor& fd, const fs::path& file) {
    try {
        return readJournal(fd.get(), file);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

// Whether folders list an entry under exactly a name's bytes, each folder listed once.
class ExactNames {
public:
    bool lists(const fs::path& path) {
        const auto folder = path.parent_path().string();
        auto [listing, added] = listings_.try_emplace(folder);
        if (added) listing->second = Renamer::ListedNames::read(folder, Renamer::minNamesForListing);
        const auto name = path.filename().string();
        return listing->second ? listing->second->find(name).has_value() : Renamer::isListed(folder, name);
    }

private:
    std::map<std::string, std::optional<Renamer::ListedNames>> listings_;
};

// The name each entry had before the first of the moves, as an index sorted by identity: a
// journal of a million moves needs no tree of a million paths beside it.
class FirstNames {
public:
    explicit FirstNames(const std::vector<RenameRecord>& moves) : moves_(moves) {
        firsts_.reserve(moves.size());
        for (std::size_t k = 0; k < moves.size(); ++k) firsts_.push_back({*moves[k].identity, k});
        // Sorted by identity, then by position, so that the first move of each entry comes first.
        std::sort(firsts_.begin(), firsts_.end());
    }

    // `identity` is that of one of the moves.
    const std::string& of(const FileIdentity& identity) const {
        const auto first = std::lower_bound(firsts_.begin(), firsts_.end(), std::pair(identity, std::size_t{0}));
        return moves_[first->second].from;
    }

private:
    const std::vector<RenameRecord>& moves_;
    std::vector<std::pair<FileIdentity, std::size_t>> firsts_;
};

// Whether the move's entry is at its target. On a volume that ignores letter case an entry still
// at `photo.jpg` is found at `Photo.jpg` too: when the entry is also at the name it first had,
// the target counts only where its folder lists it under exactly that name.
bool isAtTarget(const RenameRecord& move, const FirstNames& firstName, ExactNames& names,
                Renamer::OpenFolders& folders) {
    if (folders.identity(move.to) != move.identity) return false;
    const fs::path first = firstName.of(*move.identity);
    return first == move.to || folders.identity(first.native()) != move.identity || names.lists(move.to);
}

// Moves are made one after the other and turned back last first, so the moves in effect are
// always the first ones of the journal: up to the last one whose entry is at its target. Each path
// of a journal holds as long as the moves before it are in effect, so they are turned back from
// there, each finding its entry at its target unless something else moved it meanwhile.
void recoverMoves(const Journal& journal, const Renamer::Mover& mover, MoveProgress* progress, RecoveryReport& report) {
    const auto& moves = journal.moves;
    const FirstNames firstName(moves);
    ExactNames names;
    Renamer::OpenFolders folders;
    auto made = moves.size();
    while (made > 0 && !isAtTarget(moves[made - 1], firstName, names, folders)) --made;
    const std::span inEffect(moves.data(), made);
    const auto left = Renamer::turnBack(inEffect, [&](const RenameRecord& move) -> std::optional<std::string> {
        if (folders.identity(move.to) != move.identity) return "not found";
        auto failure = Renamer::attemptMove(mover, move.to, move.from, folders.holding(move.to, move.from));
        // Turning back a cycle takes an extra move for some entries: the count stops at the total.
        if (!failure && progress && progress->done < progress->total) ++progress->done;
        return failure;
    });

    for (const auto& entry : left) {
        const auto& identity = *moves[entry.record].identity;
        if (Renamer::identifier(entry.location) == identity)
            report.unrestored.push_back(entry.location);
        else
            report.missing.push_back(firstName.of(identity));
    }
}

// A journal no other process holds, locked by `lock` until its recovery has ended.
struct TakenJournal {
    fs::path file;
    FileDescriptor lock;
    std::optional<Journal> journal;  // none when damaged
};

RecoveryReport recover(const TakenJournal& taken, const Renamer::Mover& mover, MoveProgress* progress) {
    const auto& file = taken.file;
    RecoveryReport report{file, JournalAction::rename, 0, {}, {}, std::nullopt};
    if (!taken.journal) {
        report.failure = "the journal is damaged";
        return report;
    }
    report.action = taken.journal->action;
    report.entryCount = entryCount(*taken.journal);
    recoverMoves(*taken.journal, mover, progress, report);
    try {
        if (::unlink(file.c_str()) != 0) Renamer::throwErrno(file);
        Renamer::syncFolder(file.parent_path());
    } catch (const std::system_error& error) {
        report.failure = error.code().message();
    }
    return report;
}

}  // namespace

std::vector<InterruptedRenaming> findInterrupted(const fs::path& stateFolder) {
    std::vector<InterruptedRenaming> found;
    for (const auto& file : filesEndingWith(stateFolder, Renamer::journalSuffix)) {
        const auto fd = take(file);
        if (!fd) continue;
        const auto journal = journalIn(*fd, file);
        if (journal)
            found.push_back({file, journal->action, entryCount(*journal), foldersOf(*journal), false});
        else
            found.push_back({file, JournalAction::rename, 0, {}, true});
    }
    return found;
}

std::vector<RecoveryReport> recoverAll(const fs::path& stateFolder, const Renamer::Mover& mover,
                                       MoveProgress* progress) {
    // Journals whose writer ended before it finished them: no move was made under them.
    for (const auto& file : filesEndingWith(stateFolder, Renamer::unfinishedSuffix))
        if (take(file)) ::unlink(file.c_str());
    // Every journal is read before the first move, once, so that the total is known.
    std::vector<TakenJournal> taken;
    for (const auto& file : filesEndingWith(stateFolder, Renamer::journalSuffix))
        if (auto fd = take(file)) {
            auto journal = journalIn(*fd, file);
            taken.push_back({file, std::move(*fd), std::move(journal)});
        }
    if (progress) {
        std::size_t total = 0;
        for (const auto& one : taken)
            if (one.journal) total += entryCount(*one.journal);
        progress->total = total;
    }
    std::vector<RecoveryReport> reports;
    for (auto& one : taken) {
        reports.push_back(recover(one, mover, progress));
        one = {};  // its moves and its lock are done with
    }
    return reports;
}

}  // namespace NameMill
