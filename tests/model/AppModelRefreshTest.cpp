/*
 * Checks how rows are worked out from items and steps, with their new names and problems, and when
 * the model signals a change. Assigning items or steps recomputes the rows, which stay parallel to
 * the items, and the disk is consulted for taken names. Sorting reorders the items themselves, so
 * it also decides which number a file gets.
 */
#include "ModelFixture.h"

using NameMill::NameProblem;
using NameMill::RenameStep;
using NameMill::StepType;

TEST_F(ModelTest, EmptyListHasNoRowsAndStepsStayEditable) {
    EXPECT_TRUE(model->rows().empty());
    EXPECT_EQ(model->changedCount(), 0);
    EXPECT_EQ(model->problemCount(), 0);
    model->addStep(StepType::number);
    EXPECT_EQ(model->steps().size(), 2u);
    EXPECT_TRUE(model->rows().empty());
}

TEST_F(ModelTest, RowsFollowItemsAndSteps) {
    addFiles({"alpha.txt", "beta.txt"});
    setSteps({replaceStep("a", "o")});
    EXPECT_EQ(newNames(), (std::vector<std::string>{"olpho.txt", "beto.txt"}));
    ASSERT_EQ(model->rows().size(), 2u);
    // Row i must belong to item i, as other code may use one index for both.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(model->rows()[i].item(), model->items()[i]);
    EXPECT_EQ(model->changedCount(), 2);
}

TEST_F(ModelTest, EqualAssignmentRecomputesWithoutNotifying) {
    addFiles({"a.txt"});
    setSteps({replaceStep("a", "b")});
    ASSERT_FALSE(model->rows()[0].problem);

    dir.file("b.txt");  // the target is taken behind the model's back
    QSignalSpy itemsSpy(model.get(), &AppModel::itemsChanged);
    QSignalSpy rowsSpy(model.get(), &AppModel::rowsChanged);
    QSignalSpy stepsSpy(model.get(), &AppModel::stepsChanged);
    // The value is the same, so itemsChanged stays silent, but the rows are worked out again and
    // now find b.txt on the disk.
    model->setItems(model->items());
    EXPECT_EQ(itemsSpy.count(), 0);
    EXPECT_EQ(rowsSpy.count(), 1);
    EXPECT_EQ(model->rows()[0].problem, NameProblem::exists);

    // This marker replaces the stored steps, so only a new save can make it disappear.
    store.setData("steps", "stale");
    model->setSteps(model->steps());
    EXPECT_EQ(stepsSpy.count(), 0);
    EXPECT_NE(store.data("steps"), "stale") << "the steps are saved on every assignment";
}

TEST_F(ModelTest, NotificationsOnlyForDifferentValues) {
    addFiles({"a.txt"});
    const auto id = model->items()[0].id;
    QSignalSpy selection(model.get(), &AppModel::selectionChanged);
    QSignalSpy sortOrder(model.get(), &AppModel::sortOrderChanged);
    QSignalSpy error(model.get(), &AppModel::errorMessageChanged);
    QSignalSpy pending(model.get(), &AppModel::pendingFoldersChanged);
    // The second round repeats the same values; a setter that signals without comparing would
    // count 2.
    for (int i = 0; i < 2; ++i) {
        model->setSelection({id});
        model->setSortOrder({{SortColumn::oldName, SortDirection::descending}});
        model->setErrorMessage(QStringLiteral("x"));
        model->setPendingFolders({dir.path()});
    }
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(sortOrder.count(), 1);
    EXPECT_EQ(error.count(), 1);
    EXPECT_EQ(pending.count(), 1);
}

TEST_F(ModelTest, NameEqualUnderCanonicalEquivalenceIsUnchanged) {
    // "é" decomposed on disk; the engine answers in the composed form.
    const std::string decomposed = "Cafe\xCC\x81.txt";
    addFiles({decomposed});
    // This step finds nothing, so old and new name differ only in how the é is encoded. Comparing
    // bytes would report a change.
    setSteps({replaceStep("zzz", "y")});
    EXPECT_EQ(model->changedCount(), 0);
    EXPECT_FALSE(model->rows()[0].changesName());
    EXPECT_FALSE(model->rows()[0].problem);
}

