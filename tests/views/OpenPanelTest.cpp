/*
 * Checks that the open panel takes files and folders together, which is what its Add button
 * returns through chosen(), and that Enter on a typed folder opens that folder instead of
 * accepting it. The fixture fills a temporary folder and reaches the panel's inner widgets by
 * object name; tests select rows, press Add and read the result.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "TempDir.h"
#include "views/desktop/OpenPanel.h"

namespace fs = std::filesystem;

namespace {

class OpenPanelTest : public ::testing::Test {
protected:
    TempDir dir;
    OpenPanel panel{"Add", "Choose files or folders to rename"};

    void SetUp() override {
        dir.file("a.txt");
        dir.file("b.txt");
        dir.file("Folder/inside.txt");
        panel.setDirectory(QString::fromStdString(dir.path().string()));
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // QFileSystemModel reads folders in the background, so the rows arrive after show(). Three
        // are expected: a.txt, b.txt and Folder; inside.txt lies a level deeper.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list()->model()->rowCount(list()->rootIndex()) == 3; }));
    }

    // "listView", like "buttonBox" and "fileNameEdit" below, is a name QFileDialog gives its own
    // widgets. These lookups depend on the dialog being Qt's and not the platform's.
    QListView* list() const { return panel.findChild<QListView*>("listView"); }

    // Adds to the selection without clearing it, so several names end up selected together. A
    // failed ASSERT leaves just this helper, not the calling test.
    void select(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            const auto* files = qobject_cast<const QFileSystemModel*>(list()->model());
            ASSERT_NE(files, nullptr);
            const QModelIndex index = files->index(QString::fromStdString((dir.path() / name).string()));
            ASSERT_TRUE(index.isValid()) << name;
            list()->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    QPushButton* addButton() const {
        return panel.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
    }
};

}  // namespace

TEST_F(OpenPanelTest, AFolderAndAFileAreChosenTogether) {
    EXPECT_EQ(addButton()->text(), "Add");
    EXPECT_EQ(panel.windowTitle(), "Choose files or folders to rename");
    select({"Folder", "b.txt"});
    ASSERT_TRUE(addButton()->isEnabled());
    QTest::mouseClick(addButton(), Qt::LeftButton);
    EXPECT_EQ(panel.result(), QDialog::Accepted);
    auto chosen = panel.chosen();
    // The order of the selection is not promised, so the result is sorted first. "Folder" comes
    // before "b.txt" because capitals sort before small letters.
    std::ranges::sort(chosen);
    EXPECT_EQ(chosen, (std::vector<fs::path>{dir.path() / "Folder", dir.path() / "b.txt"}));
}

TEST_F(OpenPanelTest, SeveralFilesAtOnce) {
    select({"a.txt", "b.txt"});
    QTest::mouseClick(addButton(), Qt::LeftButton);
    auto chosen = panel.chosen();
    std::ranges::sort(chosen);
    EXPECT_EQ(chosen, (std::vector<fs::path>{dir.path() / "a.txt", dir.path() / "b.txt"}));
}

TEST_F(OpenPanelTest, OneFolderAlone) {
    select({"Folder"});
    ASSERT_TRUE(addButton()->isEnabled()) << "a folder alone can be added";
    QTest::mouseClick(addButton(), Qt::LeftButton);
    EXPECT_EQ(panel.result(), QDialog::Accepted);
    EXPECT_EQ(panel.chosen(), (std::vector<fs::path>{dir.path() / "Folder"}));
}

TEST_F(OpenPanelTest, EnterOnATypedFolderEntersIt) {
    auto* name = panel.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // Once as a name relative to the shown folder, once as a full path.
    for (const auto& typed : {std::string("Folder"), (dir.path() / "Folder").string()}) {
        // The previous round ended inside Folder, so each round has to start from the parent
        // again.
        panel.setDirectory(QString::fromStdString(dir.path().string()));
        name->setFocus();
        name->setText(QString::fromStdString(typed));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(panel.isVisible()) << typed;
        EXPECT_EQ(fs::path(panel.directory().absolutePath().toStdString()), dir.path() / "Folder") << typed;
        EXPECT_NE(panel.result(), QDialog::Accepted) << typed;
    }
}
