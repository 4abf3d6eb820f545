/*
 * Puts files, folders and drags into the model's list and checks which items come out, in what
 * order, and whether the sort columns survive. Files are real ones in the fixture's folder dir,
 * and paths from the panel, from add() and from handleDrop() all end up in the same list. Folders
 * take two steps: they first wait in pendingFolders(), then addFolders() settles what is taken
 * from them. A listing runs as work of its own, so waitForWork() must come before its files are
 * read.
 */
#include "ModelFixture.h"

namespace fs = std::filesystem;
using NameMill::FolderChoice;
using NameMill::Uuid;

namespace {

// A drop element has a path part and a text part. These helpers fill one and leave the other
// empty, as a test may mix several kinds in one drop.
ListDrop textDrop(const std::string& text) {
    return {std::nullopt, text};
}
// Rows and steps both travel as text, so the prefix before the id is what tells them apart.
ListDrop itemDrop(const Uuid& id) {
    return textDrop("item:" + id.toString());
}
ListDrop stepDrop(const Uuid& id) {
    return textDrop("step:" + id.toString());
}
ListDrop fileDrop(const fs::path& path) {
    return {path, std::nullopt};
}

// Setting the sort order does not sort by itself. Tests can therefore put these columns on a list
// such as D, A, B, C and use them as a marker that is either kept or cleared.
const std::vector<SortKey> byName{{SortColumn::oldName, SortDirection::ascending}};

}  // namespace

TEST_F(ModelTest, ChooseFilesAddsThePanelsChoice) {
    // The fixture's desktop answers with these paths and records the prompt and message it was
    // given.
    desktop.chosen = {dir.file("a.txt"), dir.file("b.txt")};
    model->chooseFiles();
    EXPECT_EQ(desktop.prompt, "Add");
    EXPECT_EQ(desktop.message, "Choose files or folders to rename");
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt"}));

    desktop.chosen.clear();  // cancelled
    model->chooseFiles();
    EXPECT_EQ(model->items().size(), 2u);
}

TEST_F(ModelTest, SameLocationIsAddedOnce) {
    const auto a = dir.file("sub/a.txt");
    // sub/./../sub/a.txt spells the same file as sub/a.txt, so comparing the plain text of the
    // paths would list it twice.
    const auto sameA = dir.path() / "sub" / "." / ".." / "sub" / "a.txt";
    // The missing file and the relative path are left out as well, so four paths give one item.
    model->add({a, sameA, dir.path() / "missing.txt", "relative.txt"});
    ASSERT_EQ(model->items().size(), 1u);
    EXPECT_EQ(model->items()[0].url, a) << "the location is kept as it was passed in";
    // The comparison also covers items from earlier calls, not just the paths of one call.
    model->add({sameA});
    EXPECT_EQ(model->items().size(), 1u);
}

TEST_F(ModelTest, ItemsAreTheEntriesTheKernelResolves) {
    const auto x = dir.file("real/sub/x.txt");
    // There are two files named x.txt so that a wrong path shows. The kernel follows link to
    // real/sub before it goes up, so link/../x.txt is real/x.txt. Shortening the text first would
    // give an x.txt directly in dir, which does not exist.
    const auto upper = dir.file("real/x.txt");
    fs::create_directory_symlink(dir.path() / "real/sub", dir.path() / "link");
    fs::create_symlink(upper, dir.path() / "fileLink");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    model->add({dir.path() / "real/sub/."});
    EXPECT_EQ(model->pendingFolders(), std::vector<fs::path>{dir.path() / "real/sub"}) << "a dot names the folder";
    // This brings in real/sub/x.txt, so link/x.txt below names a file that is already listed and
    // adds nothing.
    model->addFolders(FolderChoice::filesInFolder);
    model->waitForWork();
    model->add(
        {dir.path() / "link/x.txt", dir.path() / "link/../x.txt", dir.path() / "fileLink", dir.path() / "dangling"});
    std::vector<fs::path> urls;
    for (const auto& item : model->items()) urls.push_back(item.url);
    EXPECT_EQ(urls, (std::vector<fs::path>{x, upper, dir.path() / "fileLink", dir.path() / "dangling"}))
        << "folders on the way resolved, a link at the end kept, also where its target is missing";
    // The folder shown is the resolved one, not the link that was passed in.
    EXPECT_EQ(model->rows()[0].folderName(), "sub");
}

