/*
 * Checks the German wording of the file panel, a new step's pattern, a failed renaming and the
 * recovery dialogue. Each test first asserts that the German environment is in force, because the
 * expected texts hold only then.
 */
#include <cstdlib>

#include "GermanEnvironment.h"
#include "ModelFixture.h"
#include "model/Language.h"
#include "shared/RecoveryTexts.h"

TEST_F(ModelTest, GermanTexts) {
    ASSERT_TRUE(germanEnvironment && isGerman());
    model->chooseFiles();
    EXPECT_EQ(desktop.prompt, "Hinzufügen");
    EXPECT_EQ(desktop.message, "Dateien oder Ordner zum Umbenennen auswählen");

    model->addStep(NameMill::StepType::pattern);
    EXPECT_EQ(model->steps().back().pattern, "{name}_{nummer}");
    // The pattern must come back from the store as it was written, with its German placeholder.
    relaunch();
    EXPECT_EQ(model->steps().back().pattern, "{name}_{nummer}") << "the stored text is kept";

    addFiles({"a.txt"});
    model->setSteps({replaceStep("a", "b")});
    // Each move fails with an input/output error, so the message must open with the text for a
    // renaming that changed nothing.
    model->setMover([](const auto&, const auto&) { throw std::system_error(EIO, std::generic_category()); });
    rename();
    ASSERT_TRUE(model->errorMessage());
    EXPECT_TRUE(model->errorMessage()->startsWith("Es wurde nichts umbenannt.\n\n"))
        << model->errorMessage()->toStdString();
}

TEST(RecoveryTextsGerman, QuestionAndReport) {
    ASSERT_TRUE(germanEnvironment && isGerman());
    // One journal with 12 entries in two folders: the question names the count and joins both
    // folders.
    const std::vector<NameMill::InterruptedRenaming> waiting{
        {"/state/1.journal", NameMill::JournalAction::rename, 12, {"/fotos", "/fotos/urlaub"}, false}};
    EXPECT_EQ(RecoveryTexts::question(waiting),
              "Das Umbenennen von 12 Einträgen in „/fotos“, „/fotos/urlaub“ wurde unterbrochen.\n\n"
              "Sollen sie ihre vorherigen Namen zurückbekommen? Bleibt alles, wie es ist, wird das Protokoll "
              "aufbewahrt, und „tamsel-cli recover“ kann sie später wiederherstellen.");
    EXPECT_EQ(RecoveryTexts::restoreButton(), "Alte Namen wiederherstellen");
    EXPECT_EQ(RecoveryTexts::leaveButton(), "So lassen");
    // Of 3 entries one is stranded at /fotos/b, so the report counts 3 - 1 = 2 as restored.
    EXPECT_EQ(RecoveryTexts::report({{"/state/1.journal", NameMill::JournalAction::rename, 3, {"/fotos/b"}, {}, {}}}),
              "Die unterbrochene Umbenennung wurde zurückgenommen: 2 Einträge tragen wieder ihre Namen von vorher.\n\n"
              "Nicht alle Dateien bekamen ihre Namen zurück. Keine Datei ist verloren; diese liegen jetzt hier:\n"
              "/fotos/b");
}
