/*
 * Checks that a batch of renames either happens completely or is undone, and that entries which
 * could not be put back are reported where they now lie. Tests on real folders run
 * Renamer::perform, many of them with a mover that fails, interferes or asks for a stop at a
 * chosen call, and then compare the folder with the expected tree. Others hand made-up records
 * straight to Renamer::rollback and look only at the returned paths. mixedBatch supplies the
 * shared workload, and mixedBatchMoves bounds the loops that try each point of failure or stop in
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "FailingMover.h"
#include "NameMill/RenameError.h"
#include "NameMill/Renamer.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A swap, a chain, a folder with one of its files, and a change of letter case only: ten moves.
std::vector<RenameOperation> mixedBatch(const TempDir& dir) {
    // Each file holds a letter of its own, so a snapshot shows which file ended up under which
    // name. With equal contents, a swap that never happened would look like one that did.
    dir.file("a.txt", "A");
    dir.file("b.txt", "B");
    dir.file("c.txt", "C");
    dir.file("d.txt", "D");
    dir.file("album/p.jpg", "P");
    dir.file("album/other.txt", "O");
    dir.file("m.txt", "M");
    const auto& root = dir.path();
    // The operations get in each other's way on purpose: b.txt is still taken when a.txt wants
    // that name, and p.jpg lies in a folder that the same batch renames, so it ends up as
    // Album/q.jpg although its operation names album/p.jpg.
    return {{root / "a.txt", "b.txt"}, {root / "b.txt", "a.txt"}, {root / "c.txt", "d.txt"},
            {root / "d.txt", "e.txt"}, {root / "album", "Album"}, {root / "album/p.jpg", "q.jpg"},
            {root / "m.txt", "M.txt"}};
}
// Counts moves, not operations: the seven operations take ten moves, because a swap, for one,
// cannot be done in two moves that refuse to overwrite. It has to change together with mixedBatch.
constexpr int mixedBatchMoves = 10;

// Where every entry is, by inode, so that moved entries can be told from restored ones.
std::map<ino_t, std::string> entriesByInode(const fs::path& root) {
    std::map<ino_t, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info;
        ::lstat(entry.path().c_str(), &info);
        // An inode number survives a rename within one file system, which makes it a usable
        // identity here. Two hard links to one file would share a key and collapse into one entry,
        // so this suits only trees without them.
        entries[info.st_ino] = entry.path().string();
    }
    return entries;
}

// Compares text only and never asks the disk. The added slash keeps siblings apart: /d/ab is not
// inside /d/a, while /d/a/b is.
bool isInside(const fs::path& path, const fs::path& folder) {
    const std::string text = path.string();
    return text == folder.string() || text.starts_with(folder.string() + "/");
}

// Nothing lost, every content unchanged, and `unrestored` names exactly the entries that are not
// back: each moved entry lies at or inside a reported location, each reported location holds an
// entry that moved, and no entry is reported twice.
void expectUnrestoredExact(const std::map<ino_t, std::string>& before, const TreeSnapshot& contentBefore,
                           const fs::path& root, const std::vector<fs::path>& unrestored) {
    // An ASSERT in here leaves only this function, not the calling test. Both maps must come from
    // the same root, because the stored paths are compared as text.
    const auto after = entriesByInode(root);
    ASSERT_EQ(after.size(), before.size());
    std::multiset<std::string> contents, contentsNow;
    // Contents are compared without their paths, as a multiset, because entries may lie elsewhere
    // after a failed rollback but none may be lost, doubled or changed.
    for (const auto& [path, content] : contentBefore) contents.insert(content);
    for (const auto& [path, content] : snapshot(root)) contentsNow.insert(content);
    EXPECT_EQ(contentsNow, contents);

    std::set<ino_t> reported;
    // Checks the report against the disk: each location must exist, must be a different entry from
    // those before it, and must not be the place where that entry started.
    for (const auto& location : unrestored) {
        struct stat info;
        ASSERT_EQ(::lstat(location.c_str(), &info), 0) << location << " is reported but does not exist";
        EXPECT_TRUE(reported.insert(info.st_ino).second) << location << " is reported twice";
        EXPECT_NE(before.at(info.st_ino), location.string()) << location << " is back but reported";
    }
    // Checks the disk against the report, the opposite direction. A file in a folder that stayed
    // renamed also has a new path, and the folder's own location is enough to cover it.
    for (const auto& [inode, path] : after) {
        if (before.at(inode) == path) continue;
        const bool covered = std::any_of(unrestored.begin(), unrestored.end(),
                                         [&moved = path](const auto& u) { return isInside(moved, u); });
        EXPECT_TRUE(covered) << path << " has moved but is not reported";
    }
}

}  // namespace

// Guards the constant that the loops below rely on. If it were too small, the last points of
// failure would go untried; if too large, the loops would ask for a failure that never comes.
TEST(Rollback, MixedBatchHasTheExpectedNumberOfMoves) {
    TempDir dir;
    FailingMover mover;
    const auto records = Renamer::perform(mixedBatch(dir), mover);
    EXPECT_EQ(records.size(), static_cast<std::size_t>(mixedBatchMoves));
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"Album", "folder"},
                                                  {"Album/other.txt", "file:O"},
                                                  {"Album/q.jpg", "file:P"},
                                                  {"M.txt", "file:M"},
                                                  {"a.txt", "file:B"},
                                                  {"b.txt", "file:A"},
                                                  {"d.txt", "file:C"},
                                                  {"e.txt", "file:D"}}));
}

// Failing move n means n - 1 moves made, one failed call and n - 1 moves back, hence 2n - 1 calls.
// For failAt 4 that is 3 + 1 + 3 = 7; for failAt 1 it is just the failed call.
TEST(Rollback, FailureAtEveryMoveRestoresEverything) {
    for (int failAt = 1; failAt <= mixedBatchMoves; ++failAt) {
        TempDir dir;
        const auto operations = mixedBatch(dir);
        const auto before = snapshot(dir.path());
        FailingMover mover({failAt});
        try {
            Renamer::perform(operations, mover);
            ADD_FAILURE() << "no error at move " << failAt;
        } catch (const RenameError& error) {
            EXPECT_EQ(error.underlying, "Input/output error") << failAt;
            EXPECT_THAT(error.unrestored, IsEmpty()) << failAt;
            EXPECT_EQ(mover.calls(), 2 * failAt - 1) << "every earlier move is turned back, nothing else";
        }
        EXPECT_EQ(snapshot(dir.path()), before) << "failure at move " << failAt;
    }
}

TEST(Rollback, FailuresWhileMovingBackAreReportedExactly) {
    // Starts at 2 because a failure at the first move leaves nothing to move back, and so nothing
    // that could get stuck.
    for (int failAt = 2; failAt <= mixedBatchMoves; ++failAt) {
        for (int rollbackFailure = 1; rollbackFailure < failAt; ++rollbackFailure) {
            for (const bool andTheNext : {false, true}) {
                TempDir dir;
                const auto operations = mixedBatch(dir);
                const auto inodes = entriesByInode(dir.path());
                const auto before = snapshot(dir.path());
                // The mover numbers its calls straight through both directions. With failAt 4, the
                // first move back is call 5, so rollbackFailure 1 to 3 selects calls 5 to 7.
                std::set<int> failing{failAt, failAt + rollbackFailure};
                if (andTheNext) failing.insert(failAt + rollbackFailure + 1);
                FailingMover mover(failing);
                try {
                    Renamer::perform(operations, mover);
                    ADD_FAILURE() << "no error";
                } catch (const RenameError& error) {
                    SCOPED_TRACE(error.errorDescription());
                    SCOPED_TRACE("failing moves " + std::to_string(failAt) + ", " +
                                 std::to_string(failAt + rollbackFailure) + (andTheNext ? " and the next" : ""));
                    EXPECT_THAT(error.unrestored, ::testing::Not(IsEmpty()));
                    // Which entries stay behind depends on the failing pair, so the report is
                    // checked against the inodes on disk instead of against a fixed list.
                    expectUnrestoredExact(inodes, before, dir.path(), error.unrestored);
                }
            }
        }
    }
}

// Both moves back fail, so the item never leaves /d/b.txt. The first record alone would suggest
// the parked name, but the second one starts from exactly that name and so accounts for the item.
TEST(Rollback, ParkedItemStuckTwiceIsReportedOnceAtItsTarget) {
    const std::vector<RenameRecord> records{{"/d/a.txt", "/d/tamsel-0A1B2C3D-a.txt"},
                                            {"/d/tamsel-0A1B2C3D-a.txt", "/d/b.txt"}};
    EXPECT_THAT(Renamer::rollback(records, FailingMover({1, 2})), ElementsAre(fs::path("/d/b.txt")));
}

TEST(Rollback, ItemInsideAStuckFolderIsReportedUnderTheFolderNewName) {
    const std::vector<RenameRecord> records{{"/d/F/x.txt", "/d/F/y.txt"}, {"/d/F", "/d/G"}};
    EXPECT_THAT(Renamer::rollback(records, FailingMover({1, 2})),
                ElementsAre(fs::path("/d/G/y.txt"), fs::path("/d/G")));
}

namespace {

// The reporting rule read literally: each failed record against every later one, in order.
std::vector<fs::path> literalReport(const std::vector<RenameRecord>& failed) {
    std::vector<fs::path> report;
    for (std::size_t i = 0; i < failed.size(); ++i) {
        std::string current = failed[i].to;
        bool elsewhere = false;
        // Follows one item through the later moves. Rewrites build on each other: an item at
        // /v/a/x, followed by /v/a to /v/b and /v/b to /v/c, becomes /v/b/x and then /v/c/x. An
        // exact match with a later source ends the search, since that later record reports the
        // item itself.
        for (std::size_t r = i + 1; r < failed.size() && !elsewhere; ++r) {
            const std::string from = failed[r].from;
            if (current == from)
                elsewhere = true;
            else if (current.starts_with(from + "/"))
                current = failed[r].to + current.substr(from.size());
        }
        if (!elsewhere) report.emplace_back(current);
    }
    return report;
}

}  // namespace

TEST(Rollback, ReportFollowsTheRuleForEveryRecordThatStayed) {
    // Nested folders renamed and parked in many orders, none of which can be moved back.
    const std::vector<std::string> names{"a", "b", "tamsel-1-a", "c"};
    std::vector<RenameRecord> records;
    // A fixed seed gives the same records on each run, so a failure can be repeated. Unsigned
    // arithmetic wraps around without undefined behaviour, and the division drops the low bits,
    // which vary least in such a generator.
    unsigned seed = 7;
    const auto pick = [&](std::size_t n) { return (seed = seed * 1103515245 + 12345) / 65536 % n; };
    for (int i = 0; i < 400; ++i) {
        fs::path folder = "/v";
        // Zero to three folder levels from only four names make it frequent that one record's path
        // equals or lies below another's, which are the cases the rule is about.
        for (std::size_t depth = pick(4); depth > 0; --depth) folder /= names[pick(names.size())];
        records.push_back({folder / names[pick(names.size())], folder / names[pick(names.size())]});
    }
    const Renamer::Mover stuck = [](const fs::path&, const fs::path&) {
        throw std::system_error(EIO, std::generic_category());
    };
    // As the mover throws on each call, every record counts as failed, and the whole list can go
    // to literalReport unfiltered.
    EXPECT_EQ(Renamer::rollback(records, stuck), literalReport(records));
}

// The record holds /d/sub/../b/, but the report must say /d/b: sub and .. cancel out and the
// trailing slash goes.
TEST(Rollback, StandardisesReportedPaths) {
    const std::vector<RenameRecord> records{{"/d/./a", "/d/sub/../b/"}};
    EXPECT_THAT(Renamer::rollback(records, FailingMover({1})), ElementsAre(fs::path("/d/b")));
}

// Another program changes the folder while the transaction runs: the transaction must stop, put
// back what it moved and leave the other program's entries alone.
TEST(Interference, TargetCreatedJustBeforeTheMove) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto c = dir.file("c.txt", "C");
    const Renamer::Mover intruding = [&](const fs::path& from, const fs::path& to) {
        // The intruder appears inside the mover, after any check that perform makes for this move,
        // so only the exclusive move itself can notice it. The temporary stream is closed at the
        // end of the statement, so the content is on disk before the move. Moving b.txt back to
        // a.txt does not trigger it again.
        if (to.filename() == "d.txt") std::ofstream(to) << "intruder";
        Renamer::exclusiveMove(from, to);
    };
    try {
        Renamer::perform({{a, "b.txt"}, {c, "d.txt"}}, intruding);
        FAIL() << "renamed onto the intruder";
    } catch (const RenameError& error) {
        EXPECT_EQ(error.errorDescription(), "c.txt: File exists");
    }
    EXPECT_EQ(snapshot(dir.path()),
              (TreeSnapshot{{"a.txt", "file:A"}, {"c.txt", "file:C"}, {"d.txt", "file:intruder"}}));
}

TEST(Interference, TargetCreatedBetweenCheckAndMoveIsFoundByTheSecondCheck) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto c = dir.file("c.txt", "C");
    const Renamer::Mover intruding = [&](const fs::path& from, const fs::path& to) {
        Renamer::exclusiveMove(from, to);
        // Here the intruder comes right after the first move, when the second is still to be
        // checked. That is why the expected text is the renamer's own message and not the system's
        // "File exists".
        if (to.filename() == "b.txt") std::ofstream(dir.path() / "d.txt") << "intruder";
    };
    try {
        Renamer::perform({{a, "b.txt"}, {c, "d.txt"}}, intruding);
        FAIL() << "renamed onto the intruder";
    } catch (const RenameError& error) {
        EXPECT_EQ(error.errorDescription(), "c.txt: „d.txt“ ist schon vorhanden / already exists");
        EXPECT_THAT(error.unrestored, IsEmpty());
    }
    EXPECT_EQ(snapshot(dir.path()),
              (TreeSnapshot{{"a.txt", "file:A"}, {"c.txt", "file:C"}, {"d.txt", "file:intruder"}}));
}

TEST(Interference, SourceDeletedBeforeItsMove) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto c = dir.file("c.txt", "C");
    const Renamer::Mover deleting = [&](const fs::path& from, const fs::path& to) {
        // Removes the source at the last moment, so the move fails with the system's own error.
        // The way back starts from b.txt and does not match c, so a.txt returns, while c.txt stays
        // gone in the expected tree.
        if (from == c) fs::remove(c);
        Renamer::exclusiveMove(from, to);
    };
    try {
        Renamer::perform({{a, "b.txt"}, {c, "d.txt"}}, deleting);
        FAIL() << "renamed a file that is gone";
    } catch (const RenameError& error) {
        EXPECT_EQ(error.errorDescription(), "c.txt: No such file or directory");
        EXPECT_THAT(error.unrestored, IsEmpty());
    }
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"a.txt", "file:A"}}));
}

TEST(Interference, DanglingSymlinkAtTheTarget) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto c = dir.file("c.txt", "C");
    // A check that follows links would call this name free, because the link's target does not
    // exist. The expected message is the system's, so it is the move that refuses, and the link
    // must survive unchanged.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "d.txt");
    const auto before = snapshot(dir.path());
    try {
        Renamer::perform({{a, "b.txt"}, {c, "d.txt"}});
        FAIL() << "replaced the symlink";
    } catch (const RenameError& error) {
        EXPECT_EQ(error.errorDescription(), "c.txt: File exists");
        EXPECT_THAT(error.unrestored, IsEmpty());
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

// The plan is written down before the first move; whatever takes the folder's place by then is
// where the moves are made, and it is never overwritten.
TEST(Interference, FolderReplacedBetweenThePlanAndTheMoves) {
    TempDir dir;
    const auto a = dir.file("sub/a.txt", "A");
    const auto c = dir.file("sub/c.txt", "C");
    // Called with the plan before the first move. It puts a new folder under the old name, with
    // its own a.txt and a b.txt that blocks the first target, while the planned files go on living
    // in old.
    const auto replace = [&](const PlannedMoves&) {
        fs::rename(dir.path() / "sub", dir.path() / "old");
        dir.file("sub/a.txt", "other");
        dir.file("sub/b.txt", "intruder");
    };
    try {
        Renamer::perform({{a, "b.txt"}, {c, "d.txt"}}, Renamer::Mover(), nullptr, replace);
        FAIL() << "renamed onto the intruder";
    } catch (const RenameError& error) {
        EXPECT_EQ(error.errorDescription(), "a.txt: „b.txt“ ist schon vorhanden / already exists");
        EXPECT_THAT(error.unrestored, IsEmpty());
    }
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"old", "folder"},
                                                  {"old/a.txt", "file:A"},
                                                  {"old/c.txt", "file:C"},
                                                  {"sub", "folder"},
                                                  {"sub/a.txt", "file:other"},
                                                  {"sub/b.txt", "file:intruder"}}));
}

// A folder that cannot be opened any more is tried by its path, which fails the same way.
TEST(Interference, FolderGoneBeforeTheMoves) {
    TempDir dir;
    const auto a = dir.file("sub/a.txt", "A");
    // Moves the folder away instead of deleting it, so the final snapshot can show that the file
    // inside was left alone.
    const auto remove = [&](const PlannedMoves&) { fs::rename(dir.path() / "sub", dir.path() / "old"); };
    try {
        Renamer::perform({{a, "b.txt"}}, Renamer::Mover(), nullptr, remove);
        FAIL() << "renamed in a folder that is gone";
    } catch (const RenameError& error) {
        EXPECT_EQ(error.errorDescription(), "a.txt: No such file or directory");
        EXPECT_THAT(error.unrestored, IsEmpty());
    }
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"old", "folder"}, {"old/a.txt", "file:A"}}));
}

// Permissions do not bind root, so the renaming runs in a child process without privileges.
TEST(Interference, ReadOnlyFolder) {
    TempDir dir;
    const auto open = dir.folder("open");
    const auto locked = dir.folder("locked");
    dir.file("open/a.txt", "A");
    dir.file("locked/l.txt", "L");
    // After giving up root, the child has to pass through the temporary folder and write in open.
    // locked keeps read and search but loses write, the permission that renaming an entry needs:
    // 0777 without 0222 is 0555.
    for (const auto& folder : {dir.path(), open}) fs::permissions(folder, fs::perms::all);
    fs::permissions(locked,
                    fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write));
    const auto before = snapshot(dir.path());
    // The writable folder comes first, so a.txt has already moved when l.txt fails and there is
    // something to roll back.
    const std::vector<RenameOperation> operations{{open / "a.txt", "b.txt"}, {locked / "l.txt", "m.txt"}};

    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        // The group has to go first, because after setuid the process may no longer change it. The
        // child leaves through _exit in each of these branches, so it neither runs the destructor
        // of dir, which the parent still uses, nor carries on with the remaining tests.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        std::string report = "no error";
        try {
            Renamer::perform(operations);
        } catch (const RenameError& error) {
            report = error.errorDescription();
        }
        (void)!::write(channel[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[256];
    // read returns 0 only once all write ends are closed, which is why the parent closes its own
    // copy first. Reading before waitpid also keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "could not drop privileges";
    EXPECT_EQ(report, "l.txt: Permission denied");
    EXPECT_EQ(snapshot(dir.path()), before);
}

// A stop request is seen before the next move; whatever moved by then goes back, like a failure.
TEST(Stop, AtEveryMoveRollsEverythingBack) {
    // Ends at nine moves, because after the tenth there is no next move before which a stop could
    // be seen.
    for (int stopAfter = 0; stopAfter < mixedBatchMoves; ++stopAfter) {
        TempDir dir;
        const auto operations = mixedBatch(dir);
        const auto before = snapshot(dir.path());
        MoveProgress progress;
        // With stopAfter 0 the request is set before perform starts, since the mover below can
        // only set it after a call, when the count is at least 1.
        progress.stopRequested = stopAfter == 0;
        FailingMover counting;
        const Renamer::Mover stopping = [&](const fs::path& from, const fs::path& to) {
            counting(from, to);
            if (counting.calls() == stopAfter) progress.stopRequested = true;
        };
        try {
            Renamer::perform(operations, stopping, &progress);
            ADD_FAILURE() << "not stopped after move " << stopAfter;
        } catch (const RenameError& error) {
            EXPECT_EQ(error.underlying, "vom Benutzer angehalten / stopped by the user");
            EXPECT_THAT(error.unrestored, IsEmpty()) << stopAfter;
            // Unlike a failure, a stop costs no call of its own: stopAfter 3 gives three moves out
            // and three back, six calls. The request stays set meanwhile, so moving back must not
            // heed it.
            EXPECT_EQ(counting.calls(), 2 * stopAfter) << "every move made is turned back, nothing else";
        }
        // done keeps the number of forward moves and is not counted down while they are undone.
        EXPECT_EQ(progress.done, static_cast<std::size_t>(stopAfter));
        EXPECT_EQ(progress.total, static_cast<std::size_t>(mixedBatchMoves));
        EXPECT_EQ(snapshot(dir.path()), before) << "stop after move " << stopAfter;
    }
}

TEST(Stop, ProgressCountsEveryPlannedMove) {
    TempDir dir;
    MoveProgress progress;
    const auto records = Renamer::perform(mixedBatch(dir), Renamer::exclusiveMove, &progress);
    EXPECT_EQ(records.size(), static_cast<std::size_t>(mixedBatchMoves));
    EXPECT_EQ(progress.total, records.size());
    EXPECT_EQ(progress.done, records.size());
}

// Where the exclusive rename is missing, a move links the new name and then drops the old one. If
// dropping fails, both names stay: the report must not claim that everything is back.
TEST(Rollback, AMoveThatLeftASecondNameIsNeverReportedAsRestored) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto c = dir.file("c.txt", "C");
    const Renamer::Mover halfMoving = [&](const fs::path& from, const fs::path& to) {
        // Only the move to d.txt is done by halves; the move of a.txt and its way back use the
        // real one, so just one entry is left with two names.
        if (to.filename() != "d.txt") return Renamer::exclusiveMove(from, to);
        fs::create_hard_link(from, to);
        throw std::system_error(EIO, std::generic_category());
    };
    try {
        Renamer::perform({{a, "b.txt"}, {c, "d.txt"}}, halfMoving);
        FAIL() << "no error";
    } catch (const RenameError& error) {
        // c.txt still exists under its old name, yet the extra d.txt has to be reported, because
        // the folder is not as it was before.
        EXPECT_THAT(error.unrestored, ElementsAre(dir.path() / "d.txt"));
    }
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"a.txt", "file:A"}, {"c.txt", "file:C"}, {"d.txt", "file:C"}}));
}
