#include <gtest/gtest.h>
#include "GermanEnvironment.h"
#include "model/CountTexts.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <cstdlib>

#include "ViewFixture.h"
#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/main/MainMenus.h"
#include "views/main/MainView.h"
#include "views/main/MainWindowTexts.h"

TEST(MainWindowGerman, CountedTexts) {
    ASSERT_TRUE(germanEnvironment && isGerman());
    EXPECT_EQ(CountTexts::status(0, 0, 0), "Keine Einträge in der Liste");
    EXPECT_EQ(CountTexts::status(1, 1, 1), "1 Eintrag · 1 wird umbenannt · 1 Problem – erst beheben, dann umbenennen");
    EXPECT_EQ(CountTexts::status(3, 0, 2),
              "3 Einträge · keiner wird umbenannt · 2 Probleme – erst beheben, dann umbenennen");
    EXPECT_EQ(CountTexts::status(4, 3, 0), "4 Einträge · 3 werden umbenannt");
    EXPECT_EQ(MainWindowTexts::renameButton(0), "Umbenennen");
    EXPECT_EQ(MainWindowTexts::renameButton(5), "5 umbenennen");
    EXPECT_EQ(MainWindowTexts::folderQuestionTitle({"/x/Photos"}), "Ordner „Photos“ hinzufügen");
    EXPECT_EQ(MainWindowTexts::folderQuestionTitle({"/x/a", "/x/b"}), "2 Ordner hinzufügen");
    EXPECT_EQ(CountTexts::renamedCount(1), "1 Eintrag umbenannt");
    EXPECT_EQ(CountTexts::renamedCount(2), "2 Einträge umbenannt");
}

TEST_F(ViewTest, GermanMenusAndButtons) {
    ASSERT_TRUE(isGerman());
    NameMill::MemoryPreferencesStore updaterStore;
    UpdaterModel updater(std::nullopt, updaterStore);
    QMenuBar bar;
    new MainMenus(&bar, *model, updater, [](const QString&) {});
    EXPECT_EQ(find<QAction>(&bar, "renameAction")->text(), "Umbenennen");
    EXPECT_EQ(find<QAction>(&bar, "clearListAction")->text(), "Liste leeren");
    EXPECT_EQ(find<QAction>(&bar, "helpAction")->text(), "tamsel Hilfe");

    MainView view(*model, [](const QString&) {});
    EXPECT_EQ(find<QPushButton>(&view, "chooseFilesButton")->text(), "Dateien auswählen …");
    EXPECT_EQ(find<QAction>(&view, "removeButton")->text(), "Aus Liste entfernen");
}
