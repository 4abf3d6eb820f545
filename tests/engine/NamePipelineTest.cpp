#include <gtest/gtest.h>

#include <chrono>

#include "NameMill/RenameEngine.h"

using namespace NameMill;

namespace {

FileFacts file(const std::string& name, const std::string& folder = "/f") {
    return FileFacts::fromFileName(name, false, folder);
}

RenameStep replaceStep(std::string find, std::string replacement, bool useRegex = false) {
    RenameStep step(StepType::replace);
    step.find = std::move(find);
    step.replacement = std::move(replacement);
    step.useRegex = useRegex;
    return step;
}

RenameStep disabled(RenameStep step) {
    step.enabled = false;
    return step;
}

// One step of every kind, each changing something.
std::vector<RenameStep> everyKindOfStep() {
    std::vector<RenameStep> steps;
    for (const StepType type : allCases<StepType>()) steps.emplace_back(type);
    steps[0].find = "a";
    steps[0].replacement = "b";
    steps[1].text = "X";
    steps[4].dateSource = DateSource::created;
    steps[5].pattern = "{name}-{number}-{folder}";
    steps[7].transliterate = steps[7].removeSpecial = true;
    return steps;
}

TEST(NamePipeline, StepsRunInListOrder) {
    const std::vector<FileFacts> files = {file("a.txt")};
    EXPECT_EQ(RenameEngine::newNames(files, {replaceStep("a", "b"), replaceStep("b", "c")}).front(), "c.txt");
    EXPECT_EQ(RenameEngine::newNames(files, {replaceStep("b", "c"), replaceStep("a", "b")}).front(), "b.txt");
}

TEST(NamePipeline, DisabledStepsChangeNothingAndNamesComeOutComposed) {
    const std::vector<FileFacts> files = {file("Cafe\xCC\x81.txt"), file("plain")};
    const std::vector<std::string> expected = {"Caf\xC3\xA9.txt", "plain"};
    EXPECT_EQ(RenameEngine::newNames(files, {disabled(replaceStep("a", "b")), disabled(RenameStep(StepType::number))}),
              expected);
    EXPECT_EQ(RenameEngine::newNames(files, {}), expected);
    // Facts built field by field are not normalised, but the names computed from them are.
    const FileFacts decomposed{"e\xCC\x81", "txt", "/f", {}, {}, {}};
    EXPECT_EQ(RenameEngine::newNames({decomposed}, {RenameStep(StepType::insert)}).front(), "\xC3\xA9.txt");
}

TEST(NamePipeline, EmptyLists) {
    EXPECT_TRUE(RenameEngine::newNames({}, everyKindOfStep()).empty());
    EXPECT_EQ(RenameEngine::newNames({file("")}, {}), std::vector<std::string>{""});
}

TEST(NamePipeline, PositionsRestartForEveryStep) {
    RenameStep first(StepType::number), second(StepType::number);
    second.perFolder = true;
    second.separator = "-";
    EXPECT_EQ(
        RenameEngine::newNames({file("a", "/P"), file("b", "/P"), file("c", "/Q"), file("d", "/P")}, {first, second}),
        (std::vector<std::string>{"a_001-001", "b_002-002", "c_003-001", "d_004-003"}));
}

TEST(NamePipeline, NameThatIsNotUtf8IsNeverRewritten) {
    const std::string bad = "bad\xFF name.JPG";
    const std::vector<FileFacts> files = {file("a.jpg"), file(bad), file("c.jpg")};
    const auto names = RenameEngine::newNames(files, everyKindOfStep());
    EXPECT_EQ(names[1], bad);
    EXPECT_NE(names[0], "a.jpg");
    // It still takes its place in the numbering.
    RenameStep number(StepType::number);
    EXPECT_EQ(RenameEngine::newNames(files, {number}), (std::vector<std::string>{"a_001.jpg", bad, "c_003.jpg"}));
    const FileFacts badExtension{"ok", "t\xC3", "/f", {}, {}, {}};
    EXPECT_EQ(RenameEngine::newNames({badExtension}, everyKindOfStep()).front(), "ok.t\xC3");
}

TEST(NamePipeline, RunawayExpressionLeavesEveryNameOfItsStepUnchanged) {
    std::vector<FileFacts> files;
    for (int i = 0; i < 2'000; ++i) files.push_back(file("a" + std::to_string(i) + ".txt"));
    // The last name makes the expression backtrack without end; earlier names match quickly.
    files.push_back(file(std::string(40, 'a') + "!.txt"));
    const auto started = std::chrono::steady_clock::now();
    const auto names =
        RenameEngine::newNames(files, {replaceStep("^(a+)+$|^a(\\d)", "x$2", true), RenameStep(StepType::changeCase)});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(names[0], "a0.txt");
    EXPECT_EQ(names[1999], "a1999.txt");
    EXPECT_EQ(names[2000], std::string(40, 'a') + "!.txt");
    // Without the runaway name the same step works.
    files.pop_back();
    EXPECT_EQ(RenameEngine::newNames(files, {replaceStep("^(a+)+$|^a(\\d)", "x$2", true)})[5], "x5.txt");
}

TEST(NamePipeline, SurvivesHostileInput) {
    const std::vector<std::string> names = {
        std::string(10'000, 'x') + ".txt",  std::string(10'000, '.'),    std::string(3'000, '\x01'),
        "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", std::string("nul\0byte", 8), "",
    };
    std::vector<FileFacts> files;
    for (const auto& name : names) files.push_back(file(name, std::string(5'000, '/')));
    std::vector<RenameStep> steps = everyKindOfStep();
    RenameStep huge(StepType::remove);
    huge.removeFrom = std::numeric_limits<std::int64_t>::max();
    huge.removeCount = std::numeric_limits<std::int64_t>::min();
    steps.push_back(huge);
    RenameStep digits(StepType::number);
    digits.digits = std::numeric_limits<std::int64_t>::max();
    digits.increment = std::numeric_limits<std::int64_t>::min();
    steps.push_back(digits);
    EXPECT_EQ(RenameEngine::newNames(files, steps).size(), files.size());
}

}  // namespace
