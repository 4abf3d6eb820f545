/*
 * Builds the help, license, settings and update menu parts in a German process and compares their
 * texts with literal strings. It first asserts that German is really active, so a wrong setup
 * fails there and not as a row of text mismatches. An updater without a configuration and one with
 * it bring out both forms of the settings.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <cstdlib>

#include "GermanEnvironment.h"
#include "NameMill/PreferencesStore.h"
#include "model/Language.h"
#include "updater/UpdaterModel.h"
#include "views/windows/HelpView.h"
#include "views/windows/LicensesView.h"
#include "views/windows/SettingsView.h"
#include "views/windows/UpdateMenuButton.h"
#include "views/windows/UpdateSettingsSection.h"

namespace {

TEST(HelpLicensesSettingsGerman, TextsAreGerman) {
    ASSERT_TRUE(germanEnvironment && isGerman());
    NameMill::MemoryPreferencesStore store;
    UpdaterModel unconfigured(std::nullopt, store);
    UpdaterModel configured(UpdateConfig{QUrl("https://tamsel.app/versions"), "key", "1.0.0", "1"}, store);

    const auto sections = HelpView::sections(true);
    // The count is asserted before the fixed index 6 is read; that is the place of the updates
    // section, just before the last.
    ASSERT_EQ(sections.size(), 8);
    EXPECT_EQ(sections.first().title, "So geht's");
    EXPECT_EQ(sections[6].title, "Updates");
    EXPECT_EQ(sections.last().title, "Voraussetzungen und Kontakt");
    EXPECT_TRUE(sections.last().text.contains("tamsel.app/de · ")) << sections.last().text.toStdString();
    EXPECT_EQ(HelpView(unconfigured).windowTitle(), "tamsel Hilfe");

    const LicensesView licenses;
    EXPECT_EQ(licenses.windowTitle(), "Lizenzen");
    EXPECT_TRUE(
        licenses.findChild<QLabel*>("licensesIntroduction")->text().startsWith("tamsel enthält freie Software: "));

    const SettingsView without(unconfigured);
    EXPECT_EQ(without.findChild<QLabel*>("noUpdates")->text(), "Diese Fassung sucht nicht selbst nach Updates.");
    const SettingsView with(configured);
    EXPECT_EQ(with.findChild<UpdateSettingsSection*>()->title(), "Aktualisierung");
    EXPECT_EQ(with.findChild<QCheckBox*>("automaticCheck")->text(), "Automatisch nach Updates suchen");

    QMenu menu;
    // addTo returns the new menu item, which exists because this updater has a configuration.
    EXPECT_EQ(UpdateMenuButton::addTo(&menu, configured)->text(), "Nach Updates suchen …");
}

}  // namespace
