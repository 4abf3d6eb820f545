/*
 * Renames real files through the command line, undoes the renaming, and checks the tree, the
 * output, the exit code and the journal along the way. The journal links the two commands: rename
 * writes its moves there, undo works from the last to the first, keeps only what it could not turn
 * back and removes the file when nothing is left. A stopped undo can therefore be run again on the
 * same journal. Because a journal that holds moves is not overwritten, a test that renames again
 * with the same journal has to undo in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "CliRun.h"
#include "FailingMover.h"
#include "JournalRun.h"
#include "NameMill/Journal.h"
#include "StoppedUndo.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace {

namespace fs = std::filesystem;

class RenameUndo : public JournalRun {
protected:
    // An unreadable journal fails the test, yet the helper goes on with an empty list, because
    // ASSERT cannot be used in a function that returns a value.
    std::vector<NameMill::RenameRecord> journalRecords() {
        const auto written = NameMill::decodeJournal(readText(journal));
        EXPECT_TRUE(written) << readText(journal);
        return written ? written->moves : std::vector<NameMill::RenameRecord>{};
    }
};

TEST_F(RenameUndo, RenameWritesTheJournalAndUndoTurnsItBack) {
    const auto a = dir.file("a.txt", "A"), b = dir.file("sub/b.txt", "B");
    const auto before = snapshot(dir.path());
    // The folder and a file in it are renamed together, so b ends up under both new names,
    // new-sub/new-b.txt. The output keeps the order of the arguments.
    const auto renamed = rename({a, dir.path() / "sub", b});
    ASSERT_EQ(renamed.code, 0) << renamed.err;
    EXPECT_EQ(readText(dir.path() / "new-a.txt"), "A");
    EXPECT_EQ(readText(dir.path() / "new-sub" / "new-b.txt"), "B");
    EXPECT_EQ(renamed.out, a.native() + " → " + (dir.path() / "new-a.txt").native() + "\n" +
                               (dir.path() / "sub").native() + " → " + (dir.path() / "new-sub").native() + "\n" +
                               b.native() + " → " + (dir.path() / "new-sub/new-b.txt").native() + "\n" +
                               "3 items renamed\n");
    EXPECT_EQ(journalRecords().size(), 3u);

    const auto undone = undo();
    ASSERT_EQ(undone.code, 0) << undone.err;
    EXPECT_FALSE(fs::exists(journal)) << "a finished undo removes its journal";
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST_F(RenameUndo, UndoStopsAtATakenNameAndTheJournalKeepsTheRest) {
    const auto a = dir.file("a.txt", "A"), b = dir.file("b.txt", "B");
    ASSERT_EQ(rename({a, b}).code, 0);
    // The undo begins with b, the last record, and turns it back; then it finds a.txt taken and
    // stops.
    dir.file("a.txt", "intruder");

    const auto stopped = run({"undo", "--journal", journal, "--json"});
    EXPECT_EQ(stopped.code, 5);
    EXPECT_NE(stopped.err.find("a.txt: ist schon vorhanden / already exists"), std::string::npos) << stopped.err;
    EXPECT_EQ(readText(b), "B") << "the records after the stop are undone";
    EXPECT_EQ(journalRecords(), (std::vector<NameMill::RenameRecord>{{a, dir.path() / "new-a.txt"}}));
    EXPECT_EQ(nlohmann::json::parse(stopped.out)["error"]["remaining"], 1);

    // With the name free again the same journal finishes the job. It was rewritten with a's record
    // alone, so b is not moved a second time.
    fs::remove(a);
    const auto finished = undo();
    EXPECT_EQ(finished.code, 0) << finished.err;
    EXPECT_EQ(readText(a), "A");
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(RenameUndo, AStoppedUndoSaysWhatIsLeftAndWhatToRun) {
    struct Case {
        const char* intruder;
        const char* kept;
    };
    // The moves are undone in the order c, b, a. With b.txt taken, both b and a are left, although
    // a's old name is free.
    for (const Case& c :
         {Case{"a.txt", "keeps the 1 move still to undo"}, Case{"b.txt", "keeps the 2 moves still to undo"}}) {
        SCOPED_TRACE(c.intruder);
        TempDir here;
        // The space makes the suggested command need quotes round the path; without them a shell
        // would read two arguments.
        const fs::path log = here.path() / "my journal.json";
        const auto stopped = stoppedUndo(run, here, log, c.intruder);
        EXPECT_EQ(stopped.code, 5);
        EXPECT_NE(stopped.err.find(c.kept), std::string::npos) << stopped.err;
        EXPECT_NE(stopped.err.find("run “tamsel-cli undo --journal '" + log.native() + "'” to continue"),
                  std::string::npos)
            << stopped.err;
        EXPECT_EQ(stopped.err.find("“Undo”"), std::string::npos) << "a terminal has no button";
    }
}

TEST_F(RenameUndo, ProblemsRefuseTheRenaming) {
    const auto a = dir.file("a.txt"), c = dir.file("c.txt");
    dir.file("b.txt");
    const auto before = snapshot(dir.path());
    // a.txt would become b.txt, which exists but is not among the items. c.txt has no “a” in its
    // name and stays. The output lists only the item with the problem, while its count covers
    // both.
    const auto result = rename({a, c}, R"([{"type":"replace","find":"a","replacement":"b"}])");
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out,
              "a.txt → b.txt  ⚠ The folder already contains a file with this name.\n"
              "2 items · 1 will be renamed · 1 problem – fix it before renaming\n");
    EXPECT_EQ(snapshot(dir.path()), before) << "nothing moved, no journal";
}

TEST_F(RenameUndo, NothingToChangeDoesNothing) {
    const auto a = dir.file("a.txt");
    const auto result = rename({a}, R"([{"type":"replace","find":"zzz","replacement":"y"}])");
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "1 item · none will be renamed\n");
    EXPECT_TRUE(fs::exists(a));
    // The journal is written even when nothing is renamed, and it has to decode: journalRecords
    // fails the test on one it cannot read.
    EXPECT_TRUE(journalRecords().empty());
    const auto undone = undo();
    EXPECT_EQ(undone.code, 6) << "an empty journal has nothing to undo, which is no success";
    EXPECT_NE(undone.err.find("holds nothing to undo"), std::string::npos) << undone.err;
    EXPECT_EQ(undone.out, "");
}

TEST_F(RenameUndo, AJournalThatHoldsARenamingIsNeverOverwritten) {
    const auto a = dir.file("a.txt"), b = dir.file("b.txt");
    ASSERT_EQ(rename({a}).code, 0);
    const auto second = rename({b});
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.err.find("journal.json"), std::string::npos) << second.err;
    EXPECT_TRUE(fs::exists(b)) << "refused before anything moved";
    EXPECT_EQ(journalRecords().size(), 1u);
}

TEST_F(RenameUndo, TheJournalIsNeverAnItem) {
    const auto a = dir.file("a.txt");
    dir.file("journal.json");
    // Taking the files of the folder turns up journal.json without its being named, and the
    // renaming is refused just as if it had been.
    const auto result = rename({"--folders", "files", dir.path()});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("journal.json"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::exists(a));
}

TEST_F(RenameUndo, AFailureMovedBackExitsThree) {
    const auto a = dir.file("a.txt");
    // A dangling link passes the existence test as free, but the exclusive rename refuses it.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "new-a.txt");
    const auto before = snapshot(dir.path());
    // Without --journal no journal is added to the folder, so the two snapshots can be compared as
    // they are.
    const auto result = run({"rename", "--steps", "-", a}, prefixNew);
    EXPECT_EQ(result.code, 3);
    EXPECT_NE(result.err.find("Nothing was renamed."), std::string::npos) << result.err;
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST_F(RenameUndo, AFailureNotMovedBackExitsFourAndSaysWhere) {
    const auto a = dir.file("a.txt", "A"), b = dir.file("b.txt", "B");
    // The second move fails, and so does moving the first item back.
    run.mover = FailingMover({2, 3});
    const auto result = rename({a, b}, prefixNew, {"--json"});
    EXPECT_EQ(result.code, 4);
    const auto unrestored = (dir.path() / "new-a.txt").native();
    EXPECT_NE(result.err.find("not all files could be renamed back"), std::string::npos) << result.err;
    // The path stands on a line of its own, and the JSON output gives the same path in an array.
    EXPECT_NE(result.err.find("\n" + unrestored + "\n"), std::string::npos) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["error"]["unrestored"], nlohmann::json::array({unrestored}));
    EXPECT_EQ(readText(unrestored), "A");
    EXPECT_EQ(readText(b), "B");
}

TEST_F(RenameUndo, JsonListsWhereEachItemWent) {
    const auto a = dir.file("a.txt");
    const auto result = rename({a}, prefixNew, {"--json"});
    ASSERT_EQ(result.code, 0) << result.err;
    // The whole document is compared, so a field added to the output fails this test too.
    EXPECT_EQ(nlohmann::json::parse(result.out),
              nlohmann::json::parse(R"({"renamed":[{"from":")" + a.native() + R"(","to":")" +
                                    (dir.path() / "new-a.txt").native() + R"("}],"renamedCount":1})"));
    EXPECT_EQ(nlohmann::json::parse(run({"undo", "--journal", journal, "--json"}).out)["undone"], 1);
}

TEST_F(RenameUndo, AMissingOrDamagedJournalIsAnInputError) {
    EXPECT_EQ(undo().code, 2) << "missing";
    // JSON of the wrong shape and text that is no JSON are treated alike: exit code 2, and the
    // file is neither rewritten nor removed.
    for (const char* content : {"{}", "[1]", R"([{"from":"relative","to":"/x"}])", "not json"}) {
        dir.file("journal.json", content);
        const auto result = undo();
        EXPECT_EQ(result.code, 2) << content;
        EXPECT_NE(result.err.find("journal.json"), std::string::npos) << result.err;
        EXPECT_EQ(readText(journal), content) << "a damaged journal is left as it is";
    }
}

TEST_F(RenameUndo, AJournalCutShortOrEditedMovesNothing) {
    const auto a = dir.file("a.txt", "A"), b = dir.file("b.txt", "B");
    ASSERT_EQ(rename({a, b}).code, 0);
    const std::string written = readText(journal);
    // Each case replaces the journal, so it is left out here; everything else must stay as the
    // renaming left it.
    const auto entries = [&] {
        auto found = snapshot(dir.path());
        found.erase("journal.json");
        return found;
    };
    const auto renamed = entries();
    // This is the position of the second line break: the first line opens the journal and the
    // second holds the first move.
    const auto firstLineEnd = written.find('\n', written.find('\n') + 1);
    struct Case {
        const char* what;
        std::string content;
    };
    // Undoing just the records that survive a cut would turn back one of the two files and lose
    // the way back for the other, so a journal is used whole or not at all.
    const Case cases[] = {
        {"without its end", written.substr(0, written.size() - 3)},
        {"cut inside a move", written.substr(0, written.size() / 2)},
        {"cut after the first move", written.substr(0, firstLineEnd)},
        {"its last move's identity as text", std::string(written).replace(written.rfind("\"inode\":") + 8, 0, "\"")},
        {"a second value after it", written + "{}"},
    };
    for (const auto& [what, content] : cases) {
        dir.file("journal.json", content);
        const auto result = undo();
        EXPECT_EQ(result.code, 2) << what;
        EXPECT_NE(result.err.find("damaged"), std::string::npos) << what << ": " << result.err;
        EXPECT_EQ(readText(journal), content) << what;
        EXPECT_EQ(entries(), renamed) << what << ": nothing moved";
    }
    dir.file("journal.json", " \n\t");
    EXPECT_EQ(undo().code, 6) << "a blank journal holds nothing to undo";
}

// The line appears after half a second: each move here takes longer.
void slowMove(const fs::path& from, const fs::path& to) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    NameMill::Renamer::exclusiveMove(from, to);
}

TEST_F(RenameUndo, AProgressLineCountsOnATerminalUnlessQuietOrJson) {
    struct Case {
        std::vector<std::string> options;
        bool terminal;
        bool shown;
    };
    const auto a = dir.file("a.txt");
    // The rounds share a.txt and the journal path. Each one undoes its renaming at the end, or the
    // next rename would be refused because the journal still holds a move.
    for (const auto& [options, terminal, shown] : {Case{{}, true, true}, Case{{"--quiet"}, true, false},
                                                   Case{{"--json"}, true, false}, Case{{}, false, false}}) {
        run.errIsTerminal = terminal;
        // Set anew in each round, because the rounds without a progress line put the quick mover
        // in place for their undo.
        run.mover = slowMove;
        const auto renamed = rename({a}, prefixNew, options);
        ASSERT_EQ(renamed.code, 0) << renamed.err;
        if (shown) {
            // The carriage return and the erase sequence come before the text, so each new count
            // overwrites the last. The count is still 0 because the line appears while the only
            // move is running.
            EXPECT_TRUE(renamed.err.starts_with("\r\x1b[KRenaming: 0 of 1")) << renamed.err;
            EXPECT_TRUE(renamed.err.ends_with("\r\x1b[K")) << "the line is erased at the end";
            const auto undone = undo();
            EXPECT_TRUE(undone.err.starts_with("\r\x1b[KUndoing: 0 of 1")) << undone.err;
        } else {
            EXPECT_EQ(renamed.err, "");
            run.mover = NameMill::Renamer::exclusiveMove;
            ASSERT_EQ(undo().code, 0);
        }
    }
}

}  // namespace