TEST_F(ModelTest, AFolderGivenWithATrailingSeparatorIsItself) {
    const auto holiday = dir.folder("Holiday");
    // A path that ends in a separator has an empty filename and the folder itself as its parent.
    // Taken as it stands, the row would have no name.
    model->add({fs::path(holiday.native() + "/")});
    // Taking the folder itself needs no listing, so the item is there without waitForWork().
    model->addFolders(FolderChoice::folderItself);
    ASSERT_EQ(model->items().size(), 1u);
    EXPECT_EQ(model->items()[0].url, holiday);
    EXPECT_EQ(model->rows()[0].folderName(), dir.path().filename().string());
}

TEST_F(ModelTest, LastResultStaysUntilSomethingIsAdded) {
    addFiles({"a.txt"});
    setSteps({replaceStep("a", "b")});
    rename();
    ASSERT_TRUE(model->lastResult());

    model->add({dir.path() / "missing.txt"});
    EXPECT_TRUE(model->lastResult()) << "nothing was added";
    // b.txt is on the disk since the renaming, so this time an item is really added and the old
    // result goes.
    model->add({dir.path() / "b.txt"});
    EXPECT_FALSE(model->lastResult());
    model->add({dir.path() / "b.txt"});
    EXPECT_EQ(model->items().size(), 1u);
}

TEST_F(ModelTest, FoldersWaitForTheQuestionAndFollowAtTheEnd) {
    dir.file("one/x.txt");
    dir.file("two/y.txt");
    addFiles({"first.txt"});
    // Position 0 applies to the loose file alone. The two folders keep their order, and their
    // files go behind first.txt once listed.
    model->add({dir.path() / "one", dir.file("loose.txt"), dir.path() / "two"}, 0);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"loose.txt", "first.txt"}));
    EXPECT_EQ(model->pendingFolders(), (std::vector<fs::path>{dir.path() / "one", dir.path() / "two"}));

    model->addFolders(FolderChoice::filesInFolder);
    // The question is settled when addFolders() returns, before the listing is waited for.
    EXPECT_TRUE(model->pendingFolders().empty());
    model->waitForWork();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"loose.txt", "first.txt", "x.txt", "y.txt"}));
}

TEST_F(ModelTest, ListingAFolderTakesNoEditsAndCanBeCancelled) {
    dir.file("f/x.txt");
    dir.file("f/y.txt");
    addFiles({"first.txt"});
    const auto steps = model->steps();
    QSignalSpy workChanges(model.get(), &AppModel::workChanged);

    model->add({dir.path() / "f"});
    model->addFolders(FolderChoice::filesInFolder);
    ASSERT_TRUE(model->work());
    EXPECT_EQ(model->work()->kind, WorkKind::adding);
    // The model is busy until waitForWork(), and the next four calls must be dropped, not queued:
    // second.txt does not turn up later, and the folder is not put in question again.
    model->add({dir.file("second.txt")});
    model->clearList();
    model->setSteps({numberStep()});
    model->add({dir.path() / "f"});
    EXPECT_TRUE(model->pendingFolders().empty());
    model->waitForWork();
    EXPECT_FALSE(model->work());
    // One signal for the start and one for the end; the refused calls add none.
    EXPECT_EQ(workChanges.count(), 2);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"first.txt", "x.txt", "y.txt"}));
    EXPECT_EQ(model->steps(), steps);

    model->clearList();
    model->add({dir.path() / "f"});
    model->addFolders(FolderChoice::filesIncludingSubfolders);
    model->cancelWork();
    model->waitForWork();
    // A cancelled listing leaves none of its files in the list.
    EXPECT_TRUE(model->items().empty());
    EXPECT_FALSE(model->work());
}

