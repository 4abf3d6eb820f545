/*
 * Renames real files through the model and checks disk, list, history, messages and journal after
 * success, failure, cancelling and undo. A successful renaming empties the list and adds a history
 * entry; undo works through the newest entry from its last move back and then restores the list.
 * Movers passed to setMover() make moves fail, watch them or hold them. The fixture's rename() and
 * undo() return when the work has ended, while model->rename() and model->undoLastRename() return
 * with it still running.
 */
#include <system_error>

#include "FailingMover.h"
#include "GatedMover.h"
#include "ModelFixture.h"
#include "NameMill/Journal.h"
#include "NameMill/Recovery.h"
#include "NameMill/Renamer.h"

namespace fs = std::filesystem;

namespace {

// A mover that fails on every call from the n-th on, so nothing can be moved back either.
FailingMover failingFrom(int n) {
    std::set<int> calls;
    // A hundred calls are far more than the one or two files in these tests can cause, moves back
    // included.
    for (int i = n; i < n + 100; ++i) calls.insert(i);
    return FailingMover(calls);
}

}  // namespace

TEST_F(ModelTest, RenameThenUndo) {
    addFiles({"a.txt", "keep.txt", "aa.txt"});
    // A copy of the whole items, so the comparison after undo covers more than names and order.
    const auto before = model->items();
    setSteps({replaceStep("a", "b")});
    model->setSelection({before[0].id});

    rename();
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"b.txt", "bb.txt", "keep.txt"}));
    EXPECT_TRUE(model->items().empty());
    EXPECT_TRUE(model->rows().empty());
    EXPECT_TRUE(model->selection().empty());
    ASSERT_EQ(model->history().size(), 1u);
    ASSERT_TRUE(model->lastResult());
    EXPECT_EQ(*model->lastResult(), model->history()[0]);
    EXPECT_EQ(model->lastResult()->originalItems, before);
    // keep.txt contains no a outside its extension or inside it, so it is among the original items
    // but not among the renamed locations.
    EXPECT_EQ(model->lastResult()->renamedURLs, (std::vector<fs::path>{dir.path() / "b.txt", dir.path() / "bb.txt"}));
    EXPECT_FALSE(model->showBackupHint());
    // The first renaming uses up the hint. The stored flag is what keeps it away after the
    // relaunch below.
    EXPECT_EQ(store.boolValue("backupHintSeen"), true);

    undo();
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"a.txt", "aa.txt", "keep.txt"}));
    EXPECT_EQ(model->items(), before) << "unchanged items come back too, in their order";
    EXPECT_TRUE(model->history().empty());
    EXPECT_FALSE(model->lastResult());
    EXPECT_FALSE(model->errorMessage());

    relaunch();
    EXPECT_FALSE(model->showBackupHint());
}

TEST_F(ModelTest, RenamedLocationsFollowARenamedFolder) {
    dir.folder("album");
    dir.file("album/a.jpg");
    // The file stands before its own folder, and both get a new name.
    model->add({dir.path() / "album/a.jpg", dir.path() / "album"});
    model->addFolders(NameMill::FolderChoice::folderItself);
    setSteps({replaceStep("a", "b")});

    rename();
    ASSERT_TRUE(model->lastResult());
    // The file is first renamed inside album, but the location reported must be the one after the
    // folder has moved too; album/b.jpg would lead nowhere.
    EXPECT_EQ(model->lastResult()->renamedURLs,
              (std::vector<fs::path>{dir.path() / "blbum/b.jpg", dir.path() / "blbum"}));
}

TEST_F(ModelTest, RenameDoesNothingWithAProblemOrWithoutAChange) {
    addFiles({"a.txt", "b.txt"});
    // The only x is in the extension, which the step leaves alone, so no name changes and there is
    // nothing to rename.
    setSteps({replaceStep("x", "y")});
    EXPECT_FALSE(model->canRename());
    rename();
    EXPECT_TRUE(model->history().empty());

    setSteps({replaceStep("a", "c")});
    EXPECT_TRUE(model->canRename());
    setSteps({replaceStep("a", "c"), replaceStep("b", "c")});  // both become c.txt
    ASSERT_GT(model->problemCount(), 0);
    EXPECT_FALSE(model->canRename()) << "one problem blocks the rows that could be renamed";
    rename();
    EXPECT_TRUE(model->history().empty());
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(model->items().size(), 2u);
}

