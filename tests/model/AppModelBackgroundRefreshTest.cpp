// Long lists are refreshed off the main thread; the tests make every list long.
#include "ModelFixture.h"

namespace fs = std::filesystem;
using NameMill::FolderChoice;

namespace {

// The usual path of a test is to change the list or the steps, look at the model while the refresh
// is still running, and then let waitForRefresh() bring in the rows.
class BackgroundRefreshTest : public ModelTest {
protected:
    // From one item on a list counts as long, so changes to a list that is not empty are refreshed
    // in the background unless a test raises the limit.
    void SetUp() override { model->setBackgroundRefreshFrom(1); }

    // The new names of every rowsChanged() that arrives, in order.
    std::vector<std::vector<std::string>> shownNames;

    // To be called after the first refresh, or its rows are recorded too. The names are read when
    // the signal arrives, so an entry is what a view would show at that moment.
    void recordShownRows() {
        QObject::connect(model.get(), &AppModel::rowsChanged, model.get(),
                         [this] { shownNames.push_back(newNames()); });
    }
};

}  // namespace

TEST_F(BackgroundRefreshTest, PreviousRowsShowUntilTheNewOnesAreReady) {
    addFiles({"alpha.txt", "beta.txt"});
    EXPECT_TRUE(model->refreshing());
    EXPECT_TRUE(model->rows().empty()) << "the rows of the list before";
    model->waitForRefresh();
    EXPECT_FALSE(model->refreshing());
    EXPECT_EQ(newNames(), (std::vector<std::string>{"alpha.txt", "beta.txt"}));

    setSteps({replaceStep("a", "o")});
    EXPECT_TRUE(model->refreshing());
    EXPECT_FALSE(model->canRename()) << "the rows are not those of the steps yet";
    EXPECT_EQ(newNames(), (std::vector<std::string>{"alpha.txt", "beta.txt"}));
    model->waitForRefresh();
    EXPECT_EQ(newNames(), (std::vector<std::string>{"olpho.txt", "beto.txt"}));
    EXPECT_EQ(model->changedCount(), 2);
    EXPECT_TRUE(model->canRename());
}

TEST_F(BackgroundRefreshTest, ANewerEditDropsTheRowsOfAnOlderOne) {
    addFiles({"alpha.txt", "beta.txt"});
    model->waitForRefresh();
    recordShownRows();
    // No wait lies between the edits, so the first two refreshes are out of date before their rows
    // can be shown: one signal comes, with the names of the third.
    setSteps({replaceStep("a", "1")});
    setSteps({replaceStep("a", "2")});
    setSteps({replaceStep("a", "3")});
    model->waitForRefresh();
    EXPECT_EQ(shownNames, (std::vector<std::vector<std::string>>{{"3lph3.txt", "bet3.txt"}}));
}

TEST_F(BackgroundRefreshTest, RowsKeepTheirIdsOnlyWhenComputedFromTheSameList) {
    addFiles({"alpha.txt", "beta.txt"});
    model->waitForRefresh();
    EXPECT_FALSE(model->rowsKeptIds()) << "rows of new items";
    setSteps({replaceStep("a", "o")});
    model->waitForRefresh();
    EXPECT_TRUE(model->rowsKeptIds()) << "the same list under new steps";
    EXPECT_EQ(newNames(), (std::vector<std::string>{"olpho.txt", "beto.txt"}));
    model->setItems(model->items());
    model->waitForRefresh();
    EXPECT_FALSE(model->rowsKeptIds()) << "a list made anew is not taken on trust, even with the same items";
    model->setSelection({model->items()[0].id});
    model->removeSelected();
    model->waitForRefresh();
    EXPECT_FALSE(model->rowsKeptIds());
    EXPECT_EQ(newNames(), (std::vector<std::string>{"beto.txt"}));
}

TEST_F(BackgroundRefreshTest, ShortListsAreRefreshedAtOnce) {
    // Two files stay below the limit of 3, so the rows are there when setSteps() returns, with no
    // wait and no signal that a refresh began.
    model->setBackgroundRefreshFrom(3);
    QSignalSpy refreshing(model.get(), &AppModel::refreshingChanged);
    addFiles({"alpha.txt", "beta.txt"});
    setSteps({replaceStep("a", "o")});
    EXPECT_EQ(newNames(), (std::vector<std::string>{"olpho.txt", "beto.txt"}));
    EXPECT_EQ(refreshing.count(), 0);
}

TEST_F(BackgroundRefreshTest, RenamingDropsARefreshStillRunning) {
    addFiles({"alpha.txt", "beta.txt"});
    setSteps({replaceStep("a", "o")});
    ASSERT_TRUE(model->refreshing());
    // The files get the names of the steps just set, although the rows for those steps are not in
    // yet.
    rename();
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"beto.txt", "olpho.txt"}));
    // Gives a late result of the dropped refresh the chance to arrive before the rows are looked
    // at.
    model->waitForRefresh();
    EXPECT_TRUE(model->rows().empty()) << "no row of the renamed list comes back";
    EXPECT_FALSE(model->refreshing());

    // The steps are still set, so the files that come back to the list are shown with their new
    // names again.
    undo();
    EXPECT_EQ(diskNames(dir.path()), (std::vector<std::string>{"alpha.txt", "beta.txt"}));
    model->waitForRefresh();
    EXPECT_EQ(newNames(), (std::vector<std::string>{"olpho.txt", "beto.txt"}));
}

TEST_F(BackgroundRefreshTest, RenamingThatFindsATakenNameShowsItInTheRows) {
    addFiles({"a.txt"});
    setSteps({replaceStep("a", "b")});
    model->waitForRefresh();
    // The file appears after the rows were computed, so they know nothing of it. The rename itself
    // has to find it, move nothing and put the problem into the rows.
    dir.file("b.txt", "someone else's");
    rename();
    EXPECT_FALSE(model->refreshing());
    EXPECT_TRUE(model->history().empty());
    EXPECT_EQ(model->rows()[0].problem, NameMill::NameProblem::exists);
    EXPECT_EQ(readText(dir.path() / "b.txt"), "someone else's");
}

TEST_F(BackgroundRefreshTest, SortingWaitsForTheRowsOfTheList) {
    addFiles({"b.txt", "c.txt"});
    model->waitForRefresh();
    addFiles({"a.txt"});
    ASSERT_TRUE(model->refreshing());
    model->setSortOrder({{SortColumn::oldName, SortDirection::ascending}});
    // The rows still lack a.txt when this is called, so an order taken from them as they are would
    // not cover the whole list.
    model->sort();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(BackgroundRefreshTest, FolderListedWhileTheListChangedJoinsTheListAsItIsNow) {
    dir.file("f/x.txt");
    addFiles({"first.txt", "second.txt"});
    model->add({dir.path() / "f"});
    model->addFolders(FolderChoice::filesInFolder);
    ASSERT_TRUE(model->work());
    // What a capture-date lookup that ends meanwhile does: the list is replaced.
    model->setItems({model->items()[1]});
    model->waitForWork();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"second.txt", "x.txt"}));
    model->waitForRefresh();
    ASSERT_EQ(model->rows().size(), 2u);
    // Rows and items must match index by index, also after the list was changed twice during
    // background work.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(model->rows()[i].item(), model->items()[i]);
}
