/*
 * Drives the card of each step type in the steps pane and checks that its controls, the step in
 * the model and the new names stay in agreement. A test puts one step in place with only(), which
 * hands back its card, then edits through the widgets. After that step(0) shows what was stored,
 * newNames() what it does to the listed files, and shown() which controls the current choice
 * needs. The later tests cover what the cards share: number ranges, the mouse wheel, stored values
 * outside the range and accessible names.
 */
#include <QCheckBox>
#include <QToolButton>
#include <QWheelEvent>
#include <chrono>
#include <filesystem>

#include "NameMill/RenameEngine.h"
#include "StepsPaneFixture.h"

using NameMill::CaseStyle;
using NameMill::DateSource;
using NameMill::ExtensionMode;
using NameMill::InsertPosition;
using NameMill::Place;
using NameMill::RenameStep;
using NameMill::SpaceHandling;
using NameMill::StepType;

namespace {

// isVisible is also false when a parent is hidden or not yet shown, so this works for cards in a
// pane that is on screen.
bool shown(const QWidget* widget) {
    return widget->isVisible();
}

// The buttons share one object name, so the token in their text tells them apart. ADD_FAILURE does
// not stop the test, so an unknown token gives null to the caller.
QToolButton* placeholderButton(const StepCard* card, const QString& token) {
    for (QToolButton* button : card->findChildren<QToolButton*>("placeholderButton"))
        if (button->text() == token) return button;
    ADD_FAILURE() << "no button " << token.toStdString();
    return nullptr;
}

}  // namespace

TEST_F(StepsPaneTest, ReplaceEditor) {
    StepCard* editor = only(RenameStep(StepType::replace), {"a photo of a Photo.JPG"});
    EXPECT_EQ(find<QLineEdit>(editor, "replacement")->placeholderText(), "empty = delete");
    retype(find<QLineEdit>(editor, "find"), "PHOTO");
    retype(find<QLineEdit>(editor, "replacement"), "pic");
    EXPECT_EQ(step(0).find, "PHOTO");
    EXPECT_EQ(step(0).replacement, "pic");
    // Case is ignored by default, so "PHOTO" meets both "photo" and "Photo".
    EXPECT_EQ(newNames(), std::vector<std::string>{"a pic of a pic.JPG"});

    find<QCheckBox>(editor, "caseSensitive")->click();
    EXPECT_TRUE(step(0).caseSensitive);
    // With case respected "PHOTO" meets neither word; "Photo" below meets the second one alone.
    EXPECT_EQ(newNames(), std::vector<std::string>{"a photo of a Photo.JPG"});
    retype(find<QLineEdit>(editor, "find"), "Photo");
    EXPECT_EQ(newNames(), std::vector<std::string>{"a photo of a pic.JPG"});

    // Case is ignored again, so both words would match, and the limit to the first match leaves
    // "Photo" as it is.
    find<QCheckBox>(editor, "caseSensitive")->click();
    find<QCheckBox>(editor, "firstOnly")->click();
    EXPECT_TRUE(step(0).firstOnly);
    EXPECT_EQ(newNames(), std::vector<std::string>{"a pic of a Photo.JPG"});

    const auto* error = find<QWidget>(editor, "regexError");
    EXPECT_FALSE(shown(error));
    find<QCheckBox>(editor, "useRegex")->click();
    EXPECT_TRUE(step(0).useRegex);
    // An open bracket without its partner is no valid expression. The card shows the error, and
    // the step leaves the names alone.
    retype(find<QLineEdit>(editor, "find"), "(");
    EXPECT_TRUE(shown(error));
    // The message is in the last label of the error block.
    EXPECT_FALSE(error->findChildren<QLabel*>().back()->text().isEmpty());
    EXPECT_EQ(newNames(), std::vector<std::string>{"a photo of a Photo.JPG"});
    // An empty search text is not an error, even as an expression.
    retype(find<QLineEdit>(editor, "find"), "");
    EXPECT_FALSE(shown(error));
    retype(find<QLineEdit>(editor, "find"), "(");
    EXPECT_TRUE(shown(error));
    // "(" is still in the field, but as plain text it is valid, so the error must go with the
    // checkbox.
    find<QCheckBox>(editor, "useRegex")->click();
    EXPECT_FALSE(shown(error));
}

