/*
 * These tests kill a renaming or an undo partway and check that recoverAll() puts the files back
 * from the journal left on disk. crashingRun() does the work in a child process, so the parent
 * sees only what reached the disk: the moved files in one folder and the journal in a separate
 * state folder. The parent takes a snapshot of the tree before the child runs and compares it with
 * the tree after recovery. The CrashMatrix tests repeat this for each batch and each point of
 * death, and the later tests cover entries that cannot go back, damaged journals, interrupted
 * recoveries and progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

#include "CrashingRun.h"
#include "FatVolume.h"
#include "NameMill/InFlightJournal.h"
#include "NameMill/Recovery.h"
#include "NameMill/RenameError.h"
#include "NameMill/Renamer.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A renaming as the front ends run it: journal first, moves, then the journal ends.
void journaledRename(const std::vector<RenameOperation>& operations, const fs::path& state,
                     const Renamer::Mover& mover) {
    // The journal can be made only once perform() has worked out its moves and hands them to the
    // callback. It is declared outside the try block so that the handler can reach it too.
    std::optional<InFlightJournal> journal;
    try {
        Renamer::perform(operations, mover, nullptr,
                         [&](const auto& moves) { journal.emplace(state, JournalAction::rename, moves); });
    } catch (const RenameError&) {
        // The optional is still empty if perform() refused the list before calling back. If a
        // journal exists it must end here, because this process lives on and a later recoverAll()
        // would take the journal for an interrupted renaming.
        if (journal) journal->end();
        throw;
    }
    if (journal) journal->end();
}

// The journal is used without a check at the end, so undo() must have called back by then.
// RenameError is not handled as in the renaming, since the tests kill this undo but do not make
// its moves fail.
void journaledUndo(const std::vector<RenameRecord>& records, const fs::path& state, const Renamer::Mover& mover) {
    std::optional<InFlightJournal> journal;
    Renamer::undo(records, mover, nullptr,
                  [&](const auto& moves) { journal.emplace(state, JournalAction::undo, moves); });
    journal->end();
}

// make() creates the files in the folder it is given and returns the renamings for them, so that
// every run can start from a fresh tree. entries is the number of renamings, which the report must
// give, and not the number of moves: a rotation of three names needs a fourth move through a
// temporary name.
struct Batch {
    const char* name;
    std::function<std::vector<RenameOperation>(const TempDir&)> make;
    std::size_t entries;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Batch. Without it a failing case would be printed as raw bytes.
void PrintTo(const Batch& batch, std::ostream* out) {
    *out << batch.name;
}

// Swap and Rotation are cycles, in which no name is free for a first direct move. Chain has one
// workable order, and the last batch changes a folder's path while entries inside it are renamed
// too.
const Batch batches[] = {
    {"Swap",
     [](const TempDir& dir) {
         // The contents differ on purpose. A swap leaves the same two names behind, so only the
         // contents in the snapshot show whether it was turned back.
         return std::vector<RenameOperation>{{dir.file("a", "A"), "b"}, {dir.file("b", "B"), "a"}};
     },
     2},
    {"Rotation",
     [](const TempDir& dir) {
         return std::vector<RenameOperation>{
             {dir.file("a", "A"), "b"}, {dir.file("b", "B"), "c"}, {dir.file("c", "C"), "a"}};
     },
     3},
    {"Chain",
     [](const TempDir& dir) {
         // b has to move to c before a can take the name b, since an exclusive move refuses a name
         // that exists.
         return std::vector<RenameOperation>{{dir.file("a", "A"), "b"}, {dir.file("b", "B"), "c"}};
     },
     2},
    {"FolderWithFilesInside",
     [](const TempDir& dir) {
         // The sources inside are all given under the folder's old name. Whichever is moved first,
         // the folder or its contents, the paths of the others have to stay reachable, both in the
         // renaming and in the recovery.
         return std::vector<RenameOperation>{{dir.folder("album"), "Album 2024"},
                                             {dir.file("album/p.jpg", "P"), "q.jpg"},
                                             {dir.file("album/q.jpg", "Q"), "p.jpg"},
                                             {dir.file("album/inner/x", "X"), "y"}};
     },
     4},
};

// After recovery: every name and content as before, nothing left to recover, an exact report.
void expectRecovered(const fs::path& state, const TreeSnapshot& expected, const fs::path& root, JournalAction action,
                     std::size_t entries, const std::string& where) {
    const auto reports = recoverAll(state);
    // The checks below read reports[0], so an empty result has to stop here.
    ASSERT_EQ(reports.size(), 1U) << where;
    EXPECT_TRUE(reports[0].complete()) << where << ": " << testing::PrintToString(reports[0].missing);
    EXPECT_EQ(reports[0].action, action) << where;
    EXPECT_EQ(reports[0].entryCount, entries) << where;
    EXPECT_EQ(snapshot(root), expected) << where;
    EXPECT_THAT(findInterrupted(state), IsEmpty()) << where;
    // This goes further than findInterrupted(): any leftover file counts, even one that is not
    // recognised as a journal.
    EXPECT_TRUE(fs::is_empty(state)) << where;
}

class CrashMatrix : public ::testing::TestWithParam<Batch> {
protected:
    // The number of moves the batch makes when nothing goes wrong.
    static int movesOf(const Batch& batch) {
        // The trial run has a folder of its own, so the files of the crash runs are not touched.
        TempDir dir;
        return static_cast<int>(Renamer::perform(batch.make(dir)).size());
    }
};

}  // namespace

TEST_P(CrashMatrix, RenamingKilledBeforeEveryMoveIsRecovered) {
    const int moves = movesOf(GetParam());
    // At 1 the child dies with its journal written and nothing moved; at the highest value only
    // the last move is lacking. Death after the last move has its own test below.
    for (int crashAt = 1; crashAt <= moves; ++crashAt) {
        TempDir dir, state;
        const auto operations = GetParam().make(dir);
        // The snapshot must come before the child starts, because the child moves the real files
        // that the parent also sees.
        const auto before = snapshot(dir.path());
        ASSERT_EQ(crashingRun(crashAt, [&](const auto& mover) { journaledRename(operations, state.path(), mover); }),
                  ChildEnd::crashed);
        expectRecovered(state.path(), before, dir.path(), JournalAction::rename, GetParam().entries,
                        "killed before move " + std::to_string(crashAt));
    }
}

TEST_P(CrashMatrix, RenamingKilledAfterItsLastMoveIsTurnedBack) {
    TempDir dir, state;
    const auto operations = GetParam().make(dir);
    const auto before = snapshot(dir.path());
    // Calls are counted from 1, so a crash at 0 does not happen and all moves are made. The work
    // does not call end(), which leaves the journal behind as if the process had died just before
    // that.
    ASSERT_EQ(crashingRun(0,
                          [&](const auto& mover) {
                              std::optional<InFlightJournal> journal;
                              Renamer::perform(operations, mover, nullptr, [&](const auto& moves) {
                                  journal.emplace(state.path(), JournalAction::rename, moves);
                              });
                          }),
              ChildEnd::finished);
    // Without this check a run that moved nothing would pass as recovered.
    ASSERT_NE(snapshot(dir.path()), before);
    expectRecovered(state.path(), before, dir.path(), JournalAction::rename, GetParam().entries,
                    "killed before the journal ended");
}

TEST_P(CrashMatrix, UndoKilledBeforeEveryMoveIsRecovered) {
    // The bound comes from the renaming and serves for the undo as well. Should an undo make fewer
    // moves, the child would finish and the check for a crash would fail.
    const int moves = movesOf(GetParam());
    for (int crashAt = 1; crashAt <= moves; ++crashAt) {
        TempDir dir, state;
        // The renaming runs in the parent and without a journal, so the only journal in the state
        // folder is the undo's.
        const auto records = Renamer::perform(GetParam().make(dir));
        const auto renamed = snapshot(dir.path());
        ASSERT_EQ(crashingRun(crashAt, [&](const auto& mover) { journaledUndo(records, state.path(), mover); }),
                  ChildEnd::crashed);
        // An interrupted undo goes back to the names the renaming gave.
        expectRecovered(state.path(), renamed, dir.path(), JournalAction::undo, GetParam().entries,
                        "undo killed before move " + std::to_string(crashAt));
    }
}

TEST_P(CrashMatrix, RenamingKilledWhileRollingBackIsRecovered) {
    const int moves = movesOf(GetParam());
    // A failure at move 1 leaves nothing to roll back, so the loop starts at 2. A failure at move
    // n follows n - 1 successful moves, which gives as many rollback moves to be killed at.
    for (int failAt = 2; failAt <= moves; ++failAt) {
        for (int rollbackMove = 1; rollbackMove < failAt; ++rollbackMove) {
            TempDir dir, state;
            const auto operations = GetParam().make(dir);
            const auto before = snapshot(dir.path());
            // The failed call counts too. With failAt 3, calls 1 and 2 move, call 3 fails, and
            // calls 4 and 5 roll back, so rollbackMove 1 kills before call 4.
            const auto end =
                crashingRun(failAt + rollbackMove,
                            [&](const auto& mover) { journaledRename(operations, state.path(), mover); }, {failAt});
            ASSERT_EQ(end, ChildEnd::crashed);
            expectRecovered(state.path(), before, dir.path(), JournalAction::rename, GetParam().entries,
                            "failed at move " + std::to_string(failAt) + ", killed at rollback move " +
                                std::to_string(rollbackMove));
        }
    }
}

// The batch names become part of the test names, so they must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Batches, CrashMatrix, ::testing::ValuesIn(batches),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The renaming's moves all made, then the process ended before its journal did.
void renameAndDieBeforeTheEnd(const std::vector<RenameOperation>& operations, const fs::path& state) {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(crashingRun(0,
                          [&](const auto& mover) {
                              std::optional<InFlightJournal> journal;
                              Renamer::perform(operations, mover, nullptr, [&](const auto& moves) {
                                  journal.emplace(state, JournalAction::rename, moves);
                              });
                          }),
              ChildEnd::finished);
}

}  // namespace

TEST(RecoveryReport, NamesEveryEntryItCouldNotPutBack) {
    TempDir dir, state;
    const auto a = dir.file("a", "A"), c = dir.file("c", "C"), e = dir.file("e", "E");
    // The files are now b, d and f. The next two lines block c and delete b, so only f can return
    // to its old name, e.
    renameAndDieBeforeTheEnd({{a, "b"}, {c, "d"}, {e, "f"}}, state.path());
    dir.file("c", "newcomer");  // takes the old name of the entry now at d
    fs::remove(dir.path() / "b");

    const auto reports = recoverAll(state.path());
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_FALSE(reports[0].complete());
    EXPECT_EQ(reports[0].entryCount, 3U);
    // An entry that could not go back is listed where it is now, while a missing one is listed
    // under its old path, as it has no present one.
    EXPECT_THAT(reports[0].unrestored, ElementsAre(dir.path() / "d"));
    EXPECT_THAT(reports[0].missing, ElementsAre(a));
    // Entries left behind make the report incomplete but are not a failure of the recovery, unlike
    // the unreadable journal further down.
    EXPECT_EQ(reports[0].failure, std::nullopt);
    // The newcomer keeps its name and content: recovery does not overwrite an entry to put another
    // back.
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"c", "file:newcomer"}, {"d", "file:C"}, {"e", "file:E"}}));
    EXPECT_TRUE(fs::is_empty(state.path())) << "reported, so the journal is done with";
}

TEST(RecoveryReport, AnEntryInsideAFolderThatStaysAwayIsReportedInsideIt) {
    TempDir dir, state;
    const auto folder = dir.folder("album");
    const auto photo = dir.file("album/p.jpg", "P");
    renameAndDieBeforeTheEnd({{folder, "Album"}, {photo, "q.jpg"}}, state.path());
    // The renamed folder is now "Album", so creating "album" beside it needs a case-sensitive file
    // system.
    dir.folder("album");  // the folder's old name is taken

    const auto reports = recoverAll(state.path());
    ASSERT_EQ(reports.size(), 1U);
    // The order matters to ElementsAre: the photo comes before its folder. The photo's path
    // combines the folder's present name with its own new name, which is where a user can find it.
    EXPECT_THAT(reports[0].unrestored, ElementsAre(dir.path() / "Album/q.jpg", dir.path() / "Album"));
    EXPECT_THAT(reports[0].missing, IsEmpty());
}

TEST(Recovery, ADamagedJournalStaysAndIsReported) {
    TempDir state;
    // The text breaks off in the middle of the JSON object, before any move is listed, so the
    // expected entry count is 0.
    const auto file = state.file("0.journal", R"({"journal":"tamsel","version":1,"action":"rename",)");
    EXPECT_THAT(findInterrupted(state.path()),
                ElementsAre(InterruptedRenaming{file, JournalAction::rename, 0, {}, true}));
    const auto reports = recoverAll(state.path());
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_TRUE(reports[0].failure);
    // The journal is kept because it could not be carried out. One that was read and worked
    // through is removed even if some of its entries stayed behind.
    EXPECT_TRUE(fs::exists(file));
}

TEST(Recovery, NothingWaitingIsNothingToDo) {
    TempDir state;
    state.file("1.writing", "{");  // a journal whose writer died before finishing it: nothing moved
    EXPECT_THAT(findInterrupted(state.path()), IsEmpty());
    EXPECT_THAT(recoverAll(state.path()), IsEmpty());
    // recoverAll() reports nothing for the half-written file, yet the file must be gone
    // afterwards.
    EXPECT_TRUE(fs::is_empty(state.path()));
    // A state folder that does not exist gives an empty result and not an error.
    EXPECT_THAT(recoverAll(state.path() / "never-made"), IsEmpty());
}

TEST(Recovery, AJournalRunsAgainAfterARecoveryWasItselfInterrupted) {
    TempDir dir, state;
    const auto operations =
        std::vector<RenameOperation>{{dir.file("a", "A"), "b"}, {dir.file("b", "B"), "c"}, {dir.file("c", "C"), "a"}};
    const auto before = snapshot(dir.path());
    renameAndDieBeforeTheEnd(operations, state.path());
    // The recovery dies before its third move, with two already made. The journal must therefore
    // outlast the recovery's moves, and the second run has to cope with files that are partly back
    // under their old names.
    ASSERT_EQ(crashingRun(3, [&](const auto& mover) { recoverAll(state.path(), mover); }), ChildEnd::crashed);
    const auto reports = recoverAll(state.path());
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_TRUE(reports[0].complete());
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(Recovery, ProgressHasTheEntriesOfEveryJournalBeforeTheFirstMove) {
    TempDir dir, state;
    const std::vector<RenameOperation> rotation{
        {dir.file("a", "A"), "b"}, {dir.file("b", "B"), "c"}, {dir.file("c", "C"), "a"}};
    // The two batches share a folder but no names, so their journals can be recovered in either
    // order.
    const std::vector<RenameOperation> pair{{dir.file("x", "X"), "y"}, {dir.file("z", "Z"), "w"}};
    const auto before = snapshot(dir.path());
    renameAndDieBeforeTheEnd(rotation, state.path());
    renameAndDieBeforeTheEnd(pair, state.path());
    MoveProgress progress;
    std::vector<std::size_t> totals;
    // The mover notes the total at the moment of each move, which shows whether it was complete
    // before the first one. It refers to progress and totals, which have to outlive the recovery.
    const Renamer::Mover mover = [&](const std::string& from, const std::string& to) {
        totals.push_back(progress.total);
        Renamer::exclusiveMove(from, to);
    };
    const auto reports = recoverAll(state.path(), mover, &progress);
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_TRUE(reports[0].complete() && reports[1].complete());
    EXPECT_EQ(snapshot(dir.path()), before);
    // Each() also matches an empty list, so without this check a recovery that moved nothing would
    // pass.
    ASSERT_FALSE(totals.empty());
    // Three entries of the rotation and two of the pair give 5 from the first move on, so the
    // total does not grow when the second journal starts.
    EXPECT_THAT(totals, ::testing::Each(5U));
    EXPECT_EQ(progress.done, 5U) << "the rotation's extra move is not counted past the total";
}

// On a volume that ignores letter case a case-only change passes through a temporary name, and a
// name can be taken by another spelling of itself.
TEST(CaseOnlyCrashMatrix, RenamingAndUndoKilledBeforeEveryMoveAreRecovered) {
    const FatVolume volume;
    if (!volume.unavailable().empty()) GTEST_SKIP() << volume.unavailable();
    // All rounds share this one volume, so it has to be emptied and filled again before each of
    // them.
    const auto batch = [&] {
        volume.clear();
        // The first renaming changes only letter case. The other two form a swap, because on this
        // volume "B.TXT" is the name that b.txt holds.
        return std::vector<RenameOperation>{{volume.file("photo.jpg", "P"), "Photo.jpg"},
                                            {volume.file("a.txt", "A"), "B.TXT"},
                                            {volume.file("b.txt", "B"), "a.txt"}};
    };
    for (const auto action : {JournalAction::rename, JournalAction::undo}) {
        int crashAt = 1;
        // The number of moves is not worked out beforehand: crashAt grows until the child gets
        // through alive.
        for (;; ++crashAt) {
            TempDir state;
            const auto operations = batch();
            // An undo needs a finished renaming to start from, so that is done here first. The
            // snapshot below follows it and thus holds the names that the recovery must return to
            // in either case.
            const auto records =
                action == JournalAction::undo ? Renamer::perform(operations) : std::vector<RenameRecord>{};
            const auto before = snapshot(volume.root());
            const auto end = crashingRun(crashAt, [&](const auto& mover) {
                if (action == JournalAction::rename)
                    journaledRename(operations, state.path(), mover);
                else
                    journaledUndo(records, state.path(), mover);
            });
            // A finished run has ended its journal and changed the names for good, so there is
            // nothing to recover and the loop stops before that check.
            if (end == ChildEnd::finished) break;
            ASSERT_EQ(end, ChildEnd::crashed);
            expectRecovered(state.path(), before, volume.root(), action, 3,
                            "killed before move " + std::to_string(crashAt));
        }
        // The loop ends one past the number of moves. One move for each of the three entries would
        // end it at 4, so a higher value proves that there was at least one extra move.
        EXPECT_GT(crashAt, 4) << "the case-only change takes two moves";
    }
}
