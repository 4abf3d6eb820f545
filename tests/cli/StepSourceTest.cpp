/*
 * Checks where the command line takes its steps from: a file or standard input, a saved preset, or
 * the remembered steps when no source is given. The tests preview a made-up path and look at its
 * new name or at the error. The sources differ in strictness: a steps file or preset that was
 * asked for must yield a step or the run ends with exit code 2, while remembered steps that cannot
 * be read give way to a step that changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "TempDir.h"

namespace {

const std::string insertX = R"({"type":"insert","text":"X"})";
const std::string presetJson =
    R"({"id":"5A0E3F1C-1A2B-4C3D-8E9F-0123456789AB","name":"Photos","steps":[)" + insertX + "]}";

// A failed run comes back as text such as “exit 2: …”, so the comparison in the test shows the
// reason instead of the JSON parser throwing on output that is no JSON.
std::string newNameWith(CliRun& run, std::vector<std::string> source, const std::string& input = "") {
    std::vector<std::string> args{"preview", "--virtual", "--json"};
    args.insert(args.end(), source.begin(), source.end());
    args.push_back("/p/a.txt");
    const auto result = run(args, input);
    if (result.code != 0) return "exit " + std::to_string(result.code) + ": " + result.err;
    return nlohmann::json::parse(result.out)["items"][0]["newName"];
}

TEST(StepSource, StepsFileHoldsAListOrOnePreset) {
    TempDir dir;
    CliRun run;
    EXPECT_EQ(newNameWith(run, {"--steps", dir.file("list.json", "[" + insertX + "]")}), "Xa.txt");
    EXPECT_EQ(newNameWith(run, {"--steps", dir.file("preset.json", presetJson)}), "Xa.txt");
    EXPECT_EQ(newNameWith(run, {"--steps", "-"}, presetJson), "Xa.txt");
}

TEST(StepSource, UnreadableStepsAreLeftOutWithAWarning) {
    TempDir dir;
    CliRun run;
    // The unknown type and the bare number are left out, which makes the 2 in the warning. The
    // third step is kept although its digits are given as text, and its Y gives Ya.txt.
    const auto file = dir.file("steps.json", R"([{"type":"blur"}, 7, {"type":"insert","text":"Y","digits":"4"}])");
    const auto result = run({"preview", "--virtual", "--steps", file, "/p/a.txt"});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "a.txt → Ya.txt\n1 item · 1 will be renamed\n");
    EXPECT_NE(result.err.find("2 steps"), std::string::npos) << result.err;
}

TEST(StepSource, AStepsFileThatYieldsNoStepIsAnInputError) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string content;  // none: the file does not exist
        std::string named;
    };
    const Case cases[] = {
        {"missing", "", "No such file"},
        {"empty.json", "", "empty.json"},
        {"notjson.json", "{not json", "notjson.json"},
        {"emptylist.json", "[]", "emptylist.json"},
        {"nostep.json", R"([{"type":"blur"}, {"find":"a"}])", "nostep.json"},
        {"object.json", R"({"type":"insert"})", "object.json"},
        {"badpreset.json", R"({"id":"5A0E3F1C-1A2B-4C3D-8E9F-0123456789AB","name":"P","steps":[{"type":"blur"}]})",
         "badpreset.json"},
        {"number.json", "42", "number.json"},
    };
    for (const auto& [name, content, named] : cases) {
        // The missing file is not created, and its message is recognised by the reason instead of
        // the file name.
        const auto file = std::string(name) == "missing" ? dir.path() / name : dir.file(name, content);
        CliRun run;
        const auto result = run({"preview", "--virtual", "--steps", file, "/p/a.txt"});
        EXPECT_EQ(result.code, 2) << name;
        EXPECT_NE(result.err.find(named), std::string::npos) << name << ": " << result.err;
        // Exactly one line: a file with nothing but unreadable steps gives the error without a
        // separate warning about the steps left out.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    CliRun run;
    EXPECT_EQ(run({"preview", "--virtual", "--steps", dir.path(), "/p/a.txt"}).code, 2) << "a folder";
}

TEST(StepSource, PresetByNameFromTheSavedPresets) {
    CliRun run;
    // The second entry is no complete preset and must not keep Photos from being found. The search
    // for “photos” below fails because names are matched with their case.
    run.settings.setData("presets", "[" + presetJson + R"(, {"id":"broken"}])");
    EXPECT_EQ(newNameWith(run, {"--preset", "Photos"}), "Xa.txt");
    const auto missing = run({"preview", "--virtual", "--preset", "photos", "/p/a.txt"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("“photos”"), std::string::npos) << missing.err;
}

TEST(StepSource, WithoutSourceTheRememberedStepsOrOneNewReplaceStep) {
    CliRun run;
    EXPECT_EQ(newNameWith(run, {}), "a.txt") << "nothing stored";
    run.settings.setData("steps", "[" + insertX + "]");
    EXPECT_EQ(newNameWith(run, {}), "Xa.txt");
    run.settings.setData("steps", R"([{"type":"blur"}])");
    EXPECT_EQ(newNameWith(run, {}), "a.txt") << "nothing readable";
    run.settings.setData("steps", "damaged");
    EXPECT_EQ(newNameWith(run, {}), "a.txt") << "not JSON";
    EXPECT_EQ(run.settings.data("steps"), "damaged") << "the command line never writes the settings";
}

TEST(StepSource, PresetsCommandListsTheSavedPresets) {
    CliRun run;
    EXPECT_EQ(run({"presets"}).out, "No presets yet\n");
    run.settings.setData("presets", "[" + presetJson + "]");
    EXPECT_EQ(run({"presets"}).out, "Photos  (1 step)\n");
    const auto json = run({"presets", "--json"});
    EXPECT_EQ(json.code, 0);
    const auto listed = nlohmann::json::parse(json.out);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "Photos");
    EXPECT_EQ(listed[0]["steps"][0]["text"], "X");
    // The step was stored with two fields, type and text. The listing writes out all 32, so a step
    // that gains a field changes this number.
    EXPECT_EQ(listed[0]["steps"][0].size(), 32u) << "the stored form, usable with --steps";
}

}  // namespace