TEST_F(StepsPaneTest, AnExpressionThatGivesUpShowsOnItsCard) {
    RenameStep runaway(StepType::replace);
    // A run of letters "a" can be split into "a" and "aa" in a number of ways that grows like the
    // Fibonacci numbers: 5 for four letters, over a hundred million for forty. If no "b" follows,
    // a backtracking matcher tries them in turn before it gives up.
    runaway.find = "(a|aa)+b";
    runaway.useRegex = true;
    StepCard* editor = only(runaway, {"ab.txt"});
    const auto* error = find<QWidget>(editor, "regexError");
    EXPECT_FALSE(shown(error)) << "it works on this name";

    model->add(makeFiles({std::string(40, 'a') + "!.txt"}));
    ASSERT_TRUE(shown(error)) << "a name was added: the card follows the list, not only the step";
    EXPECT_EQ(error->findChildren<QLabel*>().back()->text(),
              "The expression takes too long on these names, so this step changes nothing.");
    // ab.txt keeps its name too, although the expression matches it: one name that takes too long
    // switches the step off for the list.
    EXPECT_EQ(newNames(), (std::vector<std::string>{"ab.txt", std::string(40, 'a') + "!.txt"}));

    // The step is unchanged; the error goes because the name that caused it is gone.
    model->clearList();
    EXPECT_FALSE(shown(error));
}

TEST_F(StepsPaneTest, InsertEditor) {
    StepCard* editor = only(RenameStep(StepType::insert), {"abc.txt"});
    const auto* position = find<IntField>(editor, "index");
    retype(find<QLineEdit>(editor, "text"), "X");
    // A new insert step puts its text at the start, where no position is needed and the field
    // stays hidden.
    EXPECT_EQ(newNames(), std::vector<std::string>{"Xabc.txt"});
    EXPECT_FALSE(shown(position));

    choose(find<QComboBox>(editor, "insertPosition"), "At the end");
    EXPECT_EQ(step(0).insertPosition, InsertPosition::end);
    EXPECT_EQ(newNames(), std::vector<std::string>{"abcX.txt"});

    choose(find<QComboBox>(editor, "insertPosition"), "At a position");
    EXPECT_TRUE(shown(position));
    // The position counts the characters before the insertion: 1 puts X after the "a". Counted
    // from the end, 1 leaves the "c" behind it, giving abXc.
    commit(find<IntField>(editor, "index"), "1");
    EXPECT_EQ(step(0).index, 1);
    EXPECT_EQ(newNames(), std::vector<std::string>{"aXbc.txt"});
    choose(find<QComboBox>(editor, "fromEnd"), "from end");
    EXPECT_TRUE(step(0).fromEnd);
    EXPECT_EQ(newNames(), std::vector<std::string>{"abXc.txt"});

    // Switching away hides the position controls but must not reset them: on return they still
    // read 1 and "from end".
    choose(find<QComboBox>(editor, "insertPosition"), "At the end");
    EXPECT_FALSE(shown(position));
    choose(find<QComboBox>(editor, "insertPosition"), "At a position");
    EXPECT_TRUE(shown(position));
    EXPECT_EQ(position->value(), 1);
    EXPECT_EQ(find<QComboBox>(editor, "fromEnd")->currentText(), "from end");
}

TEST_F(StepsPaneTest, RemoveEditor) {
    StepCard* editor = only(RenameStep(StepType::remove), {"abcdef.txt"});
    // removeFrom counts from 1, so from 2 with a count of 3 takes b, c and d out of abcdef and
    // leaves aef.
    commit(find<IntField>(editor, "removeFrom"), "2");
    commit(find<IntField>(editor, "removeCount"), "3");
    EXPECT_EQ(step(0).removeFrom, 2);
    EXPECT_EQ(step(0).removeCount, 3);
    EXPECT_EQ(newNames(), std::vector<std::string>{"aef.txt"});

    // Counted from the end, 1 is the last character, and the three removed are d, e and f.
    commit(find<IntField>(editor, "removeFrom"), "1");
    choose(find<QComboBox>(editor, "fromEnd"), "from end");
    EXPECT_TRUE(step(0).fromEnd);
    EXPECT_EQ(newNames(), std::vector<std::string>{"abc.txt"});
}

