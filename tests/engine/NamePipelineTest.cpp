/*
 * Checks how RenameEngine::newNames takes a list of files through a list of steps. The tests build
 * facts from plain names, run steps in a given order and compare the resulting names, which keep
 * the order of the files. They also fix the limits of the pipeline: names that are not UTF-8 stay
 * as they are, a runaway expression cancels its whole step, and a name that grows too far is cut
 * and left alone. The last test feeds extreme names and settings and only asks for a complete
 * result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "NameMill/RenameEngine.h"
#include "NameMill/Utf8.h"
#include "StepBuilders.h"

using namespace NameMill;

namespace {

FileFacts file(const std::string& name, std::string_view folder = "/f") {
    return FileFacts::fromFileName(name, false, folder);
}

// Takes the step by value, so the caller's own step stays enabled.
RenameStep disabled(RenameStep step) {
    step.enabled = false;
    return step;
}

// One step of every kind, each changing something.
std::vector<RenameStep> everyKindOfStep() {
    std::vector<RenameStep> steps;
    // The indexes below rely on the order in which allCases lists the kinds. A kind added in
    // between would shift them, and the settings would land on other steps without an error, since
    // they are all members of the same type.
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
    // "a" becomes "b" and then "c". In the reverse order the first step finds no "b", so the name
    // stops at "b".
    EXPECT_EQ(RenameEngine::newNames(files, {replaceStep("a", "b"), replaceStep("b", "c")}).front(), "c.txt");
    EXPECT_EQ(RenameEngine::newNames(files, {replaceStep("b", "c"), replaceStep("a", "b")}).front(), "b.txt");
}

TEST(NamePipeline, DisabledStepsChangeNothingAndNamesComeOutComposed) {
    // The first name spells its accent as a separate mark. It has to come out composed even when
    // no step runs.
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
    // An empty name still gives one result, unlike an empty list.
    EXPECT_EQ(RenameEngine::newNames({file("")}, {}), std::vector<std::string>{""});
}

TEST(NamePipeline, PositionsRestartForEveryStep) {
    // Both steps count from one. The second counts within each folder, so "d", fourth in the list
    // but third in /P, becomes "d_004-003".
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
    // Shows that the steps do change names, so the bad one is not unchanged merely because nothing
    // happened.
    EXPECT_NE(names[0], "a.jpg");
    // It still takes its place in the numbering.
    RenameStep number(StepType::number);
    EXPECT_EQ(RenameEngine::newNames(files, {number}), (std::vector<std::string>{"a_001.jpg", bad, "c_003.jpg"}));
    // The bad byte is in the extension only, a lead byte with nothing after it, yet the valid stem
    // is left alone as well.
    const FileFacts badExtension{"ok", "t\xC3", "/f", {}, {}, {}};
    EXPECT_EQ(RenameEngine::newNames({badExtension}, everyKindOfStep()).front(), "ok.t\xC3");
}

TEST(NamePipeline, RunawayExpressionLeavesEveryNameOfItsStepUnchanged) {
    std::vector<FileFacts> files;
    files.reserve(2'000);
    // Each of these matches the second alternative at once, so the step has 2000 results in hand
    // before it reaches the last name.
    for (int i = 0; i < 2'000; ++i) files.push_back(file("a" + std::to_string(i) + ".txt"));
    // The last name makes the expression backtrack without end; earlier names match quickly.
    files.push_back(file(std::string(40, 'a') + "!.txt"));
    const auto started = std::chrono::steady_clock::now();
    const auto names =
        RenameEngine::newNames(files, {replaceStep("^(a+)+$|^a(\\d)", "x$2", true), RenameStep(StepType::changeCase)});
    // A generous bound that only has to tell giving up from endless backtracking. The nested
    // repetition can split forty letters in a vast number of ways, and the "!" makes every one of
    // them fail.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Would be "x0.txt" if the matches made before the runaway name were kept.
    EXPECT_EQ(names[0], "a0.txt");
    EXPECT_EQ(names[1999], "a1999.txt");
    EXPECT_EQ(names[2000], std::string(40, 'a') + "!.txt");
    // Without the runaway name the same step works.
    files.pop_back();
    // File 5 is "a5.txt"; the digit is caught by the second group, which gives "x5.txt".
    EXPECT_EQ(RenameEngine::newNames(files, {replaceStep("^(a+)+$|^a(\\d)", "x$2", true)})[5], "x5.txt");
}

RenameStep extensionStep(std::string extension) {
    RenameStep step(StepType::fileExtension);
    step.extensionMode = ExtensionMode::replace;
    step.newExtension = std::move(extension);
    return step;
}

TEST(NamePipeline, ExtensionAndStemStepsMixInAnyOrder) {
    const std::vector<FileFacts> files = {file("a.txt"), file("bad\xFF.txt"), file("noext")};
    RenameStep insert(StepType::insert);
    insert.text = "X";
    struct Case {
        const char* label;
        std::vector<RenameStep> steps;
        std::vector<std::string> expected;
    };
    // Replacing an extension does not add one, so "noext" never gains "md". An extension step
    // between two inserts does not disturb them: both still put their X in front.
    const Case cases[] = {
        {"extension only", {extensionStep("md")}, {"a.md", "bad\xFF.txt", "noext"}},
        {"extension first", {extensionStep("md"), insert}, {"Xa.md", "bad\xFF.txt", "Xnoext"}},
        {"extension last", {insert, extensionStep("md")}, {"Xa.md", "bad\xFF.txt", "Xnoext"}},
        {"between two stem steps", {insert, extensionStep("md"), insert}, {"XXa.md", "bad\xFF.txt", "XXnoext"}},
    };
    for (const auto& c : cases) EXPECT_EQ(RenameEngine::newNames(files, c.steps), c.expected) << c.label;
}

// Far beyond any name a file system takes, and far below what the steps below would make.
constexpr std::size_t overgrownBytes = std::size_t{64} * 1024;

RenameStep patternStep(std::string pattern) {
    RenameStep step(StepType::pattern);
    step.pattern = std::move(pattern);
    return step;
}

RenameStep insertStep(std::string text) {
    RenameStep step(StepType::insert);
    step.text = std::move(text);
    return step;
}

TEST(NamePipeline, ANameThatOutgrowsEveryFileSystemStopsGrowingAndIsTooLong) {
    // Without a limit these would exhaust memory: forty doublings multiply a name by 2^40, 200
    // inserts add 25 MiB, and the second replacement would turn each of 128 Ki characters into 128
    // KiB, 16 GiB in all.
    const struct {
        const char* name;
        std::vector<RenameStep> steps;
    } cases[] = {
        {"forty doubling patterns", std::vector<RenameStep>(40, patternStep("{name}{name}"))},
        {"200 inserts of 128 KiB", std::vector<RenameStep>(200, insertStep(std::string(std::size_t{128} * 1024, 'i')))},
        {"replacing every character with 128 KiB",
         std::vector<RenameStep>(2, replaceStep(".", std::string(std::size_t{128} * 1024, 'r'), true))},
    };
    for (const auto& testCase : cases) {
        const std::vector<FileFacts> files{file("été.jpg"), file("plain.txt"), file("bad\xff.txt")};
        const auto names = RenameEngine::newNames(files, testCase.steps);
        // The third name is left out because it is not UTF-8 and so never grows.
        for (const std::size_t i : {0, 1}) {
            EXPECT_GT(names[i].size(), 255u) << testCase.name;
            // The four extra bytes are as many as ".jpg" or ".txt" take.
            EXPECT_LE(names[i].size(), overgrownBytes + 4) << testCase.name;
            // A cut at a fixed number of bytes could fall inside a character of several bytes.
            EXPECT_TRUE(isValidUtf8(names[i])) << testCase.name;
        }
        EXPECT_EQ(names[2], "bad\xff.txt") << testCase.name;
        // The cut names are still far over 255 bytes, so they are reported as too long and cannot
        // pass for usable ones.
        const auto problems =
            RenameEngine::problems({"été.jpg", "plain.txt", "bad\xff.txt"}, names, {"/f", "/f", "/f"});
        EXPECT_EQ(problems[0], NameProblem::tooLong) << testCase.name;
        EXPECT_EQ(problems[1], NameProblem::tooLong) << testCase.name;
    }
}

TEST(NamePipeline, LaterStepsLeaveAnOvergrownNameAndStillChangeTheOthers) {
    RenameStep shorten(StepType::remove);
    // Removes all but the start of a name. Applied to the overgrown one, it would make a short
    // name that looks fine but comes from cut text.
    shorten.removeFrom = 2;
    shorten.removeCount = std::numeric_limits<std::int64_t>::max();
    const std::vector<FileFacts> files{file("grows.txt"), file("x.txt")};
    // Anchored at both ends, so it matches "grows" and leaves "x" alone.
    RenameStep growOne = replaceStep("^grows$", std::string(100'000, 'g'), true);
    const auto names = RenameEngine::newNames(files, {growOne, shorten, insertStep("-")});
    EXPECT_GT(names[0].size(), 255u) << "a name cut back is not made usable again by a later step";
    EXPECT_EQ(names[1], "-x.txt");
}

TEST(NamePipeline, SurvivesHostileInput) {
    const std::vector<std::string> names = {
        std::string(10'000, 'x') + ".txt",  std::string(10'000, '.'),    std::string(3'000, '\x01'),
        "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", std::string("nul\0byte", 8), "",
    };
    std::vector<FileFacts> files;
    files.reserve(names.size());
    // The folder is extreme as well, because the pattern step puts {folder} into the name.
    const std::string deepFolder(5'000, '/');
    for (const auto& name : names) files.push_back(file(name, deepFolder));
    std::vector<RenameStep> steps = everyKindOfStep();
    RenameStep huge(StepType::remove);
    // Start and count sit at opposite ends of the 64-bit range, where plain signed arithmetic on
    // them could overflow.
    huge.removeFrom = std::numeric_limits<std::int64_t>::max();
    huge.removeCount = std::numeric_limits<std::int64_t>::min();
    steps.push_back(huge);
    RenameStep digits(StepType::number);
    // Padding to this many digits could never be allocated, and multiples of the increment below
    // do not fit into 64 bits.
    digits.digits = std::numeric_limits<std::int64_t>::max();
    digits.increment = std::numeric_limits<std::int64_t>::min();
    steps.push_back(digits);
    // Only the number of names is checked. The point is that the run ends normally with one name
    // per file, whatever the names are.
    EXPECT_EQ(RenameEngine::newNames(files, steps).size(), files.size());
}

}  // namespace
