/*
 * Checks the help, license, settings and about windows and the prompts and menu item for updates,
 * with two updaters over one store in memory: one with a configuration, one without. Most tests
 * build a view directly and find its parts by object name; the later ones open real windows, which
 * the fixture closes after each test. A check runs asynchronously, so the tests either wait for
 * its signal or emit that signal themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "NameMill/PreferencesStore.h"
#include "TempDir.h"
#include "model/AppModel.h"
#include "updater/UpdaterModel.h"
#include "views/windows/AppInfo.h"
#include "views/windows/AppWindows.h"
#include "views/windows/HelpView.h"
#include "views/windows/LicensesView.h"
#include "views/windows/SettingsView.h"
#include "views/windows/SingleWindow.h"
#include "views/windows/UpdateMenuButton.h"
#include "views/windows/UpdatePrompt.h"
#include "views/windows/UpdateSettingsSection.h"

namespace {

// Searches all levels below root, so an empty list means that no label of that name exists
// anywhere in it. Hidden labels are included.
QStringList labelTexts(const QWidget& root, const QString& objectName) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>(objectName)) texts.append(label->text());
    return texts;
}

// Updaters as a configured and an unconfigured build have them, over an in-memory store. The
// configured one points at a closed port on this machine, so a check fails at once.
class HelpLicensesSettingsTest : public ::testing::Test {
protected:
    // Declared before the updaters that are built on it, so it is created first and destroyed
    // last.
    NameMill::MemoryPreferencesStore store;
    UpdaterModel unconfigured{std::nullopt, store};
    UpdaterModel configured{
        UpdateConfig{QUrl("http://127.0.0.1:1/versions"), "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=", "1.0.0", "1"},
        store};

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        // Closing a window may only schedule its deletion. Running the deletions here keeps a
        // leftover window from being found or counted by the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(HelpLicensesSettingsTest, HelpHasTheUpdatesSectionOnlyWithAnUpdater) {
    const HelpView withoutUpdater(unconfigured);
    const HelpView withUpdater(configured);
    const QStringList without = labelTexts(withoutUpdater, "helpSectionTitle");
    const QStringList with = labelTexts(withUpdater, "helpSectionTitle");

    // The full list fixes the order as well. With an updater one more section appears at index 6,
    // between the presets and the contact.
    EXPECT_EQ(without, (QStringList{"How it works", "Steps", "Order and numbers", "Folders", "Safety", "Presets",
                                    "Requirements and contact"}));
    EXPECT_EQ(with.size(), 8);
    EXPECT_EQ(with.indexOf("Updates"), 6);
    // The static list must agree with the titles the view shows.
    EXPECT_EQ(HelpView::sections(false).size(), 7);
}

TEST_F(HelpLicensesSettingsTest, HelpTextsAreSelectableAndEndWithTheVersionLine) {
    const HelpView help(configured);
    EXPECT_EQ(help.objectName(), QString()) << "only the window entry names it";
    for (const QLabel* text : help.findChildren<QLabel*>("helpSectionText"))
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The titles are the counterpart: selecting them with the mouse must not be possible.
    for (const QLabel* title : help.findChildren<QLabel*>("helpSectionTitle"))
        EXPECT_FALSE(title->textInteractionFlags() & Qt::TextSelectableByMouse) << title->text().toStdString();
    EXPECT_EQ(labelTexts(help, "helpFooter"), QStringList{AppInfo::line()});
    EXPECT_TRUE(AppInfo::line().startsWith("tamsel " + AppInfo::version() + " (Build " + AppInfo::build() + ") · "));
}

TEST_F(HelpLicensesSettingsTest, HelpNamesThisDesktopsShortcutsAndNoMac) {
    const auto sections = HelpView::sections(true);
    // Takes the expected shortcut from Qt in the spelling of this platform, so the test holds
    // where the standard key for opening differs.
    const QString ctrlO = QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText);
    EXPECT_TRUE(sections.first().text.contains("(or press " + ctrlO + ")")) << sections.first().text.toStdString();
    for (const auto& section : sections) {
        // "%1" is in the list because it would be left over from a placeholder that was never
        // filled in.
        for (const char* macOnly : {"⌘", "⌥", "Mac", "Finder", "%1"})
            EXPECT_FALSE(section.text.contains(QString::fromUtf8(macOnly)))
                << section.title.toStdString() << " contains " << macOnly;
    }
    EXPECT_TRUE(sections.last().text.contains(QSysInfo::buildCpuArchitecture()));
}

TEST_F(HelpLicensesSettingsTest, LicensesShowTheResourceTexts) {
    const LicensesView licenses;
    const auto* text = licenses.findChild<QPlainTextEdit*>("licensesText");
    ASSERT_TRUE(text);
    const QString content = text->toPlainText();
    // Brings both kinds of line break to one form, so that headings can be looked up as whole
    // lines.
    const QStringList lines = content.split(QChar::ParagraphSeparator).join('\n').split('\n');
    for (const char* software : {"Qt", "ICU", "Exiv2", "libheif", "nlohmann-json", "libuuid", "libsodium"}) {
        // The line must consist of the name, a space and a version with at least one dot: "1.2"
        // fits, a bare "1" does not. Text before or after it rules the line out.
        const QRegularExpression heading(QStringLiteral("^%1 \\d+(\\.\\d+)+$").arg(software));
        EXPECT_TRUE(lines.indexOf(heading) >= 0) << software << ": its name and version";
        EXPECT_TRUE(labelTexts(licenses, "licensesIntroduction").first().contains(software)) << software;
    }
    EXPECT_TRUE(content.contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    // The indentation of the second line belongs to the search text. Together the two lines mark
    // the start of the full license, which must appear once even though several parts may refer to
    // it.
    const QString gpl3 = QStringLiteral("GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007");
    EXPECT_TRUE(content.startsWith("tamsel ")) << "tamsel's own license comes first";
    EXPECT_EQ(content.count(gpl3), 1) << "the same text twice";
    EXPECT_TRUE(labelTexts(licenses, "licensesIntroduction").first().contains("(GPL-3.0-or-later)"));
    for (const char* packaging : {"Format: ", "Files: ", "debian/*", "════════"})
        EXPECT_FALSE(content.contains(packaging)) << packaging;
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_FALSE(text->accessibleName().isEmpty());
}

TEST_F(HelpLicensesSettingsTest, MissingOrBrokenLicenseTextLeavesIntroductionAndHeading) {
    const TempDir dir;
    // The bytes ff and fe never occur in UTF-8, so this file exists but cannot be decoded. It must
    // end like the missing one: introduction and heading stay, and the text box is left out.
    const auto broken = dir.file("Lizenz-NameMill.txt", "Lizenz \xff\xfe kaputt");
    for (const QString& path : {QString(":/licenses/Lizenz-Missing.txt"), QString::fromStdString(broken.string())}) {
        const LicensesView licenses(path);
        EXPECT_EQ(labelTexts(licenses, "licensesIntroduction").size(), 1) << path.toStdString();
        EXPECT_EQ(labelTexts(licenses, "licensesHeading").size(), 1) << path.toStdString();
        EXPECT_FALSE(licenses.findChild<QPlainTextEdit*>()) << path.toStdString();
    }
    // The counter-check with a readable file: letters outside ASCII come back unchanged.
    EXPECT_EQ(LicensesView::readLicenseText(QString::fromStdString(dir.file("ok.txt", "Größe").string())), "Größe");
}

TEST_F(HelpLicensesSettingsTest, SettingsWithoutAnUpdaterSaySo) {
    const SettingsView settings(unconfigured);
    EXPECT_EQ(labelTexts(settings, "noUpdates"), QStringList{"This build does not check for updates itself."});
    // The notice takes the place of the update controls, so the two never appear together.
    EXPECT_FALSE(settings.findChild<UpdateSettingsSection*>());
    EXPECT_EQ(settings.width(), 480);
}

TEST_F(HelpLicensesSettingsTest, SettingsReadTheAutomaticSwitchFromTheUpdaterEachTime) {
    {
        // The inner block destroys this view before the switch is changed, so the second view has
        // to read the value afresh from the updater.
        SettingsView settings(configured);
        settings.show();
        auto* section = settings.findChild<UpdateSettingsSection*>();
        ASSERT_TRUE(section);
        EXPECT_EQ(section->title(), "Updates");
        EXPECT_TRUE(labelTexts(settings, "noUpdates").isEmpty());
        auto* automatic = settings.findChild<QCheckBox*>("automaticCheck");
        ASSERT_TRUE(automatic);
        EXPECT_FALSE(automatic->isChecked());
        // One click must reach the updater and, through it, the store.
        QTest::mouseClick(automatic, Qt::LeftButton);
        EXPECT_TRUE(configured.automaticallyChecksForUpdates());
        EXPECT_EQ(store.boolValue("updateAutomaticCheck"), true);
    }
    // Changed without a view open; the box still being checked afterwards would mean a remembered
    // state.
    configured.setAutomaticallyChecksForUpdates(false);
    SettingsView reopened(configured);
    reopened.show();
    EXPECT_FALSE(reopened.findChild<QCheckBox*>("automaticCheck")->isChecked());
    // Covers check boxes and push buttons alike, as both are abstract buttons.
    for (const QAbstractButton* control : reopened.findChildren<QAbstractButton*>())
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
}

TEST_F(HelpLicensesSettingsTest, LastCheckedAppearsOnlyAfterACheck) {
    SettingsView before(configured);
    before.show();
    // The label exists even without a date and is merely hidden, so visibility is tested and not
    // absence.
    EXPECT_FALSE(before.findChild<QLabel*>("lastChecked")->isVisible());
    const auto* checkNow = before.findChild<QPushButton*>("checkNow");
    EXPECT_EQ(checkNow->width(), checkNow->sizeHint().width()) << "the button keeps its width without a date";
    EXPECT_EQ(checkNow->x(), before.findChild<QCheckBox*>("automaticCheck")->x()) << "and stays on the left";

    // Written to the store directly, as if a check had taken place. The view built next must pick
    // it up.
    store.setData("updateLastCheck", "2026-03-12T14:05:00.000Z");
    SettingsView after(configured);
    after.show();
    const auto* lastChecked = after.findChild<QLabel*>("lastChecked");
    EXPECT_TRUE(lastChecked->isVisible());
    EXPECT_TRUE(lastChecked->text().startsWith("Last checked: ")) << lastChecked->text().toStdString();
    EXPECT_TRUE(lastChecked->text().contains("2026")) << lastChecked->text().toStdString();
    // 14:05 UTC is 15:05 in Berlin in winter time, which still holds in mid-March. "3:05" also
    // lets a 12-hour clock pass.
    EXPECT_TRUE(lastChecked->text().contains("15:05") || lastChecked->text().contains("3:05"))
        << "local time (Europe/Berlin in the tests): " << lastChecked->text().toStdString();
}

TEST_F(HelpLicensesSettingsTest, MenuItemExistsOnlyWithAnUpdaterAndFollowsCanCheck) {
    QMenu menu;
    // Without a configuration nothing is added and the result is null, so a caller must test it
    // before use.
    EXPECT_EQ(UpdateMenuButton::addTo(&menu, unconfigured), nullptr);
    EXPECT_TRUE(menu.actions().isEmpty());

    QAction* item = UpdateMenuButton::addTo(&menu, configured);
    ASSERT_TRUE(item);
    EXPECT_EQ(menu.actions(), QList<QAction*>{item});
    EXPECT_EQ(item->text(), "Check for Updates…");
    EXPECT_FALSE(item->isEnabled()) << "not before the updater starts";

    SettingsView settings(configured);
    auto* checkNow = settings.findChild<QPushButton*>("checkNow");
    EXPECT_FALSE(checkNow->isEnabled());
    // Both controls follow the same state of the updater: off before the start, on after it, off
    // during a check and on again when it ends.
    configured.start();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(checkNow->isEnabled());

    // Connected before the check starts, so that its end cannot be missed.
    QSignalSpy finished(&configured, &UpdaterModel::checkFinished);
    item->trigger();
    EXPECT_FALSE(item->isEnabled()) << "disabled while the check runs";
    EXPECT_FALSE(checkNow->isEnabled());
    // The closed port makes the check fail quickly; five seconds is just the upper limit.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(checkNow->isEnabled());

    // A check started from the menu reports its failure, unlike the automatic ones in the next
    // test.
    const auto* failure = qobject_cast<QMessageBox*>(findSingleWindow("updateFailed"));
    ASSERT_TRUE(failure) << "the failed check is reported";
    EXPECT_TRUE(failure->informativeText().contains("could not be loaded")) << failure->informativeText().toStdString();
}

TEST_F(HelpLicensesSettingsTest, AutomaticChecksSpeakOnlyToOfferANewerVersion) {
    UpdatePrompt::install(configured);
    // Installing twice must not double the prompts, which the count of offers below would show.
    UpdatePrompt::install(configured);
    // Emits the updater's signal by hand, so no network is needed. The false marks a check that
    // nobody asked for, and its outcome stays silent unless there is a newer version.
    emit configured.checkFinished({UpdateCheckResult::Outcome::upToDate, false, {}, {}});
    emit configured.checkFinished({UpdateCheckResult::Outcome::failed, false, {}, "offline"});
    EXPECT_FALSE(findSingleWindow("updateUpToDate"));
    EXPECT_FALSE(findSingleWindow("updateFailed"));

    const AvailableVersion version{"1.1.0", "2", QUrl("https://tamsel.app/download"), "<b>Faster</b>"};
    emit configured.checkFinished({UpdateCheckResult::Outcome::newerVersion, false, version, {}});
    emit configured.checkFinished({UpdateCheckResult::Outcome::newerVersion, false, version, {}});
    int offers = 0;
    // Counts visible windows, since an offer that was replaced may still exist until its deletion
    // runs.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "updateOffer" && window->isVisible()) ++offers;
    EXPECT_EQ(offers, 1) << "one prompt per updater, and a new offer replaces the old one";
    const auto* offer = qobject_cast<QMessageBox*>(findSingleWindow("updateOffer"));
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->informativeText().contains("tamsel 1.1.0 (Build 2) is available"));
    // The name Qt itself gives to the label with the informative text of a message box.
    const auto* notes = offer->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_TRUE(notes);
    // As plain text "<b>Faster</b>" appears with its tags, so notes from outside cannot bring in
    // formatting or links.
    EXPECT_EQ(notes->textFormat(), Qt::PlainText) << "release notes are never markup";
}

TEST_F(HelpLicensesSettingsTest, AboutNamesTheLicense) {
    AppInfo::showAbout();
    const QWidget* about = findSingleWindow("about");
    ASSERT_TRUE(about);
    const QStringList credits = labelTexts(*about, "aboutCredits");
    // Asserted before first() is called, which needs a list that is not empty.
    ASSERT_EQ(credits.size(), 1);
    EXPECT_TRUE(credits.first().contains("GNU GPL, version 3 or later")) << credits.first().toStdString();
    EXPECT_TRUE(credits.first().contains("https://www.gnu.org/licenses/gpl-3.0.html"));
}

TEST_F(HelpLicensesSettingsTest, WindowsOpenOnceEachAndCloseWithTheirKeys) {
    AppModel model(store, nullptr);
    AppWindows windows(model, unconfigured);
    windows.open(WindowId::help);
    // Help and settings are opened twice on purpose: a second window would put its name into the
    // list twice.
    windows.open(WindowId::help);
    windows.open(WindowId::licenses);
    windows.open(WindowId::settings);
    windows.open(WindowId::settings);
    QStringList names;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) names.append(window->objectName());
    // Qt promises no order for its top-level windows, so the names are sorted before they are
    // compared.
    names.sort();
    EXPECT_EQ(names, (QStringList{"help", "licenses", "settings"}));
    EXPECT_EQ(findSingleWindow("help")->windowTitle(), "tamsel Help");
    EXPECT_EQ(findSingleWindow("licenses")->windowTitle(), "Licenses");

    findSingleWindow("help")->close();
    EXPECT_FALSE(findSingleWindow("help"));
    // A closed window must not block a new one for the same id.
    windows.open(WindowId::help);
    EXPECT_TRUE(findSingleWindow("help"));

    // All three are open at this point, so open returns the window that is already there. Help and
    // settings close with Escape, licenses with Ctrl+W.
    for (const auto& [id, keys] : {std::pair{WindowId::help, QKeySequence(Qt::Key_Escape)},
                                   std::pair{WindowId::licenses, QKeySequence(Qt::CTRL | Qt::Key_W)},
                                   std::pair{WindowId::settings, QKeySequence(Qt::Key_Escape)}}) {
        QWidget* window = windows.open(id);
        // Shortcuts work in the active window, so the keys wait until it has become that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keySequence(window, keys);
        EXPECT_FALSE(findSingleWindow(windowName(id))) << windowName(id).toStdString() << " stays open";
    }
}

}  // namespace
