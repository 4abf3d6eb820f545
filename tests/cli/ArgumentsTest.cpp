/*
 * Feeds argument lists to the command line in-process and checks how they are understood: the exit
 * code, the stream that is written and what the message names. A table of wrong invocations drives
 * one parameterized test; separate tests cover help, version and the end of options. Each run
 * builds its own CliRun, so settings and state folder are not shared between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildInfo.h"
#include "CliRun.h"

namespace {

struct UsageCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::vector<std::string> args;
    std::string named;  // what the one-line message must name
};

class UsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, ExitsWithOneLineNamingTheArgument) {
    CliRun run;
    const auto result = run(GetParam().args);
    // 2 marks a wrong invocation or input; a preview that merely finds naming problems exits with
    // 1.
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(result.err.starts_with("tamsel-cli: ")) << result.err;
    // Exactly one line break: the message is not followed by the help text.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(GetParam().named), std::string::npos) << result.err;
}

// Where two arguments clash, the table fixes which one the message must name: --steps with
// --preset names --preset, and --virtual with --folders names --virtual.
INSTANTIATE_TEST_SUITE_P(
    Cli, UsageErrorTest,
    ::testing::Values(UsageCase{"NoCommand", {}, "command"}, UsageCase{"UnknownCommand", {"frobnicate"}, "frobnicate"},
                      UsageCase{"UnknownOption", {"preview", "--bogus", "/a"}, "--bogus"},
                      UsageCase{"UnknownShortOption", {"preview", "-x", "/a"}, "-x"},
                      UsageCase{"NoPaths", {"preview", "--virtual"}, "preview"},
                      UsageCase{"OptionOfAnotherCommand", {"rename", "--virtual", "/a"}, "--virtual"},
                      UsageCase{"QuietPreview", {"preview", "--quiet", "/a"}, "--quiet"},
                      UsageCase{"MissingValue", {"preview", "/a", "--steps"}, "--steps"},
                      UsageCase{"GivenTwice", {"preview", "--json", "--json", "/a"}, "--json"},
                      UsageCase{"StepsAndPreset", {"preview", "--steps", "s.json", "--preset", "P", "/a"}, "--preset"},
                      UsageCase{"NulWithoutStdin", {"preview", "-0", "/a"}, "-0"},
                      UsageCase{"StdinTwice", {"preview", "--stdin", "--steps", "-"}, "--stdin"},
                      UsageCase{"BadFolderChoice", {"preview", "--folders", "deep", "/a"}, "deep"},
                      UsageCase{"FoldersNeedDisk", {"preview", "--virtual", "--folders", "files", "/a/"}, "--virtual"},
                      UsageCase{"ValueForFlag", {"preview", "--json=yes", "/a"}, "--json"},
                      UsageCase{"UndoWithoutJournal", {"undo"}, "--journal"},
                      UsageCase{"UndoWithSteps", {"undo", "--journal", "j", "--steps", "s"}, "--steps"},
                      UsageCase{"PresetsWithPath", {"presets", "/a"}, "/a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, HelpExitsZeroForEveryCommand) {
    // The first element spells out its type because the list's element type is deduced from it;
    // the bare braces after it then convert to the same vector.
    for (const auto& args : {std::vector<std::string>{"--help"}, {"-h"}, {"preview", "--help"}, {"undo", "--help"}}) {
        CliRun run;
        const auto result = run(args);
        EXPECT_EQ(result.code, 0);
        // The preview line is expected even for "undo --help".
        EXPECT_NE(result.out.find("tamsel-cli preview"), std::string::npos);
    }
}

TEST(Cli, VersionExitsZeroWithVersionAndLicense) {
    for (const auto& args : {std::vector<std::string>{"--version"}, {"presets", "--version"}}) {
        CliRun run;
        const auto result = run(args);
        EXPECT_EQ(result.code, 0);
        // The line break is part of the prefix, so nothing may follow the version on the first
        // line.
        EXPECT_TRUE(result.out.starts_with(std::string("tamsel-cli (tamsel) ") + BuildInfo::version + "\n"))
            << result.out;
        EXPECT_NE(result.out.find("GPL version 3 or later"), std::string::npos) << result.out;
        EXPECT_TRUE(result.err.empty());
    }
}

TEST(Cli, DoubleDashEndsOptionsAndEqualsFormTakesAValue) {
    CliRun run;
    // The steps come from standard input through "--steps=-". After "--" both "-x" and "--json"
    // are file names, and the insert step turns them into "N-x" and "N--json". Read as an option,
    // the second --json would be a repeated one and end with code 2.
    const auto result =
        run({"preview", "--virtual", "--json", "--steps=-", "--", "-x", "--json"}, R"([{"type":"insert","text":"N"}])");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find(R"("newName":"N-x")"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(R"("newName":"N--json")"), std::string::npos) << result.out;
}

}  // namespace