TEST_F(ModelTest, SwappedNamesAreNotTaken) {
    addFiles({"a.txt", "b.txt"});
    // The steps work on the name one after another, so c is a stopover: a becomes c and then b,
    // while b becomes a. Both targets exist on the disk, but the files holding them move away.
    setSteps({replaceStep("a", "c"), replaceStep("b", "a"), replaceStep("c", "b")});
    EXPECT_EQ(newNames(), (std::vector<std::string>{"b.txt", "a.txt"}));
    EXPECT_EQ(model->problemCount(), 0);
}

TEST_F(ModelTest, TakenTargetIsMarkedButEngineProblemStays) {
    dir.file("y.txt");
    dir.file("z.txt");
    // x.txt has to become y.txt and not y.tyt: the replacement leaves the extension alone.
    addFiles({"x.txt", "one.txt", "two.txt", "z.txt"});
    // x → y (taken outside the list); one, two → z and z → z (duplicates, z also taken).
    setSteps({replaceStep("x", "y"), replaceStep("one", "z"), replaceStep("two", "z")});
    const auto& rows = model->rows();
    EXPECT_EQ(rows[0].problem, NameProblem::exists);
    // z.txt is on the disk as well, but that finding must not replace the duplicate already
    // reported.
    EXPECT_EQ(rows[1].problem, NameProblem::duplicate);
    EXPECT_EQ(rows[2].problem, NameProblem::duplicate);
    EXPECT_EQ(model->problemCount(), 4) << "the unchanged z.txt clashes with the new names too";
}

TEST_F(ModelTest, SortingThenNumberingNumbersInSortedOrder) {
    addFiles({"c.txt", "a.txt", "b.txt"});
    model->setSortOrder({{SortColumn::oldName, SortDirection::ascending}});
    // setSortOrder() only names the columns; sort() moves the items. Numbers follow the list, so
    // a.txt gets 001 although it was added second.
    model->sort();
    setSteps({numberStep()});
    EXPECT_EQ(newNames(), (std::vector<std::string>{"a_001.txt", "b_002.txt", "c_003.txt"}));

    model->setSortOrder({});
    // Without columns there is nothing to compare, and the order stays as it is.
    model->sort();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(ModelTest, SortIsStableAndDatelessRowsComeFirst) {
    std::vector<FileItem> items;
    const auto at = [](int seconds) { return NameMill::Date{} + std::chrono::seconds(seconds); };
    for (const auto& [name, modified] : std::vector<std::pair<std::string, NameMill::OptionalDate>>{
             {"/x/f3", at(200)}, {"/y/f2", std::nullopt}, {"/x/f10", at(100)}, {"/y/f1", at(100)}}) {
        FileItem item;
        item.id = NameMill::Uuid::random();
        item.url = name;
        item.modified = modified;
        items.push_back(item);
    }
    // The items are assigned directly because these paths do not exist and add() would leave them
    // out.
    model->setItems(items);

    // Each call sorts what the call before left behind, so the expectations below depend on their
    // sequence.
    const auto sorted = [&](std::vector<SortKey> order) {
        model->setSortOrder(std::move(order));
        model->sort();
        std::vector<std::string> paths;
        for (const auto& item : model->items()) paths.push_back(item.url);
        return paths;
    };
    using enum SortColumn;
    using enum SortDirection;
    // f10 and f1 share the time 100 and keep their order from the list; f2 has no date and goes
    // first.
    EXPECT_EQ(sorted({{modified, ascending}}), (std::vector<std::string>{"/y/f2", "/x/f10", "/y/f1", "/x/f3"}));
    // Digits compare as numbers, so f3 comes before f10.
    EXPECT_EQ(sorted({{oldName, ascending}}), (std::vector<std::string>{"/y/f1", "/y/f2", "/x/f3", "/x/f10"}));
    // Equal folders keep the order of the name sort before.
    EXPECT_EQ(sorted({{folderName, descending}}), (std::vector<std::string>{"/y/f1", "/y/f2", "/x/f3", "/x/f10"}));
    // The second column decides within a folder: in /x 200 comes before 100, and in /y the row
    // without a date is now last, as the direction is reversed.
    EXPECT_EQ(sorted({{folderName, ascending}, {modified, descending}}),
              (std::vector<std::string>{"/x/f3", "/x/f10", "/y/f1", "/y/f2"}));
}