TEST_F(StepsPaneTest, NumberEditor) {
    StepCard* editor = only(RenameStep(StepType::number), {"a.txt", "b.txt"});
    commit(find<IntField>(editor, "start"), "5");
    commit(find<IntField>(editor, "increment"), "10");
    commit(find<IntField>(editor, "digits"), "2");
    // The first file gets 5 and the next 5 + 10 = 15, filled up to two digits. Without further
    // choices the number follows the name after an underscore.
    EXPECT_EQ(newNames(), (std::vector<std::string>{"a_05.txt", "b_15.txt"}));

    choose(find<QComboBox>(editor, "place"), "Before the name");
    retype(find<QLineEdit>(editor, "separator"), " - ");
    EXPECT_EQ(step(0).separator, " - ");
    EXPECT_EQ(newNames(), (std::vector<std::string>{"05 - a.txt", "15 - b.txt"}));

    choose(find<QComboBox>(editor, "place"), "Replaces the name");
    EXPECT_EQ(step(0).place, Place::replaceName);
    // A number that replaces the name has nothing to be separated from, so the field is hidden and
    // " - " appears in neither result.
    EXPECT_FALSE(shown(find<QLineEdit>(editor, "separator")));
    EXPECT_EQ(newNames(), (std::vector<std::string>{"05.txt", "15.txt"}));

    find<QCheckBox>(editor, "perFolder")->click();
    EXPECT_TRUE(step(0).perFolder);
}

TEST_F(StepsPaneTest, DateEditor) {
    const auto file = makeFiles({"notes.txt"})[0];
    // 1 May 2024, 12:00 UTC: the same day in every time zone the tests run in.
    const std::chrono::sys_seconds noon =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{12};
    // last_write_time works on the file clock, whose epoch may differ from the system clock's, so
    // the time has to be converted. It is set before the file enters the list.
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(noon));
    StepCard* editor = only(RenameStep(StepType::date));
    model->add({file});

    const auto* hint = find<QLabel>(editor, "captureHint");
    // The hint belongs to the capture date, which is what a new date step starts with; it goes
    // with "Modified" and returns with "Taken (photo)" at the end.
    EXPECT_TRUE(shown(hint));
    choose(find<QComboBox>(editor, "dateSource"), "Modified");
    EXPECT_EQ(step(0).dateSource, DateSource::modified);
    EXPECT_FALSE(shown(hint));
    EXPECT_EQ(newNames(), std::vector<std::string>{"2024-05-01_notes.txt"});

    auto* format = find<QComboBox>(editor, "dateFormatPicker");
    const auto& offered = NameMill::RenameEngine::offeredDateFormats();
    // The list holds two entries besides the offered formats; the last of them is "Custom
    // format…".
    ASSERT_EQ(format->count(), static_cast<int>(offered.size()) + 2);
    // The offered entries are labelled with today's date written in each format, so the expected
    // labels need the current time, rounded down to the precision format() takes.
    const auto now = std::chrono::floor<NameMill::Date::duration>(std::chrono::system_clock::now());
    for (std::size_t i = 0; i < offered.size(); ++i)
        EXPECT_EQ(format->itemText(static_cast<int>(i)),
                  QString::fromStdString(NameMill::RenameEngine::format(now, offered[i])));
    EXPECT_EQ(format->itemText(format->count() - 1), "Custom format…");

    // The entry is found by the format stored as its data, because its visible text changes from
    // day to day.
    choose(format, format->itemText(format->findData(QStringLiteral("dd.MM.yyyy"))));
    EXPECT_EQ(step(0).dateFormat, "dd.MM.yyyy");
    EXPECT_EQ(newNames(), std::vector<std::string>{"01.05.2024_notes.txt"});

    auto* custom = find<QLineEdit>(editor, "dateFormat");
    EXPECT_FALSE(shown(custom));
    // Choosing the custom entry does not change the format: the field opens with the one in use,
    // ready to be edited.
    choose(format, "Custom format…");
    EXPECT_TRUE(step(0).customDateFormat);
    EXPECT_EQ(step(0).dateFormat, "dd.MM.yyyy");
    EXPECT_TRUE(shown(custom));
    EXPECT_EQ(custom->text(), "dd.MM.yyyy");
    EXPECT_EQ(custom->placeholderText(), "yyyy-MM-dd");
    retype(custom, "yyyyMM");
    EXPECT_EQ(step(0).dateFormat, "yyyyMM");
    EXPECT_EQ(find<QLabel>(editor, "dateExample")->text(),
              "Today that gives: " + QString::fromStdString(NameMill::RenameEngine::format(now, "yyyyMM")));
    // The field edits the same dateFormat, so the names follow the typing, while the picker stays
    // on the custom entry.
    EXPECT_EQ(newNames(), std::vector<std::string>{"202405_notes.txt"});
    EXPECT_EQ(format->currentText(), "Custom format…");

    // An offered format turns the custom flag off again and hides the field.
    choose(format, format->itemText(format->findData(QStringLiteral("yyyy"))));
    EXPECT_FALSE(step(0).customDateFormat);
    EXPECT_EQ(step(0).dateFormat, "yyyy");
    EXPECT_FALSE(shown(custom));

    choose(find<QComboBox>(editor, "place"), "Replaces the name");
    EXPECT_FALSE(shown(find<QLineEdit>(editor, "separator")));
    EXPECT_EQ(newNames(), std::vector<std::string>{"2024.txt"});
    choose(find<QComboBox>(editor, "dateSource"), "Taken (photo)");
    EXPECT_TRUE(shown(hint));
}