TEST_F(ModelTest, RenameChecksTheDiskFirst) {
    addFiles({"a.txt"});
    setSteps({replaceStep("a", "b")});
    // The rows were worked out before this file existed and show no problem. rename() has to look
    // at the disk again, mark the row and move nothing.
    dir.file("b.txt", "someone else's");
    rename();
    EXPECT_TRUE(model->history().empty());
    EXPECT_EQ(model->rows()[0].problem, NameMill::NameProblem::exists);
    EXPECT_EQ(readText(dir.path() / "b.txt"), "someone else's");
}

TEST_F(ModelTest, SecondRenameThenTwoUndos) {
    addFiles({"a.txt"});
    setSteps({replaceStep("a", "b")});
    rename();
    // The renaming emptied the list, so the file has to be added again under its new name.
    model->add({dir.path() / "b.txt"});
    setSteps({replaceStep("b", "c")});
    rename();
    EXPECT_EQ(diskNames(dir.path()), std::vector<std::string>{"c.txt"});
    EXPECT_EQ(model->history().size(), 2u);

    // The newest entry goes first: c.txt becomes b.txt and then a.txt. Each undo restores the list
    // as it was before that one renaming.
    undo();
    EXPECT_EQ(diskNames(dir.path()), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(itemNames(), std::vector<std::string>{"b.txt"});
    undo();
    EXPECT_EQ(diskNames(dir.path()), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(itemNames(), std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(model->history().empty());
    undo();  // nothing left
    EXPECT_FALSE(model->errorMessage());
}

TEST_F(ModelTest, UndoStopsAtATakenNameAndContinuesLater) {
    addFiles({"a.txt", "c.txt"});
    setSteps({replaceStep("a", "b"), replaceStep("c", "d")});
    rename();
    ASSERT_EQ(model->history()[0].records.size(), 2u);

    // Undo runs backwards: d.txt returns to c.txt, then b.txt meets this file at a.txt and stops.
    dir.file("a.txt", "in the way");
    undo();
    ASSERT_TRUE(model->errorMessage());
    EXPECT_TRUE(model->errorMessage()->startsWith(
        "The renaming could not be undone completely. Once that is fixed, “Undo” continues from here.\n\na.txt: "))
        << model->errorMessage()->toStdString();
    ASSERT_EQ(model->history().size(), 1u);
    EXPECT_EQ(model->history()[0].records.size(), 1u) << "d.txt went back to c.txt already";
    EXPECT_TRUE(model->lastResult()) << "the result view stays";
    EXPECT_TRUE(model->items().empty());
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));

    fs::remove(dir.path() / "a.txt");
    // Cleared by hand, so that a message found after the next undo can only come from that undo.
    model->setErrorMessage(std::nullopt);
    undo();
    EXPECT_FALSE(model->errorMessage());
    EXPECT_TRUE(model->history().empty());
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"a.txt", "c.txt"}));
    // The second undo moved just one file, yet the full list comes back, because the entry still
    // holds all original items.
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "c.txt"}));
}

TEST_F(ModelTest, FailedRenameThatWasMovedBackKeepsTheList) {
    addFiles({"a.txt", "c.txt"});
    setSteps({replaceStep("a", "b"), replaceStep("c", "d")});
    model->setSelection({idOf("a.txt")});
    // Only the second move fails. The move back after it works again, so the disk ends up as it
    // was and list and selection can stay.
    model->setMover(FailingMover({2}));
    rename();
    ASSERT_TRUE(model->errorMessage());
    EXPECT_TRUE(model->errorMessage()->startsWith("Nothing was renamed.\n\n")) << model->errorMessage()->toStdString();
    // Some text must follow the fixed opening, so that the user learns the cause.
    EXPECT_GT(model->errorMessage()->size(), QStringLiteral("Nothing was renamed.\n\n").size());
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "c.txt"}));
    EXPECT_EQ(model->selection().size(), 1u);
    EXPECT_TRUE(model->history().empty());
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"a.txt", "c.txt"}));
}

