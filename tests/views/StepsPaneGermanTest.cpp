/*
 * Checks what the steps pane shows and writes in German: the add menu and placeholder buttons put
 * German tokens into the model's pattern, and the empty pane and preset menu carry German texts.
 */
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <cstdlib>

#include "GermanEnvironment.h"
#include "StepsPaneFixture.h"
#include "model/Language.h"

using NameMill::RenameStep;
using NameMill::StepType;

TEST_F(StepsPaneTest, GermanPatternButtonsAppendGermanWords) {
    ASSERT_TRUE(germanEnvironment && isGerman());
    setSteps({});
    const QMenu* add = find<QToolButton>(pane.get(), "addMenu")->menu();
    // Picked by position: the sixth entry adds the pattern step, so a new menu order breaks this.
    add->actions()[5]->trigger();
    EXPECT_EQ(titles(), std::vector<QString>{"1. Neuer Name nach Muster"});
    EXPECT_EQ(step(0).pattern, "{name}_{nummer}");

    StepCard* editor = only(RenameStep(StepType::pattern), {"a.txt"});
    QStringList tokens;
    for (const QToolButton* button : editor->findChildren<QToolButton*>("placeholderButton")) tokens << button->text();
    EXPECT_EQ(tokens, (QStringList{"{name}", "{nummer}", "{datum}", "{ordner}"}));
    // One click turns {name} into {name}{nummer}, which makes a.txt into a001.txt.
    editor->findChildren<QToolButton*>("placeholderButton")[1]->click();
    EXPECT_EQ(step(0).pattern, "{name}{nummer}");
    EXPECT_TRUE(find<IntField>(editor, "start")->isVisible());
    EXPECT_EQ(newNames(), std::vector<std::string>{"a001.txt"});
}

TEST_F(StepsPaneTest, GermanPresetMenuAndEmptyState) {
    setSteps({});
    EXPECT_EQ(find<QLabel>(pane.get(), "emptyStateLabel")->text(), "Noch kein Schritt");
    QStringList texts;
    for (const QAction* action : find<QToolButton>(pane.get(), "presetMenu")->menu()->actions())
        texts << action->text();
    // The empty text in the middle is the separator.
    EXPECT_EQ(texts, (QStringList{"Noch keine Vorlagen", "", "Aktuelle Schritte als Vorlage sichern …"}));
}