TEST_F(StepsPaneTest, StoredFormatThatIsNoOfferedOneSelectsNothing) {
    RenameStep date(StepType::date);
    // Not offered and not marked as custom, so no entry fits: the picker shows nothing selected
    // instead of a wrong format, and the custom field stays hidden.
    date.dateFormat = "yy";
    StepCard* editor = only(date);
    EXPECT_EQ(find<QComboBox>(editor, "dateFormatPicker")->currentIndex(), -1);
    EXPECT_FALSE(shown(find<QLineEdit>(editor, "dateFormat")));
}

TEST_F(StepsPaneTest, PatternEditor) {
    StepCard* editor = only(RenameStep(StepType::pattern), {"a.txt", "b.txt"});
    const auto* numberFrom = find<IntField>(editor, "start");
    const auto* dateSource = find<QComboBox>(editor, "dateSource");
    // A new pattern step starts with {name}, which uses neither number nor date, so both groups of
    // controls are hidden.
    EXPECT_EQ(step(0).pattern, "{name}");
    EXPECT_FALSE(shown(numberFrom));
    EXPECT_FALSE(shown(dateSource));

    const auto* nameButton = placeholderButton(editor, "{name}");
    ASSERT_NE(nameButton, nullptr);
    EXPECT_EQ(nameButton->toolTip(), "The current name without its extension");
    // The button puts its token at the end of the pattern here, and the number controls appear
    // because the pattern now contains {number}.
    placeholderButton(editor, "{number}")->click();
    EXPECT_EQ(step(0).pattern, "{name}{number}");
    EXPECT_EQ(find<QLineEdit>(editor, "pattern")->text(), "{name}{number}");
    EXPECT_TRUE(shown(numberFrom));
    EXPECT_TRUE(shown(find<IntField>(editor, "digits")));
    EXPECT_TRUE(shown(find<QCheckBox>(editor, "perFolder")));
    EXPECT_FALSE(shown(dateSource));
    // The starting values are a first number of 1 and three digits, hence 001 and 002.
    EXPECT_EQ(newNames(), (std::vector<std::string>{"a001.txt", "b002.txt"}));

    commit(find<IntField>(editor, "start"), "7");
    commit(find<IntField>(editor, "digits"), "1");
    EXPECT_EQ(newNames(), (std::vector<std::string>{"a7.txt", "b8.txt"}));

    auto* pattern = find<QLineEdit>(editor, "pattern");
    pattern->setFocus();
    // Moves the cursor to the end without selecting, so the typed text is appended and replaces
    // nothing.
    pattern->end(false);
    // The German token counts as a date as well, and it is recognised when typed, not just when
    // put in by a button.
    QTest::keyClicks(pattern, " {Datum}");
    EXPECT_TRUE(shown(dateSource));
    EXPECT_TRUE(shown(find<QComboBox>(editor, "dateFormatPicker")));
    EXPECT_TRUE(shown(find<QLabel>(editor, "captureHint")));
    // The capture hint follows the date source on this card too: "Created" needs no capture date.
    choose(find<QComboBox>(editor, "dateSource"), "Created");
    EXPECT_FALSE(shown(find<QLabel>(editor, "captureHint")));

    placeholderButton(editor, "{folder}")->click();
    EXPECT_EQ(step(0).pattern, "{name}{number} {Datum}{folder}");
    // With the tokens gone their controls hide, but the step keeps its values: the start of 7 is
    // still there for the next {number}.
    retype(pattern, "{name}");
    EXPECT_FALSE(shown(numberFrom));
    EXPECT_FALSE(shown(dateSource));
    EXPECT_EQ(step(0).start, 7);
}