TEST_F(ModelTest, FailedRenameThatCouldNotMoveBackEmptiesTheList) {
    addFiles({"a.txt", "c.txt"});
    setSteps({replaceStep("a", "b"), replaceStep("c", "d")});
    model->setSelection({idOf("a.txt")});
    // From the second call on each move fails, the move back included, so a file stays under
    // another name.
    model->setMover(failingFrom(2));
    rename();
    ASSERT_TRUE(model->errorMessage());
    const auto lead = QStringLiteral(
        "Renaming failed, and not all files could be renamed back. No file is lost; these are now here:\n\n");
    EXPECT_TRUE(model->errorMessage()->startsWith(lead)) << model->errorMessage()->toStdString();
    const auto moved = diskNames(dir.path());
    for (const auto& name : moved) {
        // Files that still have their old names need no mention; a file under any other name must
        // appear in the message.
        if (name != "a.txt" && name != "c.txt") {
            EXPECT_TRUE(model->errorMessage()->contains(QString::fromStdString(name))) << name;
        }
    }
    // The old list would no longer match the disk, so it goes. No history entry is made either, so
    // undo has nothing to take up here.
    EXPECT_TRUE(model->items().empty());
    EXPECT_TRUE(model->selection().empty());
    EXPECT_TRUE(model->history().empty());
    EXPECT_FALSE(model->lastResult());
}

TEST_F(ModelTest, UndoStoppedByAFailingMoveKeepsItsEntry) {
    addFiles({"a.txt"});
    setSteps({replaceStep("a", "b")});
    rename();
    const auto entry = model->history()[0];
    // Not even the first move back works, so the entry must stay exactly as it was, with no record
    // taken off.
    model->setMover(failingFrom(1));
    undo();
    ASSERT_TRUE(model->errorMessage());
    EXPECT_TRUE(model->errorMessage()->startsWith("The renaming could not be undone completely. Once that is fixed"));
    EXPECT_EQ(model->history(), std::vector<Completed>{entry});
    EXPECT_EQ(diskNames(dir.path()), std::vector<std::string>{"b.txt"});
}

TEST_F(ModelTest, RevealShowsAtMostTwoHundredItems) {
    std::vector<fs::path> urls;
    urls.reserve(250);
    // The paths need not exist, as only what is passed on to the desktop counts: 250 go in, and
    // the first 200 come out in a single call.
    for (int i = 0; i < 250; ++i) urls.push_back(dir.path() / std::to_string(i));
    model->revealInFinder(urls);
    ASSERT_EQ(desktop.revealed.size(), 1u);
    EXPECT_EQ(desktop.revealed[0], std::vector<fs::path>(urls.begin(), urls.begin() + 200));
}

// Every renaming and undo has its plan on disk before the first move, and nothing once it ended.
TEST_F(ModelTest, RenamingAndUndoWriteTheirJournalAheadAndRemoveIt) {
    // The journals get a folder of their own, so that is_empty() below is not disturbed by the
    // files being renamed.
    TempDir state;
    model->setStateFolder(state.path());
    addFiles({"a.txt", "b.txt"});
    model->setSteps({replaceStep("a", "c")});
    std::vector<NameMill::JournalAction> seen;
    model->setMover([&](const std::filesystem::path& from, const std::filesystem::path& to) {
        // The journal is on the disk at this moment but must not pass for an interrupted one, or
        // recovery could be offered for a renaming still under way.
        const auto waiting = NameMill::findInterrupted(state.path());
        EXPECT_TRUE(waiting.empty()) << "the running renaming holds its journal";
        for (const auto& entry : std::filesystem::directory_iterator(state.path())) {
            const auto journal = NameMill::decodeJournal(readText(entry.path()));
            if (journal) seen.push_back(journal->action);
        }
        // The real move comes after the look at the journal, so a plan written only after the
        // first move would be missed for it.
        NameMill::Renamer::exclusiveMove(from, to);
    });
    rename();
    ASSERT_FALSE(model->errorMessage()) << model->errorMessage()->toStdString();
    EXPECT_TRUE(std::filesystem::is_empty(state.path()));
    undo();
    EXPECT_TRUE(std::filesystem::is_empty(state.path()));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), NameMill::JournalAction::rename);
    EXPECT_EQ(seen.back(), NameMill::JournalAction::undo);
}

