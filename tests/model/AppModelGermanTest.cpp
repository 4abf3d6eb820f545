#include <cstdlib>

#include "GermanEnvironment.h"
#include "ModelFixture.h"
#include "model/Language.h"

TEST_F(ModelTest, GermanTexts) {
    ASSERT_TRUE(germanEnvironment && isGerman());
    model->chooseFiles();
    EXPECT_EQ(desktop.prompt, "Hinzufügen");
    EXPECT_EQ(desktop.message, "Dateien oder Ordner zum Umbenennen auswählen");

    model->addStep(NameMill::StepType::pattern);
    EXPECT_EQ(model->steps().back().pattern, "{name}_{nummer}");
    relaunch();
    EXPECT_EQ(model->steps().back().pattern, "{name}_{nummer}") << "the stored text is kept";

    addFiles({"a.txt"});
    model->setSteps({replaceStep("a", "b")});
    model->setMover([](const auto&, const auto&) { throw std::system_error(EIO, std::generic_category()); });
    model->rename();
    ASSERT_TRUE(model->errorMessage());
    EXPECT_TRUE(model->errorMessage()->startsWith("Es wurde nichts umbenannt.\n\n"))
        << model->errorMessage()->toStdString();
}