TEST_F(StepsPaneTest, CaseEditor) {
    StepCard* editor = only(RenameStep(StepType::changeCase), {"hELLO wORLD.txt"});
    auto* style = find<QComboBox>(editor, "caseStyle");
    EXPECT_EQ(style->currentText(), "kleinbuchstaben");
    // Lowercase is where a new step starts, so it stands last in the table: chosen first, it would
    // change nothing and prove nothing. The extension keeps its case in the uppercase row, so the
    // style applies to the name alone.
    const std::vector<std::tuple<QString, CaseStyle, std::string>> cases{
        {"GROSSBUCHSTABEN", CaseStyle::upper, "HELLO WORLD.txt"},
        {"Every Word Capitalized", CaseStyle::title, "Hello World.txt"},
        {"Only the first letter", CaseStyle::sentence, "Hello world.txt"},
        {"kleinbuchstaben", CaseStyle::lower, "hello world.txt"},
    };
    for (const auto& [text, value, name] : cases) {
        choose(style, text);
        EXPECT_EQ(step(0).caseStyle, value) << text.toStdString();
        EXPECT_EQ(newNames(), std::vector<std::string>{name});
    }
}

TEST_F(StepsPaneTest, CleanEditor) {
    StepCard* editor = only(RenameStep(StepType::clean), {"  Äpfel  und#Birnen .txt"});
    // Trimming and collapsing are on from the start: the outer spaces go and the double space
    // becomes one. "Ä" and "#" stay until their boxes are ticked.
    EXPECT_EQ(newNames(), std::vector<std::string>{"Äpfel und#Birnen.txt"});
    find<QCheckBox>(editor, "transliterate")->click();
    find<QCheckBox>(editor, "removeSpecial")->click();
    EXPECT_TRUE(step(0).transliterate);
    EXPECT_TRUE(step(0).removeSpecial);
    // "Ä" is written as "Ae", and "#" is dropped without a space in its place, which joins "und"
    // and "Birnen".
    EXPECT_EQ(newNames(), std::vector<std::string>{"Aepfel undBirnen.txt"});
    choose(find<QComboBox>(editor, "spaces"), "replace with _");
    EXPECT_EQ(step(0).spaces, SpaceHandling::underscore);
    EXPECT_EQ(newNames(), std::vector<std::string>{"Aepfel_undBirnen.txt"});

    find<QCheckBox>(editor, "trim")->click();
    find<QCheckBox>(editor, "collapseSpaces")->click();
    EXPECT_FALSE(step(0).trim);
    EXPECT_FALSE(step(0).collapseSpaces);
    // With both boxes off each space turns into its own underscore: two in front, two in the
    // middle and one at the end.
    EXPECT_EQ(newNames(), std::vector<std::string>{"__Aepfel__undBirnen_.txt"});
}

