/*
 * Drives the main view with drops, clicks and key presses and checks what the user sees, what the
 * model holds and what lies on disk. The fixture builds a fresh view per test on the base
 * fixture's model and on a MainActions whose window callback merely records names. Input goes in
 * through widgets or straight into the model, and results are read back from labels, dialogs, item
 * names and the temporary folder. Listing a folder and renaming run as work that outlasts the
 * click, so tests call waitForWork or poll before they look at the outcome.
 */
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include "shared/CountTexts.h"

#include "GatedMover.h"
#include "ViewFixture.h"
#include "views/desktop/LocalPaths.h"
#include "views/main/MainActions.h"
#include "views/main/MainView.h"
#include "views/main/MainWindowTexts.h"
#include "views/table/PreviewTableModel.h"

namespace fs = std::filesystem;

namespace {

class MainViewTest : public ViewTest {
protected:
    std::vector<QString> opened;
    // `*model` is dereferenced while the fixture is being constructed, so the base class must have
    // the model ready before SetUp runs. The callback writes to `opened`, which is declared first
    // and therefore outlives these actions.
    MainActions actions{*model, [this](WindowId id) { opened.push_back(windowName(id)); }};
    std::unique_ptr<MainView> view;

    void SetUp() override {
        view = std::make_unique<MainView>(*model, actions);
        view->resize(1100, 680);
        view->show();
        // Visibility checks and simulated mouse clicks need a window that is really on screen. A
        // failed ASSERT in SetUp also keeps the test body from running on a half-built view.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // The view goes while the model and the actions it was built from still exist.
    void TearDown() override { view.reset(); }

    QString label(const char* name) const { return find<QLabel>(view.get(), name)->text(); }
    QPushButton* button(const char* name) const { return find<QPushButton>(view.get(), name); }
    // Enabled state, tooltip and trigger are taken from the button's default action, so these
    // tests check the action and not the button's own click handling.
    QAction* tool(const char* name) const { return find<QToolButton>(view.get(), name)->defaultAction(); }
    // The stacked widget shows one page at a time; the tests meet "emptyListView" for an empty
    // list and "fileTable" for a filled one.
    QString shownList() const { return find<QStackedWidget>(view.get(), "listArea")->currentWidget()->objectName(); }

    QMessageBox* dialog(const char* name) const { return shownDialog(view.get(), name); }
    // The leading :: is needed: this member hides the free function of the same name, and an
    // unqualified call would find just the one-argument member.
    bool dialogGone(const char* name) const { return ::dialogGone(view.get(), name); }

    // Returns whether the drop was taken, which does not mean that anything was added;
    // BadDropsAreHarmless has drops that are taken and add nothing.
    bool drop(const std::vector<fs::path>& paths) { return dropOn(view.get(), *fileDrag(paths)); }
};

}  // namespace

// The whole road of one renaming, driven through the widgets.
TEST_F(MainViewTest, AddPreviewRenameAndUndo) {
    // The state before any input: no items, nothing to rename, no result, and the backup hint
    // visible until the first renaming.
    EXPECT_EQ(shownList(), "emptyListView");
    EXPECT_EQ(label("statusText"), "No items in the list");
    EXPECT_FALSE(button("renameButton")->isEnabled());
    EXPECT_TRUE(find<QLabel>(view.get(), "backupHint")->isVisible());
    EXPECT_FALSE(find<QWidget>(view.get(), "resultBlock")->isVisible());

    const auto files = makeFiles({"a1.txt", "a2.txt"});
    dir.file("Photos/p1.jpg");
    // p10 is there to tell number order from letter order, and .hidden to see that listing a
    // folder skips hidden files.
    dir.file("Photos/p10.jpg");
    dir.file("Photos/p2.jpg");
    dir.file("Photos/.hidden");
    EXPECT_TRUE(drop({files[0], files[1], dir.path() / "Photos"}));
    // In a mixed drop the plain files enter the list at once, while the folder waits for an
    // answer.
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a1.txt", "a2.txt"}));

    QMessageBox* question = dialog("folderQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "Add folder “Photos”");
    EXPECT_EQ(question->informativeText(), "What should be renamed?");
    QTest::mouseClick(find<QPushButton>(question, "filesInFolderButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogGone("folderQuestion"));
    model->waitForWork();
    // The folder's files follow the ones already listed, and p2 comes before p10 because digits
    // are compared as numbers; by letters p10 would come first.
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a1.txt", "a2.txt", "p1.jpg", "p2.jpg", "p10.jpg"}));
    EXPECT_EQ(shownList(), "fileTable");
    EXPECT_EQ(label("statusText"), "5 items · none will be renamed");
    EXPECT_EQ(button("renameButton")->text(), "Rename");

    // A step that gives two items the same name: both are blocked.
    model->setSteps({replaceStep("p10", "p1")});
    EXPECT_GT(model->problemCount(), 0);
    // The expected text is built from the model's own counts. This checks that the label follows
    // the model, without fixing how many problems one name clash counts as.
    EXPECT_EQ(label("statusText").toStdString(), CountTexts::status(5, static_cast<std::size_t>(model->changedCount()),
                                                                    static_cast<std::size_t>(model->problemCount())));
    EXPECT_TRUE(label("statusText").contains("fix"));
    EXPECT_TRUE(find<QLabel>(view.get(), "statusWarning")->isVisible());
    EXPECT_FALSE(button("renameButton")->isEnabled());

    // Of the five names just a1.txt and a2.txt contain an "a", hence "2 will be renamed" and
    // "Rename 2".
    model->setSteps({replaceStep("a", "z")});
    EXPECT_EQ(label("statusText"), "5 items · 2 will be renamed");
    EXPECT_FALSE(find<QLabel>(view.get(), "statusWarning")->isVisible());
    ASSERT_TRUE(button("renameButton")->isEnabled());
    EXPECT_EQ(button("renameButton")->text(), "Rename 2");

    QTest::mouseClick(button("renameButton"), Qt::LeftButton);
    model->waitForWork();
    EXPECT_TRUE(fs::exists(dir.path() / "z1.txt"));
    EXPECT_TRUE(fs::exists(dir.path() / "z2.txt"));
    EXPECT_FALSE(fs::exists(files[0]));
    // A finished renaming empties the whole list, including the three photos it left unchanged,
    // and the result block appears.
    EXPECT_EQ(shownList(), "emptyListView");
    EXPECT_TRUE(find<QWidget>(view.get(), "resultBlock")->isVisible());
    EXPECT_EQ(label("resultCount"), "2 items renamed");
    EXPECT_EQ(label("dropZoneText"), "Drag more files or folders here");
    EXPECT_TRUE(button("undoLastButton")->isVisible());
    EXPECT_FALSE(find<QLabel>(view.get(), "backupHint")->isVisible());

    QTest::mouseClick(button("showResultButton"), Qt::LeftButton);
    // One click makes one request that carries both new paths, not a request per file.
    ASSERT_EQ(desktop.revealed.size(), 1u);
    EXPECT_EQ(desktop.revealed[0], (std::vector<fs::path>{dir.path() / "z1.txt", dir.path() / "z2.txt"}));

    QTest::mouseClick(button("undoResultButton"), Qt::LeftButton);
    model->waitForWork();
    EXPECT_TRUE(fs::exists(files[0]));
    EXPECT_TRUE(fs::exists(files[1]));
    EXPECT_EQ(shownList(), "fileTable");
    // Undo brings back the full list of five, not just the two items that had been renamed.
    EXPECT_EQ(model->items().size(), 5u);
    EXPECT_FALSE(button("undoLastButton")->isVisible());
    EXPECT_FALSE(find<QLabel>(view.get(), "backupHint")->isVisible()) << "the hint never comes back";
}

TEST_F(MainViewTest, EscapeOnTheFolderQuestionAddsNothingButKeepsTheFiles) {
    const auto files = makeFiles({"keep.txt"});
    dir.file("One/x.txt");
    dir.file("Two/y.txt");
    // The file lies between the two folders in the drop. It must still be added at once, and both
    // folders must share a single question.
    EXPECT_TRUE(drop({dir.path() / "One", files[0], dir.path() / "Two"}));

    QMessageBox* question = dialog("folderQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "Add 2 folders");
    // Escape counts as Cancel: the pending folders are forgotten, and the file that came with them
    // stays.
    QTest::keyClick(question, Qt::Key_Escape);
    EXPECT_TRUE(dialogGone("folderQuestion"));
    EXPECT_TRUE(model->pendingFolders().empty());
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"keep.txt"}));
}

TEST_F(MainViewTest, FolderQuestionOffersTheThreeChoices) {
    dir.file("Tree/top.txt");
    dir.file("Tree/sub/deep.txt");
    // Added through the model, without a drop: the question follows the model's pending folders,
    // whatever way they came in.
    model->add({dir.path() / "Tree"});
    QMessageBox* question = dialog("folderQuestion");
    ASSERT_NE(question, nullptr);
    QStringList texts;
    for (const auto* b : question->buttons()) texts << b->text();
    EXPECT_TRUE(texts.contains("Files in the Folder"));
    EXPECT_TRUE(texts.contains("Files Including Subfolders"));
    EXPECT_TRUE(texts.contains("The Folder Itself"));
    EXPECT_TRUE(texts.contains("Cancel"));
    QTest::mouseClick(find<QPushButton>(question, "filesIncludingSubfoldersButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogGone("folderQuestion"));
    model->waitForWork();
    // deep.txt lies in Tree/sub, so its presence shows that the subfolder was read as well.
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"deep.txt", "top.txt"}));

    model->add({dir.path() / "Tree"});
    question = dialog("folderQuestion");
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(find<QPushButton>(question, "folderItselfButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogGone("folderQuestion"));
    // No waitForWork is needed here: taking the folder itself lists nothing, so it is in the list
    // once the dialog is gone, behind the two files.
    EXPECT_EQ(itemNames().back(), "Tree");
}

TEST_F(MainViewTest, ErrorAlertShowsTheMessageUntilDismissed) {
    // The tags belong to the message and must come out unchanged, as the comparison of the
    // informative text shows.
    model->setErrorMessage(QStringLiteral("Nothing was renamed.\n\n<b>a.txt</b>: Permission denied"));
    QMessageBox* alert = dialog("errorAlert");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), "That did not work");
    EXPECT_EQ(alert->informativeText(), "Nothing was renamed.\n\n<b>a.txt</b>: Permission denied");
    EXPECT_TRUE(view->window()->frameGeometry().contains(alert->frameGeometry().center()))
        << "the alert opens over its window";
    QTest::mouseClick(find<QPushButton>(alert, "errorOkButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogGone("errorAlert"));
    // Dismissing the alert must also clear the message in the model. The second round repeats this
    // with Escape in place of the button.
    EXPECT_FALSE(model->errorMessage());

    model->setErrorMessage(QStringLiteral("again"));
    alert = dialog("errorAlert");
    ASSERT_NE(alert, nullptr);
    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_TRUE(dialogGone("errorAlert"));
    EXPECT_FALSE(model->errorMessage());
}

namespace {

// Every label of a dialog that shows `text` must show it as text, never read it as markup.
void expectShownPlainly(const QWidget* dialog, const QString& text) {
    // Counts the matching labels, so that a dialog showing the text in no label at all fails
    // instead of passing on a loop that checked nothing.
    int showing = 0;
    for (const QLabel* shown : dialog->findChildren<QLabel*>()) {
        if (!shown->text().contains(text)) continue;
        ++showing;
        // A QLabel left at its default format, Qt::AutoText, guesses from the content whether it
        // is markup, and a name shaped like a tag would be rendered.
        EXPECT_EQ(shown->textFormat(), Qt::PlainText) << shown->objectName().toStdString();
    }
    EXPECT_GT(showing, 0) << "no label shows " << text.toStdString();
}

}  // namespace

TEST_F(MainViewTest, DialogsShowNamesThatLookLikeMarkupAsWritten) {
    // %2F stands for a slash without being one, so this is a single valid file name that still
    // reads as an image tag to a rich text label.
    const std::string hostile = "<img src=\"%2Fdev%2Fzero\">";
    dir.file(hostile + "/inside.txt");
    model->add({dir.path() / hostile});
    QMessageBox* question = dialog("folderQuestion");
    ASSERT_NE(question, nullptr);
    expectShownPlainly(question, QString::fromStdString(hostile));
    QTest::keyClick(question, Qt::Key_Escape);
    EXPECT_TRUE(dialogGone("folderQuestion"));

    model->setErrorMessage(QString::fromStdString(hostile + ".txt: Permission denied"));
    QMessageBox* alert = dialog("errorAlert");
    ASSERT_NE(alert, nullptr);
    expectShownPlainly(alert, QString::fromStdString(hostile));
    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_TRUE(dialogGone("errorAlert"));
}

TEST_F(MainViewTest, FailedRenamingShowsTheAlertAndKeepsTheList) {
    makeFiles({"a.txt"});
    model->add({dir.path() / "a.txt"});
    model->setSteps({replaceStep("a", "b")});
    // Each move throws, so the first one already fails and nothing has to be moved back.
    model->setMover([](const auto&, const auto&) { throw std::system_error(EIO, std::generic_category()); });
    QTest::mouseClick(button("renameButton"), Qt::LeftButton);
    model->waitForWork();
    QMessageBox* alert = dialog("errorAlert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->informativeText().startsWith("Nothing was renamed.")) << alert->informativeText().toStdString();
    // The item stays under its old name, so the user can try again without adding it anew.
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(shownList(), "fileTable");
}

TEST_F(MainViewTest, LongRenamingShowsProgressAndCancelMovesEverythingBack) {
    makeFiles({"a1.txt", "a2.txt"});
    model->add({dir.path() / "a1.txt", dir.path() / "a2.txt"});
    model->setSteps({replaceStep("a", "z")});
    // The gate holds the moves until open() is called, so the renaming is certain to be still
    // running during the checks below.
    GatedMover gate;
    model->setMover(gate);
    auto* progress = find<QWidget>(view.get(), "workProgress");

    QTest::mouseClick(button("renameButton"), Qt::LeftButton);
    ASSERT_TRUE(model->work());
    // Checked directly after the click: the progress display comes with a delay, while the
    // controls are locked immediately.
    EXPECT_FALSE(progress->isVisible()) << "no flicker for short work";
    EXPECT_FALSE(button("renameButton")->isEnabled());
    EXPECT_FALSE(tool("clearButton")->isEnabled());
    EXPECT_FALSE(find<QWidget>(view.get(), "stepsPane")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }));
    // No move can finish behind the closed gate, so the count stands at 0 however long the wait
    // took.
    EXPECT_EQ(label("workText"), "Renaming: 0 of 2");

    // Cancel has to come before the gate opens. The other way round both moves could be done
    // before the request arrived, and there would be nothing left to cancel.
    QTest::mouseClick(button("cancelWorkButton"), Qt::LeftButton);
    gate.open();
    QMessageBox* alert = dialog("errorAlert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->informativeText().startsWith("Nothing was renamed.")) << alert->informativeText().toStdString();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(find<QWidget>(view.get(), "stepsPane")->isEnabled());
    EXPECT_TRUE(button("renameButton")->isEnabled());
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a1.txt", "a2.txt"}));
    EXPECT_TRUE(fs::exists(dir.path() / "a1.txt") && fs::exists(dir.path() / "a2.txt"));
}

TEST_F(MainViewTest, ToolbarButtonsFollowTheModel) {
    EXPECT_TRUE(tool("addButton")->isEnabled());
    EXPECT_FALSE(tool("removeButton")->isEnabled());
    EXPECT_FALSE(tool("clearButton")->isEnabled());
    EXPECT_TRUE(tool("helpButton")->isEnabled());
    EXPECT_EQ(tool("addButton")->toolTip(), "Add files or folders (Ctrl+O)");
    EXPECT_EQ(tool("helpButton")->toolTip(), "Help (F1)");

    // The desktop fixture answers the open panel with these paths and counts how often a panel was
    // asked for.
    desktop.chosen = makeFiles({"x.txt", "y.txt"});
    tool("addButton")->trigger();
    EXPECT_EQ(desktop.panelsShown, 1);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"x.txt", "y.txt"}));
    EXPECT_TRUE(tool("clearButton")->isEnabled());
    EXPECT_FALSE(tool("removeButton")->isEnabled());

