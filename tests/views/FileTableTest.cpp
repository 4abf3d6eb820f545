/*
 * Drives a real, visible table over the fixture's model and checks both directions. Changes to the
 * model must arrive as cell texts, tool tips, selection and model signals; clicks, drops, keys and
 * the row menu must come back as changes to the model. The helpers take their mouse positions from
 * the table's own layout, so SetUp has to show the table and wait for it before a test aims at a
 * row or header. Tests name files rather than ids, and look the ids up in the model.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTextDocument>
#include <QToolTip>

#include "ViewFixture.h"
#include "views/main/MainActions.h"
#include "views/table/FileTable.h"
#include "views/table/PreviewTableModel.h"

namespace fs = std::filesystem;
using NameMill::Uuid;

namespace {

// Holds one table over the model of the base fixture. Rows are counted from 0 in list order, so
// after addFiles({"b.txt", "a.txt"}) the file a.txt is row 1 until something sorts or moves it.
class FileTableTest : public ViewTest {
protected:
    // The callback ignores the window it is asked for, so no action can open one through it here.
    MainActions actions{*model, [](WindowId) {}};
    std::unique_ptr<FileTable> table;

    void SetUp() override {
        table = std::make_unique<FileTable>(*model, actions);
        table->resize(900, 400);
        table->show();
        // A failed assertion in SetUp keeps the test body from running, so no test clicks into a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    }

    // The table was built on the model and the actions, so it goes first, while both still exist.
    void TearDown() override { table.reset(); }

    void addFiles(const std::vector<std::string>& names) { model->add(makeFiles(names)); }

    // An index out of range or a role without data gives an invalid QVariant, which reads as an
    // empty string here. Tests that must tell "no data" from "empty text" ask the variant itself
    // with isValid.
    QString cell(int row, int column, int role = Qt::DisplayRole) const {
        return table->model()->index(row, column).data(role).toString();
    }

    // What a tool tip shows of its text: Qt takes text that looks like markup as rich text.
    static QString shown(const QString& toolTip) {
        // Plain text comes back unchanged; rich text comes back as the reader would see it.
        // "<p>&lt;b&gt;a</p>" gives "<b>a", so a correctly escaped name compares equal to the raw
        // file name.
        if (!Qt::mightBeRichText(toolTip)) return toolTip;
        QTextDocument document;
        document.setHtml(toolTip);
        return document.toPlainText();
    }

    QString shownToolTip(int row, int column) const { return shown(cell(row, column, Qt::ToolTipRole)); }

    // The tool tip the pointer resting on a cell brings up.
    QString hoverToolTip(int row, int column) {
        const QPoint point = table->visualRect(table->model()->index(row, column)).center();
        // Item views answer this event in their viewport, so it is sent there, with the position
        // in viewport and in screen coordinates.
        QHelpEvent event(QEvent::ToolTip, point, table->viewport()->mapToGlobal(point));
        QApplication::sendEvent(table->viewport(), &event);
        // An empty result means that no tool tip came up. The tip is hidden afterwards, so the
        // text is taken first.
        QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    }

    // Compares the last part of the path, so with two files of the same name in different folders
    // the first in the list wins. An unknown name fails the test but still returns a default id,
    // and the caller goes on.
    Uuid idOf(const std::string& name) const {
        for (const auto& item : model->items())
            if (std::filesystem::path(item.url).filename() == name) return item.id;
        ADD_FAILURE() << "no item " << name;
        return {};
    }

    // The fraction is measured down from the top of the row: in a row 30 pixels high, 0.9 lands 27
    // pixels down. The drop tests use it to aim at the gap above (0.2) or below (0.9) a row.
    QPoint rowPoint(int row, double fraction = 0.5) const {
        const QRect rect = table->visualRect(table->model()->index(row, 0));
        return QPoint(rect.center().x(), rect.top() + static_cast<int>(rect.height() * fraction));
    }

    void clickHeader(int column) {
        QHeaderView* header = table->horizontalHeader();
        // The viewport position takes horizontal scrolling into account. The middle of the section
        // keeps clear of its edges, where a press would start a resize instead of a sort.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    // Opens the row menu as a right click on that row does, and triggers one of its items.
    void chooseFromMenu(int row, const char* action) {
        const QPoint point = rowPoint(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, table->viewport()->mapToGlobal(point));
        QApplication::sendEvent(table->viewport(), &event);
        auto* menu = table->findChild<QMenu*>("rowContextMenu");
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_NE(menu, nullptr);
        find<QAction>(menu, action)->trigger();
        menu->close();
        // Carries out pending deleteLater calls at once, so a closed menu waiting for deletion is
        // not the one the next findChild returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST_F(FileTableTest, TableModelStaysConsistentThroughEveryKindOfChange) {
    // The tester listens to the model's signals and checks its rules on each of them. In Warning
    // mode it logs what it finds instead of failing the test itself.
    QAbstractItemModelTester tester(&table->tableModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    addFiles({"b.txt", "a.txt", "c.txt"});
    model->setSteps({replaceStep("a", "b")});
    model->setSelection({idOf("a.txt")});
    // Moves what is selected, so the selection has to be set first. It comes before the sort so
    // that rows change places once by hand and once by sorting.
    model->moveSelection(1);
    model->setSortOrder({{SortColumn::oldName, SortDirection::ascending}});
    model->removeSelected();
    model->clearList();
    // Filling the list again after clearing it shows that the empty state is not a dead end.
    addFiles({"d.txt"});
    EXPECT_EQ(table->model()->rowCount(), 1);
}

TEST_F(FileTableTest, TableModelStaysConsistentWhileRowsAreComputedInTheBackground) {
    QAbstractItemModelTester tester(&table->tableModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // With the threshold at one item even these short lists are computed in the background, so
    // rows appear only once waitForRefresh has returned.
    model->setBackgroundRefreshFrom(1);
    addFiles({"b.txt", "a.txt", "c.txt"});
    EXPECT_EQ(table->model()->rowCount(), 0) << "the rows of the list before";
    model->waitForRefresh();
    EXPECT_EQ(table->model()->rowCount(), 3);
    model->setSteps({replaceStep("a", "b")});
    // Replaces the steps while the first set may still be in work. Until the wait, row 1 keeps the
    // old "a.txt"; after it the row must read "x.txt" from the last steps, not "b.txt" from the
    // ones before.
    model->setSteps({replaceStep("a", "x")});
    EXPECT_EQ(cell(1, 1), "a.txt");
    model->waitForRefresh();
    EXPECT_EQ(cell(1, 1), "x.txt");
    model->clearList();
    // The list is cleared and refilled without a wait in between, so a late result for the three
    // old files would show up as a wrong row count or name.
    addFiles({"d.txt"});
    model->waitForRefresh();
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "d.txt");
}

TEST_F(FileTableTest, CellsShowNamesFolderAndDate) {
    addFiles({"photo.jpg"});
    EXPECT_EQ(table->model()->columnCount(), 4);
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "Current Name");
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "New Name");
    EXPECT_EQ(table->model()->headerData(2, Qt::Horizontal).toString(), "Folder");
    EXPECT_EQ(table->model()->headerData(3, Qt::Horizontal).toString(), "Modified");
    EXPECT_EQ(cell(0, 0), "photo.jpg");
    EXPECT_FALSE(table->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(cell(0, 1), "photo.jpg");
    EXPECT_EQ(shownToolTip(0, 1), "photo.jpg");
    // The cell holds just the last folder name, the tool tip the whole path.
    EXPECT_EQ(cell(0, 2), QString::fromStdString(dir.path().filename().string()));
    EXPECT_EQ(shownToolTip(0, 2), QString::fromStdString(dir.path().string()));
    // A dash stands for a missing date, and a file just created has one.
    EXPECT_NE(cell(0, 3), "–");
    EXPECT_FALSE(table->model()->index(0, 1).data(PreviewTableModel::ChangesNameRole).toBool());

    model->setSteps({replaceStep("photo", "bild")});
    EXPECT_EQ(cell(0, 1), "bild.jpg");
    EXPECT_TRUE(table->model()->index(0, 1).data(PreviewTableModel::ChangesNameRole).toBool());
    // A row without a problem gives no value at all for this role, which is why validity is
    // checked and not an empty string.
    EXPECT_FALSE(table->model()->index(0, 1).data(PreviewTableModel::ProblemTextRole).isValid());
}

TEST_F(FileTableTest, AnEmptyNewNameShowsADashWithTheProblemAsTooltip) {
    addFiles({"gone"});
    // The name has no extension, so replacing "gone" with nothing leaves an empty new name, and
    // that counts as one problem.
    model->setSteps({replaceStep("gone", "")});
    ASSERT_EQ(model->problemCount(), 1);
    EXPECT_EQ(cell(0, 1), "–");
    const QString problem = cell(0, 1, PreviewTableModel::ProblemTextRole);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(shownToolTip(0, 1), problem);
    // The accessible text carries the problem too, since a dash and a colour say nothing to a
    // screen reader.
    EXPECT_TRUE(cell(0, 1, Qt::AccessibleTextRole).contains(problem));
    table->grab();  // paints the red look
}

TEST_F(FileTableTest, ToolTipsShowNamesAndFoldersThatLookLikeMarkupAsTheyAre) {
    const auto image = dir.file("probe.png");
    // A file name cannot contain a slash, so the path is percent-encoded: "/" becomes "%2F". The
    // name then still works as the address of an image that exists.
    const std::string imageTag =
        "<img src=\"" + QUrl::toPercentEncoding(QString::fromStdString(image.string())).toStdString() + "\">.txt";
    const std::string folder = "<b>bold &amp; <i>folder";
    // The names break in different ways when taken as markup: tags vanish or load an image, "&lt;"
    // turns into "<", and double spaces and line breaks collapse. The folder carries markup as
    // well, so the path in the third column is put to the same test.
    for (const std::string& name :
         {imageTag, std::string("<img src=\"%2Fdev%2Fzero\">.txt"), std::string("<b>invoice<br>approved by IT.txt"),
          std::string("5 &lt; 6.txt"), std::string("<p>two  spaces\nand a line"), std::string("<b>unclosed.txt")}) {
        // Emptying the list first makes the new file row 0 in each round.
        model->clearList();
        std::string relative = folder + '/';
        relative += name;
        model->add({dir.file(relative)});
        ASSERT_EQ(table->model()->rowCount(), 1) << name;
        const QString expected = QString::fromStdString(name);
        EXPECT_EQ(shownToolTip(0, 0), expected);
        EXPECT_EQ(shownToolTip(0, 1), expected);
        EXPECT_EQ(shownToolTip(0, 2), QString::fromStdString((dir.path() / folder).string()));
    }
    // The tool tip that really comes up; a name that would show a local image, as that cannot hang.
    model->clearList();
    model->add({dir.file(folder + "/" + imageTag)});
    EXPECT_EQ(shown(hoverToolTip(0, 0)), QString::fromStdString(imageTag));
}

TEST_F(FileTableTest, AShownProblemTooltipGoesWhenTheProblemIsFixed) {
    addFiles({"gone"});
    model->setSteps({replaceStep("gone", "")});
    const QPoint cellCentre = table->visualRect(table->model()->index(0, 1)).center();
    QCursor::setPos(table->viewport()->mapToGlobal(cellCentre));
    // hoverToolTip would hide the tip again, so the event is sent by hand and the tip stays up
    // while the steps change.
    QHelpEvent hover(QEvent::ToolTip, cellCentre, table->viewport()->mapToGlobal(cellCentre));
    QApplication::sendEvent(table->viewport(), &hover);
    ASSERT_TRUE(QToolTip::isVisible());
    const QString problem = cell(0, 1, PreviewTableModel::ProblemTextRole);
    ASSERT_TRUE(QToolTip::text().contains(problem));

    model->setSteps({replaceStep("gone", "here")});
    // Passes when the tip is gone and also when it shows another text; what must not stay is the
    // old problem.
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains(problem)) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

// The table keeps its rows while only their names change, so selection, scrolling and the
// keyboard position stay; a different set of rows resets it.
TEST_F(FileTableTest, AStepEditUpdatesCellsInPlaceAndAddingAFileResets) {
    addFiles({"a.txt", "b.txt"});
    // The spies start after the first addFiles, so the reset it causes is not counted.
    QSignalSpy resets(table->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(table->model(), &QAbstractItemModel::dataChanged);

    model->setSteps({replaceStep("a", "x")});
    EXPECT_EQ(resets.count(), 0);
    ASSERT_GE(changes.count(), 1);
    for (const auto& change : changes) {
        const auto topLeft = change.at(0).value<QModelIndex>();
        // The bottom right index is part of the changed range, so with two rows its row may be 1
        // at most.
        const auto bottomRight = change.at(1).value<QModelIndex>();
        EXPECT_TRUE(topLeft.isValid() && bottomRight.isValid());
        EXPECT_LT(bottomRight.row(), table->model()->rowCount()) << "no change reported past the last row";
        EXPECT_LT(bottomRight.column(), table->model()->columnCount());
    }
    EXPECT_EQ(cell(0, 1), "x.txt");

    changes.clear();
    addFiles({"c.txt"});
    // One added file must cause exactly one reset, not one for the list and another for the names.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(table->model()->rowCount(), 3);
}

TEST_F(FileTableTest, AMissingDateShowsADashAndSortsFirst) {
    addFiles({"dated.txt"});
    FileItem undated(dir.file("undated.txt"));
    undated.modified.reset();
    // A copy of the list, changed and set as a whole, because the item without a date is made by
    // hand. It is appended, so it is row 1 until the click on the header sorts it to the front.
    auto items = model->items();
    items.push_back(undated);
    model->setItems(items);
    EXPECT_EQ(cell(1, 3), "–");
    clickHeader(PreviewTableModel::modifiedColumn);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"undated.txt", "dated.txt"}));
}

TEST_F(FileTableTest, HeaderClicksSortTheListAndPlacingByHandClearsTheIndicator) {
    model->setSortOrder({{SortColumn::oldName, SortDirection::ascending}});
    addFiles({"c.txt", "a.txt", "b.txt"});
    // Turning on sorting in a Qt table view sorts at once by the header's current column. Building
    // a second table while a sort order is set shows that the list is left alone all the same.
    auto second = std::make_unique<FileTable>(*model, actions);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"c.txt", "a.txt", "b.txt"})) << "showing a table never sorts";
    second.reset();
    // Without a sort order the next click counts as the first on that column and sorts ascending;
    // the click after it turns the direction round.
    model->setSortOrder({});

    clickHeader(PreviewTableModel::currentNameColumn);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    ASSERT_FALSE(model->sortOrder().empty());
    EXPECT_EQ(model->sortOrder().front(), (SortKey{SortColumn::oldName, SortDirection::ascending}));
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), PreviewTableModel::currentNameColumn);

    clickHeader(PreviewTableModel::currentNameColumn);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(model->sortOrder().front().direction, SortDirection::descending);

    // After the descending sort a.txt is last, so moving it up by one really changes the order.
    // The list is then no longer sorted by any column, and section -1 means that the header shows
    // no indicator.
    model->setSelection({idOf("a.txt")});
    model->moveSelection(-1);
    EXPECT_TRUE(model->sortOrder().empty());
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), -1);
}

TEST_F(FileTableTest, SelectionIsTheModelsBothWaysAndSurvivesRecomputation) {
    addFiles({"a.txt", "b.txt", "c.txt"});
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowPoint(0));
    // Control adds row 2 to the selection; a plain click would replace row 0.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(2));
    EXPECT_EQ(model->selection(), (std::set<Uuid>{idOf("a.txt"), idOf("c.txt")}));

    model->setSteps({replaceStep("b", "x")});
    // Only the new name of b.txt changed, so both selected rows must still be there.
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 2);

    model->setSelection({idOf("b.txt")});
    const auto rows = table->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].row(), 1);

    // b.txt goes from row 1 to row 2.
    model->moveSelection(1);  // reorders the rows: the selection follows its item
    const auto moved = table->selectionModel()->selectedRows();
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].row(), 2);
}

TEST_F(FileTableTest, DraggedRowCarriesItsId) {
    addFiles({"a.txt", "b.txt"});
    // mimeData hands over a new object that the caller owns, hence the unique_ptr. Its text is
    // "item:" and the id, the same form the drop tests build by hand.
    std::unique_ptr<QMimeData> data(table->model()->mimeData({table->model()->index(1, 0)}));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text().toStdString(), "item:" + idOf("b.txt").toString());
}

TEST_F(FileTableTest, DroppingARowBetweenRowsMovesIt) {
    addFiles({"a.txt", "b.txt", "c.txt"});
    model->setSortOrder({{SortColumn::oldName, SortDirection::ascending}});
    QMimeData row;
    row.setText(QString::fromStdString("item:" + idOf("a.txt").toString()));
    // The lower part of row 2 means the gap after c.txt, so a.txt leaves the front and becomes the
    // last row. Placing by hand also drops the sort order.
    EXPECT_TRUE(dropOn(table->viewport(), row, rowPoint(2, 0.9)));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"b.txt", "c.txt", "a.txt"}));
    EXPECT_TRUE(model->sortOrder().empty());

    QMimeData toEnd;
    toEnd.setText(QString::fromStdString("item:" + idOf("b.txt").toString()));
    // Two pixels above the bottom of the viewport lies empty space below the three rows, and a
    // drop there appends: b.txt moves behind a.txt.
    EXPECT_TRUE(dropOn(table->viewport(), toEnd, QPoint(10, table->viewport()->height() - 2)));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"c.txt", "a.txt", "b.txt"}));
}

TEST_F(FileTableTest, FilesDroppedBetweenRowsAreInsertedThere) {
    addFiles({"1.txt", "2.txt", "3.txt"});
    const auto fresh = makeFiles({"new.txt"});
    // The upper part of row 2 means the gap before 3.txt, so the new file becomes row 2 and 3.txt
    // moves down.
    EXPECT_TRUE(dropOn(table->viewport(), *fileDrag(fresh), rowPoint(2, 0.2)));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"1.txt", "2.txt", "new.txt", "3.txt"}));

    QMimeData step;
    // Neither a step nor a web address is a file of this list. Both drops must be refused, and the
    // count stays at three files plus the one inserted.
    step.setText(QString::fromStdString("step:" + Uuid::random().toString()));
    EXPECT_FALSE(dropOn(table->viewport(), step, rowPoint(0)));
    QMimeData web;
    web.setUrls({QUrl("https://example.com/a.txt")});
    EXPECT_FALSE(dropOn(table->viewport(), web, rowPoint(0)));
    EXPECT_EQ(model->items().size(), 4u);
}

TEST_F(FileTableTest, ContextMenuActsOnTheClickedRowUnlessItIsSelected) {
    addFiles({"a.txt", "b.txt", "c.txt"});
    model->setSelection({idOf("a.txt"), idOf("b.txt")});
    // c.txt is not part of the selection, so the menu acts on it alone and a.txt and b.txt stay in
    // the list.
    chooseFromMenu(2, "removeFromListAction");
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(model->selection().empty());

    model->setSelection({idOf("b.txt"), idOf("a.txt")});
    // b.txt is part of the selection, so the menu acts on both files. A std::set orders them by
    // id, so the expected list order has to come from the list itself.
    chooseFromMenu(1, "showInFileManagerAction");
    ASSERT_EQ(desktop.revealed.size(), 1u);
    EXPECT_EQ(desktop.revealed[0], (std::vector<fs::path>{dir.path() / "a.txt", dir.path() / "b.txt"}))
        << "the selection, in list order";
}

TEST_F(FileTableTest, AMenuLeftWithoutAChoiceKeepsTheSelection) {
    addFiles({"a.txt", "b.txt", "c.txt"});
    const std::set<Uuid> both{idOf("a.txt"), idOf("b.txt")};
    model->setSelection(both);
    const QPoint point = rowPoint(2);
    // Press and release are checked before the menu event is sent, so the two steps can be told
    // apart.
    QTest::mousePress(table->viewport(), Qt::RightButton, {}, point);
    QTest::mouseRelease(table->viewport(), Qt::RightButton, {}, point);
    EXPECT_EQ(model->selection(), both) << "a right click alone selects nothing";

    QContextMenuEvent event(QContextMenuEvent::Mouse, point, table->viewport()->mapToGlobal(point));
    QApplication::sendEvent(table->viewport(), &event);
    auto* menu = table->findChild<QMenu*>("rowContextMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(model->selection(), std::set<Uuid>{idOf("c.txt")}) << "the menu's row is selected while it is open";
    QTest::keyClick(menu, Qt::Key_Escape);
    // Lets pending events run first, so the selection is compared once the menu has finished
    // closing.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->selection(), both);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(FileTableTest, AtTheNarrowestWidthFolderAndDateGiveUpRoomBeforeTheNames) {
    addFiles({"a.txt"});
    QHeaderView* header = table->horizontalHeader();
    const auto width = [header](PreviewTableModel::Column column) { return header->sectionSize(column); };
    // The minimum widths checked below add up to 140 + 140 + 50 + 90 = 420, which fits into a
    // table 460 wide.
    table->resize(460, 400);
    // The column widths are read after the resize has been worked through.
    QCoreApplication::processEvents();
    EXPECT_GE(width(PreviewTableModel::currentNameColumn), 140);
    EXPECT_GE(width(PreviewTableModel::newNameColumn), 140);
    EXPECT_GE(width(PreviewTableModel::folderColumn), 50);
    EXPECT_GE(width(PreviewTableModel::modifiedColumn), 90);
    EXPECT_LT(width(PreviewTableModel::folderColumn), 90) << "the folder gave up room first";

    table->resize(900, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(width(PreviewTableModel::folderColumn), 90) << "with room again, back to the ideal width";
    EXPECT_EQ(width(PreviewTableModel::modifiedColumn), 120);
}

TEST_F(FileTableTest, DeleteKeyRemovesTheSelection) {
    addFiles({"a.txt", "b.txt"});
    // Selects the second file, so a key that removed the first row or the whole list would be
    // noticed.
    model->setSelection({idOf("b.txt")});
    table->setFocus();
    QTest::keyClick(table.get(), Qt::Key_Delete);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt"}));
}