TEST_F(StepsPaneTest, CheckboxTextTogglesLikeTheBox) {
    StepCard* editor = only(RenameStep(StepType::clean));
    auto* box = find<QCheckBox>(editor, "transliterate");
    // The text is a separate label beside the box, so the box needs an accessible name of its own
    // and the label has to pass its clicks on.
    auto* text = box->parentWidget()->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(box->accessibleName(), text->text());
    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_TRUE(step(0).transliterate);
}

TEST_F(StepsPaneTest, ExtensionEditor) {
    StepCard* editor = only(RenameStep(StepType::fileExtension), {"photo.JPG"});
    const auto* newExtension = find<QLineEdit>(editor, "newExtension");
    const auto* note = find<QLabel>(editor, "extensionNote");
    // A new extension step makes the extension lowercase; JPG becomes jpg without any input.
    EXPECT_EQ(newNames(), std::vector<std::string>{"photo.jpg"});
    EXPECT_FALSE(shown(newExtension));
    // The note stays away while just the case of the extension changes, and appears when the
    // extension is replaced or removed.
    EXPECT_FALSE(shown(note));

    auto* mode = find<QComboBox>(editor, "extensionMode");
    choose(mode, "uppercase (.JPG)");
    EXPECT_EQ(step(0).extensionMode, ExtensionMode::upper);
    EXPECT_EQ(newNames(), std::vector<std::string>{"photo.JPG"});

    choose(mode, "replace with…");
    EXPECT_TRUE(shown(newExtension));
    EXPECT_TRUE(shown(note));
    EXPECT_EQ(newExtension->placeholderText(), "jpg");
    retype(find<QLineEdit>(editor, "newExtension"), "png");
    EXPECT_EQ(step(0).newExtension, "png");
    EXPECT_EQ(newNames(), std::vector<std::string>{"photo.png"});

    choose(mode, "remove");
    EXPECT_FALSE(shown(newExtension));
    EXPECT_TRUE(shown(note));
    // Removing the extension takes its dot as well.
    EXPECT_EQ(newNames(), std::vector<std::string>{"photo"});
}

TEST_F(StepsPaneTest, IntFieldsClampCommittedNumbersAndRefuseText) {
    StepCard* remove = only(RenameStep(StepType::remove));
    auto* count = find<IntField>(remove, "removeCount");
    // A number above the range is brought to the limit of 250 on commit, and the field is
    // rewritten to show what was stored.
    commit(count, "300");
    EXPECT_EQ(step(0).removeCount, 250);
    EXPECT_EQ(count->lineEdit()->text(), "250");
    // Text that is no number leaves the step alone and puts the last valid value back into the
    // field.
    commit(count, "abc");
    EXPECT_EQ(step(0).removeCount, 250);
    EXPECT_EQ(count->lineEdit()->text(), "250");

    StepCard* number = only(RenameStep(StepType::number));
    // The lower limits differ: digits stop at 1, the start value at 0.
    commit(find<IntField>(number, "digits"), "0");
    EXPECT_EQ(step(0).digits, 1);
    commit(find<IntField>(number, "start"), "-5");
    EXPECT_EQ(step(0).start, 0);
    commit(find<IntField>(number, "start"), "1000");
    // Shown without a thousands separator, unlike the counts in the progress texts.
    EXPECT_EQ(find<IntField>(number, "start")->lineEdit()->text(), "1000");
    EXPECT_EQ(step(0).start, 1000);
}

