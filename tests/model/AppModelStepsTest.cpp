/*
 * Exercises how AppModel loads, edits and saves rename steps and presets. The ModelTest fixture
 * has already launched a model over an empty in-memory store, so a test either acts on that model
 * or puts its own text into the store and calls relaunch() to see how a new model reads it.
 * Results are compared in the model's lists, in the stored text and in the count of writes for a
 * key.
 */
#include "ModelFixture.h"
#include "NameMill/LossyDecoder.h"
#include "NameMill/StepCoding.h"

using NameMill::RenameStep;
using NameMill::StepType;
using NameMill::Uuid;

namespace {

std::vector<std::string> presetNames(const AppModel& model) {
    std::vector<std::string> names;
    for (const auto& preset : model.presets()) names.push_back(preset.name);
    return names;
}

std::string storedStep(const RenameStep& step) {
    return NameMill::JsonCoding<RenameStep>::encode(step).dump();
}

std::string storedPreset(const std::string& name) {
    return NameMill::JsonCoding<Preset>::encode({Uuid::random(), name, {replaceStep("a", "b")}}).dump();
}

}  // namespace

TEST_F(ModelTest, FirstLaunchStoresOneReplaceStep) {
    ASSERT_EQ(model->steps().size(), 1u);
    EXPECT_EQ(model->steps()[0].type, StepType::replace);
    const auto stored = NameMill::LossyDecoder::decode<RenameStep>(store.data("steps").value_or(""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->items, model->steps());
    EXPECT_EQ(store.writes["steps"], 1);
    EXPECT_FALSE(store.data("presets")) << "written only once a preset is saved";
    EXPECT_TRUE(model->showBackupHint());
}

TEST_F(ModelTest, RemovingAllStepsGivesTheDefaultAtTheNextLaunch) {
    model->removeStep(model->steps()[0].id);
    EXPECT_TRUE(model->steps().empty());
    // An emptied list is stored as an empty array, and the next launch treats that like a missing
    // one.
    EXPECT_EQ(store.data("steps"), "[]");
    relaunch();
    ASSERT_EQ(model->steps().size(), 1u);
    EXPECT_EQ(model->steps()[0].type, StepType::replace);
}

TEST_F(ModelTest, DamagedStepsKeepTheReadableOnes) {
    const auto kept = replaceStep("x", "y");
    // Three entries: a valid step, an object with an unknown type and a bare number. Only the
    // first survives, and the cleaned list is written back at launch.
    store.setData("steps", "[" + storedStep(kept) + R"(, {"type": "teleport"}, 17])");
    relaunch();
    EXPECT_EQ(model->steps(), std::vector<RenameStep>{kept});
    EXPECT_EQ(store.data("steps"), NameMill::LossyDecoder::encode(std::vector<RenameStep>{kept}));

    // No JSON, no array, an empty array and an array without a single readable step all lead to
    // the default step.
    for (const std::string damaged : {"not json", "{}", "[]", "[1, 2]"}) {
        store.setData("steps", damaged);
        relaunch();
        ASSERT_EQ(model->steps().size(), 1u) << damaged;
        EXPECT_EQ(model->steps()[0].type, StepType::replace);
    }
}

TEST_F(ModelTest, DamagedPresetsAreBackedUpOnce) {
    const std::string first = "[" + storedPreset("Good") + R"(, {"name": "broken"}])";
    store.setData("presets", first);
    relaunch();
    EXPECT_EQ(presetNames(*model), std::vector<std::string>{"Good"});
    // The backup holds the whole original text, the readable preset included, not only the broken
    // entry.
    EXPECT_EQ(store.data("presets-unreadable"), first);
    EXPECT_EQ(store.data("presets"), NameMill::LossyDecoder::encode(model->presets()));

    store.setData("presets", "garbage");
    relaunch();
    EXPECT_TRUE(model->presets().empty());
    EXPECT_EQ(store.data("presets"), "[]");
    EXPECT_EQ(store.data("presets-unreadable"), first) << "an earlier backup is never overwritten";

    const int backups = store.writes["presets-unreadable"];
    relaunch();  // a readable list needs no backup
    EXPECT_EQ(store.writes["presets-unreadable"], backups);
}

TEST_F(ModelTest, SavingPresets) {
    model->savePreset(QStringLiteral("  Photos "));
    EXPECT_EQ(presetNames(*model), std::vector<std::string>{"Photos"});
    const auto firstId = model->presets()[0].id;
    EXPECT_EQ(store.writes["presets"], 3);

    model->setSteps({replaceStep("new", "steps")});
    // The tab is trimmed, so this is the name "Photos" again and the earlier preset gives way.
    model->savePreset(QStringLiteral("Photos\t"));
    ASSERT_EQ(model->presets().size(), 1u);
    EXPECT_NE(model->presets()[0].id, firstId) << "replaced by a new preset";
    EXPECT_EQ(model->presets()[0].steps, model->steps());

    // Case makes a different name, so this adds a preset. The next one is blank after trimming,
    // the ideographic space U+3000 included, and is dropped. Line breaks are not trimmed, so the
    // last name keeps both of its own.
    model->savePreset(QStringLiteral("photos"));
    model->savePreset(QStringLiteral(" \u3000\t "));
    model->savePreset(QStringLiteral("\nLines\n"));
    EXPECT_EQ(presetNames(*model), (std::vector<std::string>{"\nLines\n", "Photos", "photos"}));
}

TEST_F(ModelTest, PresetNamesAreOneUnderCanonicalEquivalence) {
    // U+00E9 here and e followed by U+0301 below are the same text under canonical equivalence,
    // though their bytes differ, so the second save replaces the first.
    model->savePreset(QString::fromUtf8("Caf\u00e9"));
    model->setSteps({replaceStep("new", "steps")});
    model->savePreset(QString::fromUtf8("Cafe\u0301"));
    ASSERT_EQ(model->presets().size(), 1u);
    EXPECT_EQ(model->presets()[0].steps, model->steps());
}

TEST_F(ModelTest, PresetsSortByNameNaturally) {
    for (const auto* name : {"Set 10", "Set 2", "set 1"}) model->savePreset(QString::fromUtf8(name));
    // Plain byte order would give "Set 10", "Set 2", "set 1". Here numbers are compared by value,
    // and case does not push "set 1" to the end.
    EXPECT_EQ(presetNames(*model), (std::vector<std::string>{"set 1", "Set 2", "Set 10"}));
    relaunch();
    EXPECT_EQ(presetNames(*model), (std::vector<std::string>{"set 1", "Set 2", "Set 10"}));
}

TEST_F(ModelTest, ApplyingAPresetReplacesTheStepsWithFreshIds) {
    model->setSteps({replaceStep("a", "b"), numberStep()});
    model->savePreset(QStringLiteral("Two"));
    const Preset preset = model->presets()[0];
    model->setSteps({replaceStep("other", "")});
    model->apply(preset);
    ASSERT_EQ(model->steps().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(model->steps()[i].id, preset.steps[i].id);
        auto same = model->steps()[i];
        // Ids are meant to differ, so the id is levelled first and the comparison covers the
        // remaining fields.
        same.id = preset.steps[i].id;
        EXPECT_EQ(same, preset.steps[i]);
    }
    EXPECT_EQ(model->presets()[0], preset);

    model->deletePreset(preset);
    EXPECT_TRUE(model->presets().empty());
    EXPECT_EQ(store.data("presets"), "[]");
}

TEST_F(ModelTest, MovingStepsAtTheEdgesWritesNothing) {
    model->setSteps({replaceStep("1", ""), replaceStep("2", ""), replaceStep("3", "")});
    const auto steps = model->steps();
    const int writes = store.writes["steps"];
    // Up from the first place, down from the last and an unknown id: all three are ignored without
    // a write.
    model->moveStep(steps[0].id, -1);
    model->moveStep(steps[2].id, +1);
    model->moveStep(Uuid::random(), +1);
    EXPECT_EQ(store.writes["steps"], writes);
    EXPECT_EQ(model->steps(), steps);

    model->moveStep(steps[0].id, +1);
    EXPECT_EQ(model->steps(), (std::vector<RenameStep>{steps[1], steps[0], steps[2]}));
    EXPECT_EQ(store.writes["steps"], writes + 1);
}

TEST_F(ModelTest, AddingAndEditingSteps) {
    addFiles({"photo.jpg"});
    model->addStep(StepType::pattern);
    EXPECT_EQ(model->steps().back().pattern, "{name}_{number}");
    EXPECT_EQ(model->steps().back().type, StepType::pattern);

    auto edited = model->steps().back();
    edited.pattern = "{name}-x";
    model->updateStep(edited);
    EXPECT_EQ(model->steps().back(), edited);
    // {name} stands for the name without its extension: photo.jpg gives photo-x, and .jpg is put
    // back. The default replace step ahead of it changes nothing.
    EXPECT_EQ(newNames(), std::vector<std::string>{"photo-x.jpg"}) << "the preview follows each edit";
    EXPECT_NE(store.data("steps")->find("{name}-x"), std::string::npos);
}