// Its journal moved along, a renaming could neither end it nor be recovered after a crash.
TEST_F(ModelTest, ARenamingThatWouldMoveTheStateFolderIsRefusedBeforeAnythingMoves) {
    const auto home = dir.folder("home");
    // The state folder lies inside home, so renaming home to house would carry it along.
    model->setStateFolder(home / ".local/state/tamsel");
    model->add({home});
    model->addFolders(NameMill::FolderChoice::folderItself);
    setSteps({replaceStep("home", "house")});
    rename();
    ASSERT_TRUE(model->errorMessage());
    EXPECT_TRUE(model->errorMessage()->startsWith(QStringLiteral("Nothing was renamed.\n\n")))
        << model->errorMessage()->toStdString();
    EXPECT_TRUE(fs::exists(home));
    EXPECT_FALSE(fs::exists(dir.path() / "house"));
    EXPECT_TRUE(model->history().empty());
}

TEST_F(ModelTest, RenamingRunsAsWorkThatTakesNoEditsAndCanBeCancelled) {
    TempDir state;
    model->setStateFolder(state.path());
    addFiles({"a.txt", "aa.txt"});
    const auto before = model->items();
    setSteps({replaceStep("a", "b")});
    GatedMover gate;
    // The mover holds the renaming until gate.open(), so the calls in between are certain to meet
    // a model at work.
    model->setMover(gate);

    model->rename();
    ASSERT_TRUE(model->work());
    EXPECT_EQ(model->work()->kind, WorkKind::renaming);
    EXPECT_FALSE(model->canRename());
    setSteps({replaceStep("a", "c")});
    model->clearList();
    model->undoLastRename();
    EXPECT_EQ(model->items(), before) << "the list takes no edits meanwhile";
    EXPECT_EQ(newNames(), (std::vector<std::string>{"b.txt", "bb.txt"})) << "nor do the steps";

    // The order matters: with the gate opened first, the renaming could be over before the
    // cancelling took effect.
    model->cancelWork();
    gate.open();
    model->waitForWork();
    EXPECT_FALSE(model->work());
    ASSERT_TRUE(model->errorMessage());
    EXPECT_TRUE(model->errorMessage()->startsWith(QStringLiteral("Nothing was renamed.\n\n")))
        << model->errorMessage()->toStdString();
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"a.txt", "aa.txt"}));
    // What had been moved by then was moved back, so the list still fits the disk and is kept.
    EXPECT_EQ(model->items(), before);
    EXPECT_TRUE(model->history().empty());
    EXPECT_TRUE(fs::is_empty(state.path())) << "a stopped renaming leaves no journal";
}

TEST_F(ModelTest, CancelledUndoKeepsWhatIsLeftToUndo) {
    addFiles({"a.txt", "aa.txt"});
    setSteps({replaceStep("a", "b")});
    rename();
    GatedMover gate;
    // The gate is set only after the renaming, so it holds the moves of the undo alone.
    model->setMover(gate);

    model->undoLastRename();
    ASSERT_TRUE(model->work());
    EXPECT_EQ(model->work()->kind, WorkKind::undoing);
    // This makes the result certain. Cancelled before a move had begun, the undo might move
    // nothing; now the held move still finishes and the next one does not start.
    gate.waitUntilHeld();
    model->cancelWork();
    gate.open();
    model->waitForWork();
    ASSERT_EQ(model->history().size(), 1u);
    EXPECT_EQ(model->history()[0].records.size(), 1u) << "the move under way finished, the other waits";
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"aa.txt", "b.txt"})) << "the last move is undone first";
    ASSERT_TRUE(model->errorMessage());

    // One record is left, b.txt back to a.txt, and the real move takes over for it. The undo
    // continues from there and does not repeat the move of aa.txt.
    model->setMover(NameMill::Renamer::exclusiveMove);
    undo();
    EXPECT_TRUE(model->history().empty());
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"a.txt", "aa.txt"}));
}
