/*
 * Checks the German wording in three layers: the counted texts as plain functions, the menus and
 * buttons built from the real actions, and the strings that Qt itself supplies. Each test first
 * asserts that its translation is in effect, so a wrong setup stops it there and not in a row of
 * text mismatches.
 */
#include <gtest/gtest.h>
#include "GermanEnvironment.h"
#include "shared/CountTexts.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <cstdlib>

#include "ViewFixture.h"
#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/desktop/QtTranslations.h"
#include "views/main/MainActions.h"
#include "views/main/MainMenus.h"
#include "views/main/MainView.h"
#include "views/main/MainWindowTexts.h"
#include "views/main/Shortcuts.h"

TEST(MainWindowGerman, CountedTexts) {
    ASSERT_TRUE(germanEnvironment && isGerman());
    EXPECT_EQ(CountTexts::status(0, 0, 0), "Keine Einträge in der Liste");
    // German changes both noun and verb with the count: 1 gives "Eintrag" and "wird", 3 gives
    // "Einträge" and "werden", and 0 changed items read "keiner wird".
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
    // German groups thousands with a dot, so 1200 reads 1.200.
    EXPECT_EQ(CountTexts::progress(WorkKind::renaming, 1200, 5000), "Umbenennen: 1.200 von 5.000");
    EXPECT_EQ(CountTexts::progress(WorkKind::undoing, 12, 1000000), "Rückgängig machen: 12 von 1.000.000");
    // With a total of 0 there is no count to show, so the text names the activity instead of "0
    // von 0".
    EXPECT_EQ(CountTexts::progress(WorkKind::adding, 0, 0), "Ordner werden gelesen …");
    EXPECT_EQ(CountTexts::captureDateProgress(1200, 5000), "Aufnahmedaten werden gelesen: 1.200 von 5.000");
}

TEST_F(ViewTest, GermanMenusAndButtons) {
    ASSERT_TRUE(isGerman());
    NameMill::MemoryPreferencesStore updaterStore;
    UpdaterModel updater(std::nullopt, updaterStore);
    QMenuBar bar;
    // The bar is passed as the parent, so no delete follows. The view below is declared after the
    // bar and is therefore destroyed first, while the actions still exist.
    const auto* actions = new MainActions(
        *model, [](WindowId) {}, &bar);
    MainMenus::addTo(&bar, *actions, updater);
    EXPECT_EQ(find<QAction>(&bar, "renameAction")->text(), "Umbenennen");
    EXPECT_EQ(find<QAction>(&bar, "clearListAction")->text(), "Liste leeren");
    EXPECT_EQ(find<QAction>(&bar, "helpAction")->text(), "tamsel Hilfe");

    MainView view(*model, *actions);
    EXPECT_EQ(find<QPushButton>(&view, "chooseFilesButton")->text(), "Dateien auswählen …");
    EXPECT_EQ(find<QToolButton>(&view, "removeButton")->text(), "Aus Liste entfernen");
}

// Qt's own texts: key names in menus and help, the open panel, text fields' menus.
TEST(MainWindowGerman, QtSpeaksGermanToo) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance())) << "qt6-translations-l10n is missing";
    // NativeText gives the translated key names; PortableText would stay English whatever the
    // language.
    EXPECT_EQ(Shortcuts::rename().toString(QKeySequence::NativeText), "Strg+Eingabe");
    EXPECT_EQ(Shortcuts::clearList().toString(QKeySequence::NativeText), "Strg+Umschalt+Rücktaste");
    EXPECT_EQ(Shortcuts::moveSelectedUp().toString(QKeySequence::NativeText), "Strg+Umschalt+Hoch");
    // Qt looks texts up by context and source string, so both must match Qt's own exactly or the
    // English text comes back.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Rückgängig");
}