TEST_F(StepsPaneTest, IntFieldStepperAndArrowKeysStayInRange) {
    RenameStep number(StepType::number);
    // One below the upper limit of 8, so a single step reaches it.
    number.digits = 7;
    StepCard* editor = only(number);
    auto* digits = find<IntField>(editor, "digits");
    const auto buttons = digits->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The first button counts up and the second down. At the limit the upper one is disabled, and
    // the Up key must not get past it either.
    buttons[0]->click();
    EXPECT_EQ(step(0).digits, 8);
    EXPECT_FALSE(buttons[0]->isEnabled());
    QTest::keyClick(digits->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(step(0).digits, 8);
    // Down goes from 8 to 7, and the button then from 7 to 6.
    QTest::keyClick(digits->lineEdit(), Qt::Key_Down);
    buttons[1]->click();
    EXPECT_EQ(step(0).digits, 6);
    EXPECT_EQ(digits->lineEdit()->text(), "6");
}

// The pane is scrolled with the pointer resting on cards: a notch over a control that has no focus
// leaves the step alone and is not taken, so it goes on to the pane.
TEST_F(StepsPaneTest, WheelChangesPopUpsAndNumbersOnlyWithFocus) {
    RenameStep number(StepType::number);
    number.place = Place::suffix;
    StepCard* editor = only(number);
    auto* place = find<QComboBox>(editor, "place");
    auto* start = find<IntField>(editor, "start");
    // Sends wheel events straight to the control and returns whether it took them. Qt reports 120
    // units for one notch of a usual wheel; negative values turn downwards.
    const auto notch = [](QWidget* target, int notches) {
        const QPointF centre = QPointF(target->rect().center());
        QWheelEvent wheel(centre, target->mapToGlobal(centre), {}, QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        return wheel.isAccepted();
    };

    EXPECT_FALSE(notch(place, -1));
    EXPECT_FALSE(notch(start, 1));
    EXPECT_EQ(step(0).place, Place::suffix);
    EXPECT_EQ(step(0).start, 1);

    // Focus takes effect in an active window, so the window is activated and waited for before
    // setFocus.
    pane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    place->setFocus();
    // One notch down moves to the next entry, from suffix to replacing the name.
    EXPECT_TRUE(notch(place, -1));
    EXPECT_EQ(step(0).place, Place::replaceName);
    // An IntField has its focus in the line edit inside it, while the wheel event goes to the
    // field as a whole. Two notches raise the start from 1 to 3.
    start->lineEdit()->setFocus();
    EXPECT_TRUE(notch(start, 2));
    EXPECT_EQ(step(0).start, 3);
}

TEST_F(StepsPaneTest, StoredValueOutsideTheRangeIsShownUntilChanged) {
    RenameStep remove(StepType::remove);
    // Above the limit of 250, as a stored step may be. Showing the card must not change it, so
    // both the field and the step keep 400.
    remove.removeCount = 400;
    StepCard* editor = only(remove);
    auto* count = find<IntField>(editor, "removeCount");
    EXPECT_EQ(count->lineEdit()->text(), "400");
    EXPECT_EQ(step(0).removeCount, 400);
    // Committing the same text is enough to apply the range: 400 becomes 250.
    commit(count, "400");
    EXPECT_EQ(step(0).removeCount, 250);
}

TEST_F(StepsPaneTest, TextFieldsHaveNoAutomaticCorrectionAndAName) {
    // Walks through the step types by their own list, so a newly added type is checked without a
    // change here.
    for (const StepType type : NameMill::allCases<StepType>()) {
        StepCard* editor = only(RenameStep(type));
        for (const QLineEdit* field : editor->findChildren<QLineEdit*>()) {
            // File names are not prose: an input method that predicts words or capitalises them
            // would change what the user typed.
            EXPECT_TRUE(field->inputMethodHints().testFlag(Qt::ImhNoPredictiveText))
                << field->objectName().toStdString();
            EXPECT_TRUE(field->inputMethodHints().testFlag(Qt::ImhNoAutoUppercase));
            // Screen readers announce a field by this name; a label next to it is not tied to it
            // by itself.
            EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
        }
        for (const QComboBox* popUp : editor->findChildren<QComboBox*>())
            EXPECT_FALSE(popUp->accessibleName().isEmpty()) << popUp->objectName().toStdString();
        // Checkboxes are among these, as QCheckBox derives from QAbstractButton. A visible text is
        // enough as a name, so a button fails when it has neither text nor accessible name.
        for (const QAbstractButton* button : editor->findChildren<QAbstractButton*>())
            EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty())
                << button->objectName().toStdString();
    }
}