TEST_F(ModelTest, FolderChoices) {
    // The names test order and filter. file2 must come before file10, although plain text order
    // would turn them round, and names with a leading dot are left out of listings, in subfolders
    // too.
    for (const auto* name : {"f/file10", "f/file2", "f/File1", "f/.hidden", "f/sub/inner.txt", "f/sub/.secret"})
        dir.file(name);
    const auto folder = dir.path() / "f";
    const auto relative = [&] {
        std::vector<std::string> paths;
        for (const auto& item : model->items())
            paths.push_back(std::filesystem::path(item.url).lexically_relative(dir.path()).string());
        return paths;
    };
    const std::vector<std::pair<FolderChoice, std::vector<std::string>>> cases{
        {FolderChoice::filesInFolder, {"f/File1", "f/file2", "f/file10"}},
        {FolderChoice::filesIncludingSubfolders, {"f/File1", "f/file2", "f/file10", "f/sub/inner.txt"}},
        {FolderChoice::folderItself, {"f"}},
    };
    for (const auto& [choice, expected] : cases) {
        // Without this the files of the case before would stay in front, and those found again
        // would not be added.
        model->clearList();
        model->add({folder});
        model->addFolders(choice);
        model->waitForWork();
        EXPECT_EQ(relative(), expected) << NameMill::toString(choice);
    }
}

TEST_F(ModelTest, HiddenFileDroppedDirectlyIsAdded) {
    // The filter for leading dots belongs to folder listings; a file given by its own path passes.
    addFiles({".profile"});
    EXPECT_EQ(itemNames(), std::vector<std::string>{".profile"});
}

TEST_F(ModelTest, InsertingAtAPositionClearsTheSortColumns) {
    addFiles({"a.txt", "b.txt"});
    model->setSortOrder(byName);
    model->add({dir.file("c.txt")});
    EXPECT_EQ(model->sortOrder(), byName) << "appended at the end";
    // Position 2 lies between b.txt and c.txt. The order is now made by hand, so the columns would
    // no longer describe it.
    model->add({dir.file("d.txt")}, 2);
    EXPECT_EQ(model->sortOrder(), std::vector<SortKey>{});
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt", "d.txt", "c.txt"}));
}

TEST_F(ModelTest, RemoveSelectedAndClearKeepHistory) {
    addFiles({"a.txt", "b.txt", "c.txt"});
    model->setSortOrder(byName);
    model->setSelection({idOf("a.txt"), idOf("c.txt")});
    model->removeSelected();
    EXPECT_EQ(itemNames(), std::vector<std::string>{"b.txt"});
    EXPECT_TRUE(model->selection().empty());
    // Taking rows out cannot break a sorted order, so the columns stay.
    EXPECT_EQ(model->sortOrder(), byName);

    setSteps({replaceStep("b", "x")});
    rename();
    addFiles({"d.txt"});
    model->setSelection({idOf("d.txt")});
    model->clearList();
    EXPECT_TRUE(model->items().empty());
    EXPECT_TRUE(model->rows().empty());
    EXPECT_TRUE(model->selection().empty());
    // The entry of the renaming above must outlive the list, or that renaming could not be undone
    // any more.
    EXPECT_EQ(model->history().size(), 1u);
}

TEST_F(ModelTest, MovingTheSelectionMovesBlocks) {
    addFiles({"A", "B", "C", "D"});
    model->setSelection({idOf("B"), idOf("C")});
    model->moveSelection(+1);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "D", "B", "C"}));
    // C is at the end already, so the whole block stays. Moving the rows one by one could let B
    // pass C.
    model->moveSelection(+1);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "D", "B", "C"}));
    model->moveSelection(-1);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(model->selection().size(), 2u);

    model->setSelection({idOf("A"), idOf("B")});
    model->setSortOrder(byName);
    model->moveSelection(-1);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(model->sortOrder().empty()) << "a move clears the sort columns even when nothing moves";

    model->setSelection({});
    model->setSortOrder(byName);
    model->moveSelection(1);
    EXPECT_EQ(model->sortOrder(), byName) << "without a selection nothing happens";
}