    model->setSelection({model->items()[0].id});
    ASSERT_TRUE(tool("removeButton")->isEnabled());
    tool("removeButton")->trigger();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"y.txt"}));
    // y.txt is still listed, but the selection went with the removed item, so there is nothing to
    // remove.
    EXPECT_FALSE(tool("removeButton")->isEnabled());

    tool("clearButton")->trigger();
    EXPECT_TRUE(model->items().empty());
    EXPECT_FALSE(tool("clearButton")->isEnabled());
    EXPECT_EQ(shownList(), "emptyListView");

    tool("helpButton")->trigger();
    EXPECT_EQ(opened, (std::vector<QString>{"help"}));

    // x.txt left the list but not the disk, so it can be chosen again. The button on the empty
    // list asks for the same panel, which makes two.
    desktop.chosen = {dir.path() / "x.txt"};
    QTest::mouseClick(button("chooseFilesButton"), Qt::LeftButton);
    EXPECT_EQ(desktop.panelsShown, 2);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"x.txt"}));
}

TEST_F(MainViewTest, LayoutKeepsThePaneWidths) {
    const auto* steps = find<QWidget>(view.get(), "stepsPane");
    const auto* list = find<QWidget>(view.get(), "listArea");
    // Measured at the width of 1100 px set in SetUp.
    EXPECT_GE(steps->width(), 330);
    EXPECT_LE(steps->width(), 380);
    EXPECT_GE(list->width(), 460);
    EXPECT_EQ(view->minimumSize(), QSize(820, 480));

    view->resize(view->minimumSize());
    // The new size reaches the child widgets through layout events, so these must run before the
    // hint is measured.
    QCoreApplication::processEvents();
    const auto* hint = find<QLabel>(view.get(), "backupHint");
    // At the smallest window the hint may wrap to three lines at most; a narrower label would need
    // more.
    EXPECT_LE(hint->height(), 3 * hint->fontMetrics().lineSpacing())
        << "the backup hint is squeezed to " << hint->width() << " px";
}

