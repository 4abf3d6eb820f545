/*
 * Works the steps pane through its menus, buttons, text fields and drag events, then checks that
 * the model and the cards agree. Input goes in at a widget, changes the model, and is read back
 * through step(), titles(), card() and newNames(). A test that doesn't call setSteps first starts
 * from the single step a fresh model holds. Several tests keep card pointers across a change and
 * compare them, because a step that stays in the list must keep its card. Most changes show at
 * once; where layout, scrolling or closing is checked, the test runs the event loop first.
 */
#include <QAction>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "StepsPaneFixture.h"
#include "views/steps/SavePresetPrompt.h"
#include "views/steps/StepDragHandle.h"
#include "views/steps/StepTypePresentation.h"

using NameMill::RenameStep;
using NameMill::StepType;

namespace {

QMenu* menuOf(const StepsPane& pane, const char* button) {
    return find<QToolButton>(&pane, button)->menu();
}

// Writes separators as "--", so their place in the menu is checked too and can't be mistaken for
// an entry without text.
std::vector<QString> entries(const QMenu* menu) {
    std::vector<QString> texts;
    for (const QAction* action : menu->actions()) texts.push_back(action->isSeparator() ? "--" : action->text());
    return texts;
}

// Returns the first action whose text matches exactly, "&&" and "…" included. A miss records a
// failure but does not end the test, so a caller either needs the entry to exist or asserts on the
// pointer before using it.
QAction* entry(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text) return action;
    ADD_FAILURE() << "no menu entry " << text.toStdString();
    return nullptr;
}

// The caller owns the data and must keep it alive while the drag event is handled. Passed as
// *stepDrag(...) inside a call, it lives until that full expression ends.
std::unique_ptr<QMimeData> stepDrag(const RenameStep& step) {
    auto data = std::make_unique<QMimeData>();
    data->setText(StepDragHandle::payload(step.id));
    return data;
}

// Reduces steps to their ids in list order, so a comparison checks order and identity and leaves
// the settings out.
std::vector<NameMill::Uuid> ids(const std::vector<RenameStep>& steps) {
    std::vector<NameMill::Uuid> result;
    result.reserve(steps.size());
    for (const auto& step : steps) result.push_back(step.id);
    return result;
}

}  // namespace

TEST_F(StepsPaneTest, EmptyStateUntilTheFirstStepIsAdded) {
    setSteps({});
    auto* stack = pane->findChild<QStackedWidget*>();
    EXPECT_EQ(stack->currentWidget()->objectName(), "emptyState");
    EXPECT_EQ(find<QLabel>(pane.get(), "emptyStateLabel")->text(), "No steps yet");
    EXPECT_FALSE(find<QLabel>(pane.get(), "stepsHint")->isVisible());
    EXPECT_FALSE(entry(menuOf(*pane, "presetMenu"), "Save Current Steps as Preset…")->isEnabled());

    // The step is added and the page switched inside this call, so the checks that follow need no
    // event processing.
    entry(menuOf(*pane, "addMenu"), "Insert Date")->trigger();
    EXPECT_EQ(stack->currentWidget()->objectName(), "stepsScroll");
    EXPECT_EQ(titles(), std::vector<QString>{"1. Insert Date"});
    EXPECT_TRUE(find<QLabel>(pane.get(), "stepsHint")->isVisible());
    EXPECT_TRUE(entry(menuOf(*pane, "presetMenu"), "Save Current Steps as Preset…")->isEnabled());
}

