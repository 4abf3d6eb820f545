/*
 * Checks that Renamer::undo() turns back what Renamer::perform() did. perform() returns a record
 * for each move it made, and undo() works through them from the last to the first. When it cannot
 * go on, it throws an UndoError that carries the records not yet turned back, and handing these to
 * undo() again continues the work. The tests compare snapshots of a temporary folder taken before
 * and after. A table of cases checks finalURLs(), which works out where the items of a list of
 * operations end up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FailingMover.h"
#include "NameMill/RenameError.h"
#include "NameMill/Renamer.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace fs = std::filesystem;
using namespace NameMill;

TEST(Undo, NothingToUndo) {
    EXPECT_NO_THROW(Renamer::undo({}));
}

TEST(Undo, TurnsASwapAndAFolderBack) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto b = dir.file("b.txt", "B");
    const auto folder = dir.folder("album");
    const auto photo = dir.file("album/p.jpg", "P");
    const auto before = snapshot(dir.path());
    const auto records = Renamer::perform({{a, "b.txt"}, {b, "a.txt"}, {folder, "Album"}, {photo, "q.jpg"}});
    // Without this check, a perform() that moved nothing would let the last comparison pass.
    ASSERT_NE(snapshot(dir.path()), before);
    Renamer::undo(records);
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(Undo, StopsWhereAnOldNameIsTakenAndContinuesLater) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto c = dir.file("c.txt", "C");
    const auto records = Renamer::perform({{a, "b.txt"}, {c, "d.txt"}});
    ASSERT_EQ(records.size(), 2U);
    // The undo first takes d.txt back to c.txt and then meets this new a.txt where b.txt has to
    // go. So records[0] alone remains, and the newcomer keeps its text.
    dir.file("a.txt", "newcomer");
    try {
        Renamer::undo(records);
        FAIL() << "undid onto the newcomer";
    } catch (const UndoError& error) {
        EXPECT_EQ(error.errorDescription(), "a.txt: ist schon vorhanden / already exists");
        EXPECT_EQ(error.remaining, std::vector<RenameRecord>{records[0]});
        EXPECT_EQ(snapshot(dir.path()),
                  (TreeSnapshot{{"a.txt", "file:newcomer"}, {"b.txt", "file:A"}, {"c.txt", "file:C"}}));
        fs::remove(a);
        Renamer::undo(error.remaining);
    }
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"a.txt", "file:A"}, {"c.txt", "file:C"}}));
}

TEST(Undo, RenamedItemDeletedMeanwhile) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto c = dir.file("c.txt", "C");
    const auto records = Renamer::perform({{a, "b.txt"}, {c, "d.txt"}});
    // The last record is the first to be undone, so the missing d.txt stops the undo before any
    // move: both records remain and b.txt keeps its name.
    fs::remove(dir.path() / "d.txt");
    try {
        Renamer::undo(records);
        FAIL() << "undid a file that is gone";
    } catch (const UndoError& error) {
        EXPECT_EQ(error.file, "d.txt");
        EXPECT_EQ(error.underlying, "No such file or directory");
        EXPECT_EQ(error.remaining, records);
    }
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"b.txt", "file:A"}}));
}

TEST(Undo, OldNameHeldByTheMovedEntryItselfIsNoObstacle) {
    // What a volume that ignores letter case shows; a hard link gives the same picture anywhere.
    TempDir dir;
    // Both names lead to the same file, so the old name exists without another item holding it.
    // The undo must notice this and still try the move.
    const auto moved = dir.file("Photo.jpg", "P");
    fs::create_hard_link(moved, dir.path() / "photo.jpg");
    std::vector<RenameRecord> attempted;
    const Renamer::Mover recording = [&](const fs::path& from, const fs::path& to) { attempted.push_back({from, to}); };
    Renamer::undo({{dir.path() / "photo.jpg", moved}}, recording);
    EXPECT_EQ(attempted, (std::vector<RenameRecord>{{moved, dir.path() / "photo.jpg"}}));
}

TEST(Undo, FailedMoveBackKeepsTheRest) {
    TempDir dir;
    const auto records = Renamer::perform({{dir.file("a", "A"), "b"}, {dir.file("c", "C"), "d"}});
    try {
        // The second move back fails. By then c has its old name again while b still has the new
        // one, so records[0] is what remains.
        Renamer::undo(records, FailingMover({2}));
        FAIL() << "no error";
    } catch (const UndoError& error) {
        EXPECT_EQ(error.errorDescription(), "b: Input/output error");
        EXPECT_EQ(error.remaining, std::vector<RenameRecord>{records[0]});
    }
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"b", "file:A"}, {"c", "file:C"}}));
}

// An operation gives the path an item has before any renaming, and its new last name. At the same
// index, expected holds the place of that item once all operations are done.
struct FinalUrlCase {
    const char* name;
    std::vector<RenameOperation> operations;
    std::vector<fs::path> expected;
};

// GoogleTest finds this function by its name and prints the case with it, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const FinalUrlCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class FinalUrls : public ::testing::TestWithParam<FinalUrlCase> {};

TEST_P(FinalUrls, FollowRenamedFolders) {
    EXPECT_EQ(Renamer::finalURLs(GetParam().operations), GetParam().expected);
}

// The paths describe the state before any renaming, so an item may stand before its folder:
// /d/F/H/a becomes /d/G/I/b although F and H are renamed after it. Paths are brought to a normal
// form first, which makes /d/./a and /d/F/ the same as /d/a and /d/F. When an item appears twice,
// its last new name counts, for what lies inside it too. The root has no name to change and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinalUrls,
    ::testing::Values(
        FinalUrlCase{"renamedFile", {{"/d/x/../a.txt", "b.txt"}}, {"/d/b.txt"}},
        FinalUrlCase{"fileInRenamedFolder", {{"/d/F", "G"}, {"/d/F/a.txt", "a.txt"}}, {"/d/G", "/d/G/a.txt"}},
        FinalUrlCase{"bothRenamed", {{"/d/F/a.txt", "b.txt"}, {"/d/F/", "G"}}, {"/d/G/b.txt", "/d/G"}},
        FinalUrlCase{"nestedFolders",
                     {{"/d/F/H/a", "b"}, {"/d/F", "G"}, {"/d/F/H", "I"}, {"/d/F/H/c", "c"}},
                     {"/d/G/I/b", "/d/G", "/d/G/I", "/d/G/I/c"}},
        FinalUrlCase{"folderOfTheSameNameElsewhere", {{"/d/F", "G"}, {"/e/F/a", "b"}}, {"/d/G", "/e/F/b"}},
        FinalUrlCase{"inTheRoot", {{"/a", "b"}, {"/a/c", "c"}}, {"/b", "/b/c"}},
        FinalUrlCase{"theRootItself", {{"/", "b"}, {"/a", "c"}}, {"/", "/c"}},
        FinalUrlCase{"laterOperationWins", {{"/d/a", "b"}, {"/d/./a", "c"}}, {"/d/c", "/d/c"}},
        FinalUrlCase{"laterOperationOnAFolderWins",
                     {{"/d/F", "G"}, {"/d/F/a", "b"}, {"/d/F/", "H"}},
                     {"/d/H", "/d/H/b", "/d/H"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop request ends the undo before its next move, like an undo that had to stop.
TEST(Undo, StopsOnRequestAtEveryMoveAndContinuesLater) {
    // A swap is undone in four moves. Stopping after 0 to 3 of them leaves at least one to do, so
    // each round must throw.
    for (std::size_t stopAfter = 0; stopAfter < 4; ++stopAfter) {
        TempDir dir;
        const auto a = dir.file("a.txt", "A");
        const auto b = dir.file("b.txt", "B");
        const auto before = snapshot(dir.path());
        const auto records = Renamer::perform({{a, "b.txt"}, {b, "a.txt"}});
        ASSERT_EQ(records.size(), 4U);
        MoveProgress progress;
        // For 0 the request is there before the undo begins; for the other counts the mover sets
        // it after that many moves.
        progress.stopRequested = stopAfter == 0;
        std::size_t calls = 0;
        const Renamer::Mover stopping = [&](const fs::path& from, const fs::path& to) {
            Renamer::exclusiveMove(from, to);
            if (++calls == stopAfter) progress.stopRequested = true;
        };
        try {
            Renamer::undo(records, stopping, &progress);
            ADD_FAILURE() << "not stopped after move " << stopAfter;
        } catch (const UndoError& error) {
            EXPECT_EQ(error.underlying, "vom Benutzer angehalten / stopped by the user");
            // Moves already made are taken off the back of the list: after one move, records 0 to
            // 2 remain.
            EXPECT_EQ(error.remaining, std::vector<RenameRecord>(records.begin(), records.end() - stopAfter));
            EXPECT_EQ(progress.done, stopAfter);
            EXPECT_EQ(progress.total, 4U);
            Renamer::undo(error.remaining);
        }
        EXPECT_EQ(snapshot(dir.path()), before) << "stop after move " << stopAfter;
    }
}

// The write-ahead journal of an undo must list the moves in the order they are made, each from
// the new name back to the old one, with the identity of the entry that moves.
TEST(Undo, HandsItsPlanTheMovesBackLastFirst) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto b = dir.file("b.txt", "B");
    const auto c = dir.file("c.txt", "C");
    const auto records = Renamer::perform({{a, "b.txt"}, {b, "a.txt"}, {c, "d.txt"}});
    // The swap takes four moves and c.txt takes one.
    ASSERT_EQ(records.size(), 5U);
    std::vector<RenameRecord> planned;
    Renamer::undo(records, Renamer::Mover(), nullptr, [&](const PlannedMoves& moves) {
        for (std::size_t i = 0; i < moves.size(); ++i)
            planned.push_back({moves[i].from, moves[i].to, moves[i].identity});
    });
    ASSERT_EQ(planned.size(), records.size());
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const RenameRecord& record = records[records.size() - 1 - i];
        // The expected record swaps from and to but carries no identity, so the identity is
        // compared on its own.
        EXPECT_EQ(planned[i], (RenameRecord{record.to, record.from})) << "move " << i;
        EXPECT_EQ(planned[i].identity, record.identity) << "move " << i;
    }
}
