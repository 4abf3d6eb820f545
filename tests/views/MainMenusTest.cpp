/*
 * Builds the main menus on a bare QMenuBar and drives their actions by object name against a
 * model. SetUp() creates MainActions with a callback that records window names in opened, so
 * triggering a window command opens nothing. The tests then check which actions are enabled as
 * files, steps and selection change, which shortcuts they carry and what triggering does. Renaming
 * and undoing work on actual files in dir.
 */
#include <QAction>
#include <QMenuBar>

#include "ViewFixture.h"
#include "updater/UpdaterModel.h"
#include "views/main/MainActions.h"
#include "views/main/MainMenus.h"
#include "views/main/Shortcuts.h"

namespace {

class MainMenusTest : public ViewTest {
protected:
    // Must stay declared before updater, which is constructed with it.
    NameMill::MemoryPreferencesStore updaterStore;
    UpdaterModel updater{std::nullopt, updaterStore};
    std::vector<QString> opened;
    QMenuBar bar;

    void SetUp() override {
        const auto* actions = new MainActions(
            *model, [this](WindowId id) { opened.push_back(windowName(id)); }, &bar);
        MainMenus::addTo(&bar, *actions, updater);
    }

    QAction* action(const char* name) { return find<QAction>(&bar, name); }
    bool enabled(const char* name) { return action(name)->isEnabled(); }
};

}  // namespace

TEST_F(MainMenusTest, EnabledStatesFollowTheModel) {
    for (const char* always : {"addFilesAction", "helpAction", "licensesAction", "aboutAction", "settingsAction"})
        EXPECT_TRUE(enabled(always)) << always;
    for (const char* idle : {"renameAction", "undoLastRenamingAction", "moveSelectedUpAction", "moveSelectedDownAction",
                             "removeSelectedAction", "clearListAction"})
        EXPECT_FALSE(enabled(idle)) << idle;

    model->add(makeFiles({"a.txt", "b.txt"}));
    EXPECT_TRUE(enabled("clearListAction"));
    EXPECT_FALSE(enabled("renameAction")) << "nothing changes yet";

    // With this step a.txt would become b.txt, a name the second file already has.
    model->setSteps({replaceStep("a", "b")});
    EXPECT_FALSE(enabled("renameAction")) << "a problem blocks renaming, even with other rows changed";
    // Now a.txt becomes c.txt, which clashes with neither file.
    model->setSteps({replaceStep("a", "c")});
    EXPECT_TRUE(enabled("renameAction"));

    // This selects b.txt, the last of two rows, and moving down is still enabled there.
    model->setSelection({model->items()[1].id});
    EXPECT_TRUE(enabled("moveSelectedUpAction"));
    EXPECT_TRUE(enabled("moveSelectedDownAction"));
    EXPECT_TRUE(enabled("removeSelectedAction"));
    action("moveSelectedUpAction")->trigger();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"b.txt", "a.txt"}));
    // The selection follows the moved item, so the same b.txt goes back to the second row.
    action("moveSelectedDownAction")->trigger();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"a.txt", "b.txt"}));

    action("renameAction")->trigger();
    // The files and the undo state can be relied on only after the work has finished.
    model->waitForWork();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "c.txt"));
    EXPECT_TRUE(enabled("undoLastRenamingAction"));
    EXPECT_FALSE(enabled("clearListAction"));
    EXPECT_FALSE(enabled("removeSelectedAction"));

    // Clearing was disabled after the renaming, so the renamed file is added to give the list an
    // entry again.
    model->add({dir.path() / "c.txt"});
    action("clearListAction")->trigger();
    EXPECT_TRUE(model->items().empty());
    EXPECT_TRUE(enabled("undoLastRenamingAction")) << "clearing keeps the history";
    // Undoing works although the list is empty: c.txt becomes a.txt again, and with that single
    // renaming undone the action is disabled.
    action("undoLastRenamingAction")->trigger();
    model->waitForWork();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "a.txt"));
    EXPECT_FALSE(enabled("undoLastRenamingAction"));
}

TEST_F(MainMenusTest, ShortcutsAreLinuxOnes) {
    EXPECT_EQ(action("addFilesAction")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(action("renameAction")->shortcut(), QKeySequence("Ctrl+Return"));
    EXPECT_EQ(action("undoLastRenamingAction")->shortcut(), QKeySequence("Ctrl+Alt+Z"));
    EXPECT_EQ(action("moveSelectedUpAction")->shortcut(), QKeySequence("Ctrl+Shift+Up"));
    EXPECT_EQ(action("moveSelectedDownAction")->shortcut(), QKeySequence("Ctrl+Shift+Down"));
    EXPECT_EQ(action("clearListAction")->shortcut(), QKeySequence("Ctrl+Shift+Backspace"));
    EXPECT_EQ(action("helpAction")->shortcut(), QKeySequence("F1"));
    EXPECT_EQ(action("settingsAction")->shortcut(), QKeySequence("Ctrl+,"));
    EXPECT_TRUE(action("removeSelectedAction")->shortcut().isEmpty());
}

TEST_F(MainMenusTest, WindowCommandsOpenTheirWindows) {
    action("helpAction")->trigger();
    action("licensesAction")->trigger();
    action("settingsAction")->trigger();
    EXPECT_EQ(opened, (std::vector<QString>{"help", "licenses", "settings"}));
    EXPECT_EQ(bar.findChild<QAction*>("checkForUpdates"), nullptr) << "no updater, no update item";
    EXPECT_EQ(action("aboutAction")->text(), "About tamsel");
}