TEST_F(StepsPaneTest, AddMenuOffersEveryKindInOrderAndAppendsItsCard) {
    setSteps({});
    const QMenu* add = menuOf(*pane, "addMenu");
    const auto kinds = NameMill::allCases<StepType>();
    // Must hold before the loop, which indexes the actions by the position of each kind.
    ASSERT_EQ(add->actions().size(), static_cast<qsizetype>(kinds.size()));
    // The cards pile up over the loop: entry i adds card i, titled with the number i + 1, so the
    // last title belongs to the step just added.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        QAction* action = add->actions()[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->text(), StepTypePresentation::title(kinds[i]));
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        action->trigger();
        EXPECT_EQ(titles().back(), QStringLiteral("%1. %2").arg(i + 1).arg(StepTypePresentation::title(kinds[i])));
        EXPECT_EQ(step(i).type, kinds[i]);
    }
    // The menu adds a pattern step with a pattern already filled in, at index 5 because the list
    // was empty at the start.
    EXPECT_EQ(step(5).pattern, "{name}_{number}");
}

TEST_F(StepsPaneTest, AnAddedCardIsScrolledWhollyIntoViewAndLaidOutAtOnce) {
    // Pane heights where adding the card scrolls the pane, some of them after it had scrolled before.
    for (const int height : {300, 340, 420, 480, 620}) {
        SCOPED_TRACE(height);
        pane->resize(330, height);
        setSteps({RenameStep(StepType::replace), RenameStep(StepType::number), RenameStep(StepType::insert)});
        // Lets the first three cards take their final places, so the new card is added to a
        // settled layout.
        QCoreApplication::processEvents();

        entry(menuOf(*pane, "addMenu"), "Insert Date")->trigger();
        // Scrolling and layout may finish in the event loop; 20 ms is all the time they get.
        QTest::qWait(20);
        const StepCard* added = card(3);
        const auto* viewport = find<QWidget>(pane.get(), "stepsScroll")->findChild<QWidget*>("qt_scrollarea_viewport");
        // The card's rectangle in viewport coordinates, so scrolling is already counted in. In a
        // viewport 300 high, whose last row is 299, a card at top 40 with height 270 ends at 309
        // and fails the check.
        const QRect shown(added->mapTo(viewport, QPoint(0, 0)), added->size());
        EXPECT_TRUE(viewport->rect().contains(shown))
            << "card at " << shown.top() << ".." << shown.bottom() << " in a viewport of height " << viewport->height();
        const auto* hint = find<QLabel>(added, "captureHint");
        ASSERT_TRUE(hint->isVisible());
        // A wrapped label needs more height the narrower it gets; heightForWidth tells what the
        // text needs at the present width, and anything less cuts off lines.
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()))
            << "the hint is cut to " << hint->height() << " px";
    }
}

TEST_F(StepsPaneTest, HeaderButtonsAreIconOnlyAndNamed) {
    // With no text beside the icon, the tooltip and the accessible name have to say what the
    // button does. They are checked apart because they may differ, as they do for the presets.
    for (const auto& [name, label, tip] : {std::tuple{"addMenu", "Add Step", "Add step"},
                                           std::tuple{"presetMenu", "Presets", "Presets: save and reload steps"}}) {
        const auto* button = find<QToolButton>(pane.get(), name);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_TRUE(button->autoRaise());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->accessibleName(), label);
        EXPECT_EQ(button->toolTip(), tip);
    }
    const StepCard* first = card(0);
    for (const auto& [name, tip] :
         {std::pair{"moveUp", "Move up"}, std::pair{"moveDown", "Move down"}, std::pair{"deleteStep", "Delete step"}}) {
        const auto* button = find<QToolButton>(first, name);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->accessibleName(), tip);
        EXPECT_EQ(button->toolTip(), tip);
    }
    EXPECT_EQ(find<QCheckBox>(first, "enabledToggle")->accessibleName(), "Turn step on or off");
    EXPECT_EQ(find<QWidget>(first, "dragHandle")->toolTip(), "Drag to change the order");
}

TEST_F(StepsPaneTest, PresetMenuWithoutPresets) {
    const QMenu* menu = menuOf(*pane, "presetMenu");
    EXPECT_EQ(entries(menu), (std::vector<QString>{"No presets yet", "--", "Save Current Steps as Preset…"}));
    // This entry is just a notice, so it must not be triggerable.
    EXPECT_FALSE(entry(menu, "No presets yet")->isEnabled());
    EXPECT_EQ(menu->findChild<QMenu*>("deletePresetMenu"), nullptr);
}

