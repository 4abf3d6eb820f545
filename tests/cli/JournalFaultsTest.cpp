/*
 * Damages, misplaces or interrupts the journal around a renaming, its undo or its recovery, and
 * checks by exit code, error text and tree snapshots what moved and what did not. Two journals are
 * in play: the one named with --journal, which undo reads, and the in-flight one in the state
 * folder, which blocks rename and undo until recover has dealt with it. Tests swap the mover of
 * CliRun to place a fault at an exact move, and leave the journal out of a snapshot where they
 * wrote it themselves.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "FailingMover.h"
#include "JournalRun.h"
#include "NameMill/InFlightJournal.h"
#include "NameMill/Journal.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace {

namespace fs = std::filesystem;

// a → b → c → a
const std::string rotation = R"([{"type":"replace","find":"^a$","replacement":"t1","useRegex":true},)"
                             R"({"type":"replace","find":"^b$","replacement":"t2","useRegex":true},)"
                             R"({"type":"replace","find":"^c$","replacement":"a","useRegex":true},)"
                             R"({"type":"replace","find":"^t1$","replacement":"b","useRegex":true},)"
                             R"({"type":"replace","find":"^t2$","replacement":"c","useRegex":true}])";

class JournalFaults : public JournalRun {
protected:
    // The journal of a renaming whose process died after its moves, before its journal ended.
    void leaveAnInterruptedRenaming(const fs::path& from, const fs::path& to) {
        // The identity has to be read first: after the move nothing is left under the old name to
        // read it from.
        const auto identity = NameMill::Renamer::identifier(from);
        NameMill::Renamer::exclusiveMove(from, to);
        const std::vector<NameMill::RenameRecord> moves{{from, to, identity}};
        // The journal object is a temporary, gone when this statement ends. The callers need its
        // file to stay in the state folder, since that is what blocks the next command and what
        // recover works from.
        NameMill::InFlightJournal(run.state.path(), NameMill::JournalAction::rename, moves);
    }
};

}  // namespace

TEST_F(JournalFaults, AnUndoneJournalIsNeverReplayed) {
    const auto a = dir.file("a", "A"), b = dir.file("b", "B"), c = dir.file("c", "C");
    const auto before = snapshot(dir.path());
    // a becomes b, b becomes c and c becomes a, so each new name is also an old one. After the
    // undo every path in the journal exists again, and a replay cannot fail just because a renamed
    // file is missing: the identities have to decide.
    ASSERT_EQ(rename({a, b, c}, rotation).code, 0);
    const auto written = readText(journal);
    ASSERT_EQ(undo().code, 0);
    ASSERT_EQ(snapshot(dir.path()), before);

    // As if the journal could be neither marked undone nor removed: its identities refuse it.
    dir.file("journal.json", written);
    const auto replayed = undo();
    EXPECT_EQ(replayed.code, 5);
    EXPECT_NE(replayed.err.find("is no longer the renamed entry"), std::string::npos) << replayed.err;
    auto now = snapshot(dir.path());
    now.erase("journal.json");
    EXPECT_EQ(now, before) << "nothing moved";

    // As if it could be marked but not removed: nothing to undo.
    NameMill::writeJournalFile(journal, {NameMill::JournalAction::rename, NameMill::JournalState::undone,
                                         NameMill::decodeJournal(written)->moves});
    // The moves are still listed in this journal, so exit code 6 shows that its state alone leaves
    // nothing to undo.
    EXPECT_EQ(undo().code, 6);
}

TEST_F(JournalFaults, RecordsThatLeaveTheirFolderAreRefusedBeforeAnythingMoves) {
    const auto secret = dir.file("private/secret.key", "S");
    dir.folder("public");
    const auto before = snapshot(dir.path());
    const auto identity = NameMill::Renamer::identifier(secret);
    // Written by hand with the true device and inode of the secret file, so an identity check
    // would find nothing wrong. Undo would move `to` back to `from`, out of private into public; a
    // record whose two paths lie in different folders counts as damage.
    const std::string text = R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[{"from":")" +
                             (dir.path() / "public/leaked.key").native() + R"(","to":")" + secret.native() +
                             R"(","device":)" + std::to_string(identity->device) + R"(,"inode":)" +
                             std::to_string(identity->inode) + "}]}";
    dir.file("journal.json", text);
    const auto result = undo();
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("damaged"), std::string::npos) << result.err;
    auto now = snapshot(dir.path());
    now.erase("journal.json");
    EXPECT_EQ(now, before);
}

TEST_F(JournalFaults, AJournalInsideARenamedFolderIsRefusedBeforeAnythingMoves) {
    const auto photos = dir.folder("photos");
    dir.file("photos/p.jpg", "P");
    journal = photos / "sub" / "undo.json";
    // photos would become new-photos and take sub with it, leaving the journal's path pointing
    // nowhere. sub exists so that a missing folder cannot be the cause of exit code 2.
    dir.folder("photos/sub");
    const auto before = snapshot(dir.path());
    const auto result = rename({photos});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("undo.json"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(snapshot(dir.path()), before);
}

// The journal counts as an item whether its own name would change or not: either way the renaming
// could replace it or carry it away, and the refusal comes before any problem is shown.
TEST_F(JournalFaults, AJournalAmongTheItemsIsRefusedBeforeAnythingMoves) {
    const struct {
        const char* name;
        std::string steps;
    } cases[] = {{"renamed", prefixNew},
                 {"unchanged", R"([{"type":"replace","find":"a.txt","replacement":"b.txt"}])"},
                 {"with a problem elsewhere", R"([{"type":"replace","find":"a.txt","replacement":"b/c"}])"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TempDir here;
        const auto a = here.file("a.txt", "A");
        journal = here.path() / "journal.json";
        // The journal is valid and holds no moves. One that held a renaming would be refused for
        // that alone, and the test would not show that being an item is enough.
        NameMill::writeJournalFile(journal, {NameMill::JournalAction::rename, NameMill::JournalState::done, {}});
        const auto before = snapshot(here.path());
        const auto result = rename({a, journal}, testCase.steps);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find("is one of the items"), std::string::npos) << result.err;
        EXPECT_EQ(snapshot(here.path()), before);
    }
}

// Made at the first renaming, or there already: either way a renaming that carried it along could
// neither end its journal nor be recovered.
TEST_F(JournalFaults, ARenamingThatWouldMoveTheStateFolderIsRefusedBeforeAnythingMoves) {
    for (const bool stateFolderExists : {false, true}) {
        SCOPED_TRACE(stateFolderExists ? "existing state folder" : "state folder not made yet");
        const TempDir here;
        const auto home = here.folder("home");
        here.file("home/p.jpg", "P");
        // The state folder lies inside the folder to be renamed and the journal outside it, so
        // only the state folder can be the reason for the refusal.
        run.stateFolder = home / ".local/state/tamsel";
        if (stateFolderExists) fs::create_directories(run.stateFolder);
        journal = here.path() / "journal.json";
        const auto before = snapshot(here.path());
        const auto result = rename({home});
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find("keeps the journal of a renaming"), std::string::npos) << result.err;
        EXPECT_EQ(snapshot(here.path()), before);
    }
}

TEST_F(JournalFaults, AJournalThatCannotBeWrittenAfterTheMovesHasItsOwnExitCode) {
    const auto a = dir.file("a.txt", "A");
    const auto folder = dir.folder("journals");
    journal = folder / "j.json";
    // Copied before it is replaced: the new mover calls this copy, while a call to run.mover there
    // would call itself without end.
    const auto mover = run.mover;
    run.mover = [&](const fs::path& from, const fs::path& to) {
        // Removed during the move, so that the renaming starts with a folder that exists and fails
        // only when its journal is to be written there.
        fs::remove_all(folder);
        mover(from, to);
    };
    const auto result = rename({a}, prefixNew, {"--json"});
    EXPECT_EQ(result.code, 7);
    const auto output = nlohmann::json::parse(result.out);
    EXPECT_EQ(output["renamedCount"], 1);
    EXPECT_EQ(output["journalError"], "No such file or directory");
    EXPECT_NE(result.err.find(R"("to":")" + (dir.path() / "new-a.txt").native()), std::string::npos)
        << "the way back goes to the error stream: " << result.err;
    // No in-flight journal may be left over, or the next renaming would be refused until a
    // recover.
    EXPECT_TRUE(fs::is_empty(run.state.path()));
}

TEST_F(JournalFaults, AnEmptyJournalDoesNotBlockTheNextRenaming) {
    const auto a = dir.file("a.txt", "A");
    run.mover = FailingMover({1});
    ASSERT_EQ(rename({a}).code, 3) << "rolled back, the journal stays empty";
    run.mover = NameMill::Renamer::exclusiveMove;
    const auto result = rename({a});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(readText(dir.path() / "new-a.txt"), "A");
}

TEST_F(JournalFaults, ACleanUpThatFailedIsReportedWhereTheExtraNameIs) {
    const auto a = dir.file("a.txt", "A");
    run.mover = [](const fs::path& from, const fs::path& to) {
        // The link puts the file under the new name while the old one stays, and the throw then
        // reports a failed move. The new name is left over as a second one, hence exit code 4 and
        // its path in the message.
        fs::create_hard_link(from, to);
        throw std::system_error(EIO, std::generic_category());
    };
    const auto result = rename({a});
    EXPECT_EQ(result.code, 4);
    EXPECT_NE(result.err.find((dir.path() / "new-a.txt").native()), std::string::npos) << result.err;
}

TEST_F(JournalFaults, ASignalStopsTheRenamingAndEverythingGoesBack) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TempDir files;
        const auto a = files.file("a", "A"), b = files.file("b", "B"), c = files.file("c", "C");
        const auto before = snapshot(files.path());
        int calls = 0;
        // The signal arrives during the second move, and again at every move of the rollback.
        run.mover = [&](const fs::path& from, const fs::path& to) {
            // The first call moves normally. The second raises the signal and still makes its
            // move, so there is something to turn back, and the signals raised meanwhile must not
            // stop that. Without a handler in place the raise would end the test process.
            if (++calls >= 2) std::raise(signal);
            NameMill::Renamer::exclusiveMove(from, to);
        };
        const auto result = run({"rename", "--steps", "-", a, b, c}, rotation);
        EXPECT_EQ(result.code, 3) << signal;
        EXPECT_NE(result.err.find("stopped by the user"), std::string::npos) << result.err;
        EXPECT_EQ(snapshot(files.path()), before) << signal;
        EXPECT_TRUE(fs::is_empty(run.state.path()));
    }
}

TEST_F(JournalFaults, AnInterruptedRenamingBlocksRenameAndUndoUntilRecovered) {
    const auto a = dir.file("a.txt", "A"), c = dir.file("c.txt", "C");
    // This finished renaming gives undo a journal with a real move in it. Its refusal below can
    // then only come from the interrupted renaming, and its success at the end shows that the
    // block is gone.
    ASSERT_EQ(rename({c}).code, 0);
    leaveAnInterruptedRenaming(a, dir.path() / "b.txt");

    for (const auto& refused : {rename({dir.path() / "new-c.txt"}), undo()}) {
        EXPECT_EQ(refused.code, 2);
        EXPECT_NE(refused.err.find("tamsel-cli recover"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("1 entry in"), std::string::npos) << refused.err;
    }
    const auto recovered = run({"recover", "--json"});
    EXPECT_EQ(recovered.code, 0) << recovered.err;
    const auto report = nlohmann::json::parse(recovered.out);
    EXPECT_EQ(report["complete"], true);
    EXPECT_EQ(report["recovered"][0]["entries"], 1);
    EXPECT_EQ(readText(a), "A");

    const auto nothing = run({"recover"});
    EXPECT_EQ(nothing.code, 0);
    EXPECT_EQ(nothing.out, "Nothing to recover.\n");
    EXPECT_EQ(undo().code, 0) << "unblocked";
}

TEST_F(JournalFaults, RecoverSaysWhatItCouldNotRestore) {
    const auto a = dir.file("a.txt", "A");
    leaveAnInterruptedRenaming(a, dir.path() / "b.txt");
    // Another file takes the old name after the process died. Recover may not replace it, so the
    // renamed file stays at b.txt with its content and is named in the output.
    dir.file("a.txt", "newcomer");
    const auto result = run({"recover"});
    EXPECT_EQ(result.code, 4);
    EXPECT_NE(result.out.find("No file is lost; these are now here:\n" + (dir.path() / "b.txt").native()),
              std::string::npos)
        << result.out;
    EXPECT_EQ(readText(dir.path() / "b.txt"), "A");
}