TEST_F(ModelTest, DroppingRows) {
    addFiles({"A", "B", "C", "D"});
    model->setSelection({idOf("B"), idOf("C")});
    // Dragging a selected row moves the whole selection.
    EXPECT_TRUE(model->handleDrop({itemDrop(idOf("B"))}, 4, std::nullopt));
    // Row 4 is the gap behind the last row, counted while the dragged rows are still in place.
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "D", "B", "C"}));
    // Dragging an unselected row moves only that row.
    EXPECT_TRUE(model->handleDrop({itemDrop(idOf("D"))}, 0, std::nullopt));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"D", "A", "B", "C"}));
    // Without a selection; to its own place, which still clears the sort columns.
    model->setSelection({});
    model->setSortOrder(byName);
    EXPECT_TRUE(model->handleDrop({itemDrop(idOf("A"))}, 1, std::nullopt));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"D", "A", "B", "C"}));
    EXPECT_TRUE(model->sortOrder().empty());
    EXPECT_TRUE(model->handleDrop({itemDrop(idOf("D"))}, 4, std::nullopt));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(ModelTest, RefusedDrops) {
    addFiles({"A", "B"});
    // The model starts with one step here, which serves as dragged step and as target.
    const auto stepId = model->steps()[0].id;
    // The six drops run in order while this table is built, before any answer is checked. The
    // check of the names at the end therefore covers all of them.
    const std::vector<std::pair<std::string, bool>> cases{
        {"row onto a step card", model->handleDrop({itemDrop(idOf("A"))}, std::nullopt, stepId)},
        {"step onto the table", model->handleDrop({stepDrop(stepId)}, 1, std::nullopt)},
        {"step onto itself", model->handleDrop({stepDrop(stepId)}, std::nullopt, stepId)},
        {"unknown step", model->handleDrop({stepDrop(Uuid::random())}, std::nullopt, stepId)},
        {"other text", model->handleDrop({textDrop("hello"), textDrop("item:not-a-uuid")}, 0, std::nullopt)},
        {"nothing", model->handleDrop({}, 0, std::nullopt)},
    };
    for (const auto& [name, accepted] : cases) EXPECT_FALSE(accepted) << name;
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ModelTest, DroppingAStepTakesTheTargetsPlace) {
    setSteps({replaceStep("1", ""), replaceStep("2", ""), replaceStep("3", "")});
    // Each step has its own find text, so the order reads as a string such as "312".
    const auto finds = [&] {
        std::string order;
        for (const auto& step : model->steps()) order += step.find;
        return order;
    };
    // This is a copy, so steps[2] still means the step that finds "3" after the first drop has
    // reordered the model's steps.
    const auto steps = model->steps();
    // A step drop ignores the row part and any other element.
    EXPECT_TRUE(model->handleDrop({fileDrop(dir.file("x")), stepDrop(steps[2].id)}, 0, steps[0].id));
    EXPECT_EQ(finds(), "312");
    EXPECT_TRUE(model->items().empty());
    // Dragged down, the step lands behind its target: from 312, taking the place of 2 gives 123,
    // while inserting in front of 2 would give 132.
    EXPECT_TRUE(model->handleDrop({stepDrop(steps[2].id)}, std::nullopt, steps[1].id));
    EXPECT_EQ(finds(), "123");
}

TEST_F(ModelTest, DroppingFiles) {
    addFiles({"A", "B", "C"});
    model->setSortOrder(byName);
    // Text that means nothing to the model is passed over and does not spoil the file beside it.
    EXPECT_TRUE(model->handleDrop({fileDrop(dir.file("new")), textDrop("hello")}, 2, std::nullopt));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"A", "B", "new", "C"}));
    EXPECT_TRUE(model->sortOrder().empty());

    model->setSortOrder(byName);
    // The list has four items by now, so row 4 is its end. This counts as appending and keeps the
    // columns, unlike row 2 above.
    EXPECT_TRUE(model->handleDrop({fileDrop(dir.file("last"))}, 4, std::nullopt));
    EXPECT_EQ(itemNames().back(), "last");
    EXPECT_EQ(model->sortOrder(), byName);

    // A dropped folder is accepted but has to wait for the question like one passed to add().
    EXPECT_TRUE(model->handleDrop({fileDrop(dir.folder("folder"))}, 0, std::nullopt));
    EXPECT_EQ(model->pendingFolders(), std::vector<fs::path>{dir.path() / "folder"});
}