TEST_F(StepsPaneTest, PresetsAreSavedThroughThePromptAppliedAndDeleted) {
    setSteps({replaceStep("a", "b"), RenameStep(StepType::number)});
    // The order and the mixed case are deliberate test input: the menu must ignore case and
    // compare numbers by value, giving set 1, Set 2, Set 10. Plain character order would give Set
    // 10, Set 2, set 1.
    for (const char* name : {"Set 10", "set 1", "Set 2"}) {
        entry(menuOf(*pane, "presetMenu"), "Save Current Steps as Preset…")->trigger();
        SavePresetPrompt* prompt = pane->presetPrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->isVisible());
        // Each round opens the prompt again, and the name typed in the round before must be gone.
        EXPECT_EQ(prompt->nameField()->text(), "");
        QTest::keyClicks(prompt->nameField(), name);
        find<QPushButton>(prompt, "savePresetButton")->click();
    }
    const QMenu* menu = menuOf(*pane, "presetMenu");
    EXPECT_EQ(entries(menu), (std::vector<QString>{"set 1", "Set 2", "Set 10", "--", "Save Current Steps as Preset…",
                                                   "Delete Preset"}));
    const QMenu* remove = menu->findChild<QMenu*>("deletePresetMenu");
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(entries(remove), (std::vector<QString>{"set 1", "Set 2", "Set 10"}));

    // Replaces the saved steps with a different one, so that what appears next can only come from
    // the preset.
    setSteps({RenameStep(StepType::clean)});
    const StepCard* cleanCard = card(0);
    entry(menuOf(*pane, "presetMenu"), "Set 2")->trigger();
    ASSERT_EQ(model->steps().size(), 2u);
    EXPECT_EQ(step(0).find, "a");
    // Applying a preset gives its steps new ids, so the list and the stored preset don't share
    // identities.
    EXPECT_NE(step(0).id, model->presets()[1].steps[0].id);
    EXPECT_EQ(titles(), (std::vector<QString>{"1. Replace", "2. Number"}));
    // Compares addresses only. The clean step has left the list, so its card must not be
    // dereferenced here.
    EXPECT_NE(card(0), cleanCard);

    // The menu is looked up again after the deletion, because its entries follow the stored
    // presets.
    entry(menuOf(*pane, "presetMenu")->findChild<QMenu*>("deletePresetMenu"), "set 1")->trigger();
    EXPECT_EQ(entries(menuOf(*pane, "presetMenu")),
              (std::vector<QString>{"Set 2", "Set 10", "--", "Save Current Steps as Preset…", "Delete Preset"}));
}

TEST_F(StepsPaneTest, PresetNamesShowAsTheyAreWritten) {
    model->savePreset("Scans & receipts\tall");
    const QMenu* menu = menuOf(*pane, "presetMenu");
    // Qt reads a single & in an action's text as a shortcut marker and a tab as the start of the
    // shortcut column. The menu therefore doubles the & and shows the tab as a space.
    QAction* scans = entry(menu, "Scans && receipts all");
    ASSERT_NE(scans, nullptr);
    // Empties the list first, so the one step counted below must come from the preset.
    setSteps({});
    scans->trigger();
    EXPECT_EQ(model->steps().size(), 1u);
}