// Outside input the window cannot trust: none of it may crash it or add something wrong.
TEST_F(MainViewTest, BadDropsAreHarmless) {
    // Neither address is a local file, so the drop is taken and adds nothing.
    QMimeData web;
    web.setUrls({QUrl("https://example.com/file.txt"), QUrl("ftp://host/x")});
    EXPECT_TRUE(dropOn(view.get(), web)) << "a drop on the window is always taken";
    EXPECT_TRUE(model->items().empty());

    // Text without file addresses is refused outright, unlike the web addresses above.
    QMimeData textOnly;
    textOnly.setText("item:not-a-uuid");
    EXPECT_FALSE(dropOn(view.get(), textOnly));

    // A path that does not exist is skipped without an entry in the list.
    EXPECT_TRUE(drop({dir.path() / "vanished.txt"}));
    EXPECT_TRUE(model->items().empty());

    // The bytes FF and FE never occur in UTF-8, so a path read into a QString as UTF-8 would lose
    // them. The drag is therefore made from an encoded URI, and the item's path is compared byte
    // for byte.
    const fs::path odd = dir.file("bad\xff\xfe name.txt");
    QMimeData oddName;
    oddName.setUrls({QUrl::fromEncoded(fileUri(odd).toLatin1())});
    EXPECT_TRUE(dropOn(view.get(), oddName));
    ASSERT_EQ(model->items().size(), 1u);
    EXPECT_EQ(model->items()[0].url, odd) << "the name's bytes arrive unchanged";
    EXPECT_EQ(shownList(), "fileTable");
    view->grab();  // paints the row with the odd name
}

TEST_F(MainViewTest, TwoHundredThousandDroppedFilesDoNotBreakTheWindow) {
    std::vector<fs::path> many;
    many.reserve(200000);
    for (int i = 0; i < 200000; ++i) many.push_back(dir.path() / ("missing-" + std::to_string(i)));
    // The one real file comes last, so finding it in the list shows that the drop was worked
    // through to its end and the 200000 missing paths were skipped.
    many.push_back(makeFiles({"real.txt"})[0]);
    EXPECT_TRUE(drop(many));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"real.txt"}));
}