TEST_F(StepsPaneTest, PromptStartsEmptyEveryTimeAndIgnoresBlankNames) {
    QAction* save = entry(menuOf(*pane, "presetMenu"), "Save Current Steps as Preset…");
    save->trigger();
    QTest::keyClicks(pane->presetPrompt()->nameField(), "Draft");
    // Cancelling drops the typed name: nothing is saved, and the next prompt opens empty.
    find<QPushButton>(pane->presetPrompt(), "cancelPresetButton")->click();
    EXPECT_TRUE(model->presets().empty());

    save->trigger();
    EXPECT_EQ(pane->presetPrompt()->nameField()->text(), "");
    EXPECT_EQ(pane->presetPrompt()->nameField()->placeholderText(), "Preset name");
    // Three spaces count as no name, so pressing Save stores nothing yet still closes the prompt.
    QTest::keyClicks(pane->presetPrompt()->nameField(), "   ");
    find<QPushButton>(pane->presetPrompt(), "savePresetButton")->click();
    EXPECT_TRUE(model->presets().empty());
    // Runs pending events, deferred deletions included, before the prompt is expected to be gone.
    QTest::qWait(0);
    EXPECT_EQ(pane->presetPrompt(), nullptr);
}

TEST_F(StepsPaneTest, MoveButtonsAreDisabledAtTheEnds) {
    // A lone step is first and last at once, so both directions are off.
    EXPECT_FALSE(find<QToolButton>(card(0), "moveUp")->isEnabled());
    EXPECT_FALSE(find<QToolButton>(card(0), "moveDown")->isEnabled());

    setSteps({RenameStep(StepType::insert), RenameStep(StepType::remove), RenameStep(StepType::number)});
    // Each pair is up, then down: the first card can't go up, the last can't go down.
    const std::vector<std::pair<bool, bool>> expected{{false, true}, {true, true}, {true, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(find<QToolButton>(card(i), "moveUp")->isEnabled(), expected[i].first) << i;
        EXPECT_EQ(find<QToolButton>(card(i), "moveDown")->isEnabled(), expected[i].second) << i;
    }
}

TEST_F(StepsPaneTest, MovingAndDeletingKeepTheCardsOfTheOtherSteps) {
    setSteps({RenameStep(StepType::insert), RenameStep(StepType::remove), RenameStep(StepType::number)});
    StepCard* insert = card(0);
    StepCard* remove = card(1);
    StepCard* number = card(2);

    find<QToolButton>(insert, "moveDown")->click();
    // Compares pointers, so this checks that the cards were reordered and not built anew.
    EXPECT_EQ(pane->cards(), (std::vector<StepCard*>{remove, insert, number}));
    EXPECT_EQ(titles(), (std::vector<QString>{"1. Remove Characters", "2. Insert Text", "3. Number"}));
    // The order in cards() is right at once, but the positions on screen change when the layout
    // runs.
    QCoreApplication::processEvents();
    EXPECT_LT(remove->y(), insert->y());

    // The number card stands third, so one place up puts it between the other two.
    find<QToolButton>(number, "moveUp")->click();
    EXPECT_EQ(pane->cards(), (std::vector<StepCard*>{remove, number, insert}));

    find<QToolButton>(number, "deleteStep")->click();
    EXPECT_EQ(pane->cards(), (std::vector<StepCard*>{remove, insert}));
    // The insert card was third and closes the gap, so its title is renumbered to 2.
    EXPECT_EQ(titles(), (std::vector<QString>{"1. Remove Characters", "2. Insert Text"}));
    EXPECT_EQ(model->steps().size(), 2u);
}

TEST_F(StepsPaneTest, SwitchingAStepOffDimsOnlyItsEditor) {
    StepCard* replace = only(replaceStep("a", "b"), {"a.txt"});
    auto* enabled = find<QCheckBox>(replace, "enabledToggle");
    EXPECT_TRUE(enabled->isChecked());
    EXPECT_EQ(newNames(), std::vector<std::string>{"b.txt"});

    enabled->click();
    EXPECT_FALSE(step(0).enabled);
    // A step that is off lets names through unchanged; its settings stay stored, as the check on
    // find shows.
    EXPECT_EQ(newNames(), std::vector<std::string>{"a.txt"});
    // The field's parent is the editor area, the widget that carries the dimming effect.
    const auto* editor = find<QLineEdit>(replace, "find")->parentWidget();
    EXPECT_FALSE(find<QLineEdit>(replace, "find")->isEnabled());
    const auto* dim = qobject_cast<QGraphicsOpacityEffect*>(editor->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.5);
    EXPECT_EQ(step(0).find, "a");
    // The header controls stay usable, otherwise the step could not be switched on again, dragged
    // or deleted.
    for (const char* name : {"enabledToggle", "dragHandle", "deleteStep"})
        EXPECT_TRUE(find<QWidget>(replace, name)->isEnabled()) << name;

    enabled->click();
    EXPECT_TRUE(step(0).enabled);
    EXPECT_TRUE(find<QLineEdit>(replace, "find")->isEnabled());
    // Switching on removes the effect altogether instead of setting it to full opacity. Qt deletes
    // a removed effect, so dim must not be used from here on.
    EXPECT_EQ(editor->graphicsEffect(), nullptr);
    EXPECT_EQ(newNames(), std::vector<std::string>{"b.txt"});
}

TEST_F(StepsPaneTest, TypingKeepsTheFieldItsFocusAndItsCursor) {
    StepCard* replace = only(replaceStep("", ""), {"abc.txt"});
    auto* field = find<QLineEdit>(replace, "find");
    field->setFocus();
    QTest::keyClicks(field, "ac");
    EXPECT_EQ(step(0).find, "ac");
    // Puts the cursor between a and c. Typing b must leave it at 2; writing the model's text back
    // into the field would move it to the end, at 3.
    field->setCursorPosition(1);
    QTest::keyClicks(field, "b");
    EXPECT_EQ(step(0).find, "abc");
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(find<QLineEdit>(replace, "find"), field);
    EXPECT_EQ(card(0), replace);
    // The whole stem abc is replaced by nothing, while the extension stays.
    EXPECT_EQ(newNames(), std::vector<std::string>{".txt"});
}

TEST_F(StepsPaneTest, DroppingACardOnAnotherMovesItToThatPlace) {
    const std::vector<RenameStep> abcd{RenameStep(StepType::insert), RenameStep(StepType::remove),
                                       RenameStep(StepType::number), RenameStep(StepType::clean)};
    // These names refer to the elements of abcd, so the ids stay the same in both cases and in the
    // expected orders.
    const auto& [a, b, c, d] = std::tie(abcd[0], abcd[1], abcd[2], abcd[3]);
    struct Case {
        const RenameStep& dragged;
        const RenameStep& target;
        std::vector<RenameStep> expected;
    };
    // The dragged card takes the target's index. Going down, a lands on index 2, behind c; going
    // up, d lands on index 1, ahead of b.
    for (const Case& drop : {Case{a, c, {b, c, a, d}}, Case{d, b, {a, d, b, c}}}) {
        setSteps(abcd);
        // Looks up by place in the starting order, so it is valid only between setSteps and the
        // drop.
        const auto cardOf = [&](const RenameStep& of) {
            return pane->cards()[static_cast<std::size_t>(std::ranges::find(abcd, of) - abcd.begin())];
        };
        StepCard* draggedCard = cardOf(drop.dragged);
        EXPECT_TRUE(dropOn(cardOf(drop.target), *stepDrag(drop.dragged)));
        EXPECT_EQ(ids(model->steps()), ids(drop.expected));
        // The card pointer was taken before the drop and must now show the new number: "3." for a,
        // "2." for d.
        EXPECT_EQ(
            find<QLabel>(draggedCard, "stepTitle")->text().left(2),
            QStringLiteral("%1.").arg(std::ranges::find(drop.expected, drop.dragged) - drop.expected.begin() + 1));
    }

    setSteps(abcd);
    // A card dropped on itself is refused, changes nothing and leaves no outline behind.
    EXPECT_FALSE(dropOn(card(0), *stepDrag(a)));
    EXPECT_EQ(ids(model->steps()), ids(abcd));
    EXPECT_FALSE(card(0)->isDropTarget());
}

TEST_F(StepsPaneTest, LastOfThreeDraggedOntoTheFirstBecomesNumberOne) {
    setSteps({RenameStep(StepType::insert), RenameStep(StepType::remove), RenameStep(StepType::number)});
    // The dragged step takes index 0 and the two it passes each move down by one.
    EXPECT_TRUE(dropOn(card(0), *stepDrag(step(2))));
    EXPECT_EQ(titles(), (std::vector<QString>{"1. Number", "2. Insert Text", "3. Remove Characters"}));
}

TEST_F(StepsPaneTest, OutlineFollowsADragOverTheCard) {
    setSteps({RenameStep(StepType::insert), RenameStep(StepType::remove)});
    const auto data = stepDrag(step(0));
    // The event keeps a bare pointer to the data, which is why the data sits in a variable that
    // outlives it.
    QDragEnterEvent enter(card(1)->rect().center(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(card(1), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(card(1)->isDropTarget());
    // The outline marks the card under the drag, not the one being dragged.
    EXPECT_FALSE(card(0)->isDropTarget());
    QDragLeaveEvent leave;
    QApplication::sendEvent(card(1), &leave);
    EXPECT_FALSE(card(1)->isDropTarget());
}

TEST_F(StepsPaneTest, FilesDroppedOnACardAreAddedAndTableRowsRefused) {
    setSteps({RenameStep(StepType::insert), RenameStep(StepType::remove)});
    const auto before = ids(model->steps());
    // Files go to the model's list even when they land on a card; the steps keep their order.
    EXPECT_TRUE(dropOn(card(1), *fileDrag(makeFiles({"one.txt", "two.txt"}))));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"one.txt", "two.txt"}));
    EXPECT_EQ(ids(model->steps()), before);

    QMimeData row;
    // Table rows travel as plain text too, so the prefix "item:" is what sets them apart from a
    // step's "step:".
    row.setText(QStringLiteral("item:") + QString::fromStdString(model->items()[0].id.toString()));
    EXPECT_FALSE(dropOn(card(0), row));
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"one.txt", "two.txt"}));
}

// Only what the model takes on a card lights it up: plain text, a table row, a web address or the
// card itself are refused as they enter, and the source is not told a drop would copy.
TEST_F(StepsPaneTest, OnlyStepsAndFilesLightUpACard) {
    setSteps({RenameStep(StepType::insert), RenameStep(StepType::remove)});
    model->add(makeFiles({"one.txt"}));
    // Owns the data for the whole loop, since each event only points at it.
    std::vector<std::unique_ptr<QMimeData>> refused;
    for (const QString& text :
         {QStringLiteral("hello"), QStringLiteral("item:") + QString::fromStdString(model->items()[0].id.toString())}) {
        refused.push_back(std::make_unique<QMimeData>());
        refused.back()->setText(text);
    }
    refused.push_back(std::make_unique<QMimeData>());
    refused.back()->setUrls({QUrl("https://example.com/a.txt")});
    // Step 1 is dragged over its own card, the case where a well-formed step is still refused.
    refused.push_back(stepDrag(step(1)));
    for (const auto& data : refused) {
        QDragEnterEvent enter(card(1)->rect().center(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(card(1), &enter);
        EXPECT_FALSE(enter.isAccepted()) << data->text().toStdString();
        EXPECT_FALSE(card(1)->isDropTarget()) << data->text().toStdString();
    }
    EXPECT_EQ(itemNames(), std::vector<std::string>{"one.txt"});
}

TEST(StepDragHandle, PayloadIsStepAndTheUpperCaseId) {
    const RenameStep step(StepType::date);
    const QString payload = StepDragHandle::payload(step.id);
    EXPECT_TRUE(payload.startsWith("step:"));
    // Skips the five characters of "step:"; an id is 32 hex digits and 4 hyphens.
    EXPECT_EQ(payload.mid(5).size(), 36);
    EXPECT_EQ(payload.mid(5), payload.mid(5).toUpper());
    // The id must survive the round trip, as the drop has to find the step by it.
    EXPECT_EQ(NameMill::Uuid::parse(payload.mid(5).toStdString()), step.id);
}
