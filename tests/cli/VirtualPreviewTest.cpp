/*
 * Runs the preview command on paths that need not exist and compares its exit code, text and JSON
 * with exact expected results. Most tests go through one helper that sends the steps on standard
 * input and the paths as arguments; the tests that send paths on standard input call CliRun
 * directly, since one stream cannot carry both. Exit code 0 goes with a usable list, 1 with a list
 * that has problems, and 2 with paths that cannot be names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRun.h"

namespace {

const std::string replaceImg = R"([{"type":"replace","find":"IMG","replacement":"Photo"}])";

CliResult preview(std::vector<std::string> paths, const std::string& steps = replaceImg,
                  std::vector<std::string> options = {}) {
    std::vector<std::string> args{"preview", "--virtual", "--steps", "-"};
    args.insert(args.end(), options.begin(), options.end());
    // Options go in before this marker and paths after it, so that a path starting with a dash is
    // not read as an option.
    args.push_back("--");
    args.insert(args.end(), paths.begin(), paths.end());
    CliRun run;
    return run(args, steps);
}

TEST(VirtualPreview, PrintsOneLinePerItemAndTheStatusLine) {
    const auto result = preview({"/p/IMG_1.jpg", "/p/IMG_2.jpg", "/p/notes.txt"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "IMG_1.jpg → Photo_1.jpg\n"
              "IMG_2.jpg → Photo_2.jpg\n"
              "notes.txt → notes.txt\n"
              "3 items · 2 will be renamed\n");
}

// Names clash per folder and without regard to case: Photo.txt and Photo.TXT collide in /p, while
// the same new name in /q is free. An item that keeps its name can still have a problem, so the
// two renamed items and the two problems are not the same two.
TEST(VirtualPreview, ProblemsGiveTheirTextAndExitOne) {
    const auto result = preview({"/p/IMG.txt", "/p/Photo.TXT", "/q/IMG.txt"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out,
              "IMG.txt → Photo.txt  ⚠ Several items would get this name.\n"
              "Photo.TXT → Photo.TXT  ⚠ Several items would get this name.\n"
              "IMG.txt → Photo.txt\n"
              "3 items · 2 will be renamed · 2 problems – fix them before renaming\n");
}

TEST(VirtualPreview, JsonHasEveryFieldAndTheCounts) {
    // The colon makes the second name invalid, yet the item still counts as changed: two changed,
    // one of them with a problem.
    const auto result = preview({"/p/IMG_1.jpg", "/p/a:IMG.jpg", "/p/notes.txt"}, replaceImg, {"--json"});
    EXPECT_EQ(result.code, 1);
    const auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document, nlohmann::json::parse(R"({
        "items": [
            {"path": "/p/IMG_1.jpg", "oldName": "IMG_1.jpg", "newName": "Photo_1.jpg", "changed": true, "problem": null},
            {"path": "/p/a:IMG.jpg", "oldName": "a:IMG.jpg", "newName": "a:Photo.jpg", "changed": true,
             "problem": "invalidCharacters"},
            {"path": "/p/notes.txt", "oldName": "notes.txt", "newName": "notes.txt", "changed": false, "problem": null}
        ],
        "itemCount": 3, "changedCount": 2, "problemCount": 1})"));
}

TEST(VirtualPreview, AnExpressionThatGivesUpIsReportedAndBlocksRenaming) {
    // Each run of forty a's can be split into ones and twos in a huge number of ways, and with no
    // b after it a backtracking matcher tries them all before failing. The name ab.txt would match
    // at once, but the step is given up for the whole list.
    const std::string runaway = R"([{"type":"replace","find":"(a|aa)+b","replacement":"x","useRegex":true}])";
    const std::string name = "/p/" + std::string(40, 'a') + "!.txt";
    const auto text = preview({"/p/ab.txt", name}, runaway);
    EXPECT_EQ(text.code, 1);
    EXPECT_EQ(text.err,
              "tamsel-cli: “(a|aa)+b”: The expression takes too long on these names, so this step changes "
              "nothing.\n");
    // With --json the expression is listed in the document itself, so a caller need not read the
    // error text.
    const auto json = preview({"/p/ab.txt", name}, runaway, {"--json"});
    EXPECT_EQ(json.code, 1);
    EXPECT_EQ(nlohmann::json::parse(json.out)["stoppedExpressions"], nlohmann::json::parse(R"(["(a|aa)+b"])"));
}

TEST(VirtualPreview, EmptyListSaysSo) {
    CliRun run;
    const auto result = run({"preview", "--virtual", "--stdin", "--json"}, "");
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["itemCount"], 0);
    // Blank lines are not items, so two of them still make an empty list.
    EXPECT_EQ(run({"preview", "--virtual", "--stdin"}, "\n\n").out, "No items in the list\n");
}

TEST(VirtualPreview, TrailingSlashMakesAFolderWithoutExtension) {
    const auto result = preview({"/p/Trip.2023/", "/p/a.txt"}, R"([{"type":"fileExtension","extensionMode":"upper"}])");
    EXPECT_EQ(result.out, "Trip.2023 → Trip.2023\na.txt → a.TXT\n2 items · 1 will be renamed\n");
}

TEST(VirtualPreview, OneItemPerStandardisedLocation) {
    const auto cwd = std::filesystem::current_path().native();
    // The seven spellings come down to two locations, listed in the order first met. Relative
    // paths are resolved against the current folder.
    const auto result =
        preview({"/p/a.txt", "/p/./a.txt", "/p/q/../a.txt", "/p//a.txt", "rel/IMG.txt", "./rel/IMG.txt", "/p/a.txt"},
                replaceImg, {"--json"});
    const auto document = nlohmann::json::parse(result.out);
    ASSERT_EQ(document["itemCount"], 2) << result.out;
    EXPECT_EQ(document["items"][0]["path"], "/p/a.txt");
    // At the root, cwd already ends in the slash that "/rel" starts with, so it is dropped to
    // avoid "//rel".
    EXPECT_EQ(document["items"][1]["path"], (cwd == "/" ? "" : cwd) + "/rel/IMG.txt");
}

TEST(VirtualPreview, ReadsPathsFromStdinByLineOrNul) {
    CliRun run;
    // Standard input holds the paths here, so the steps come from the settings instead.
    run.settings.setData("steps", R"([{"type":"insert","text":"x"}])");
    // The path given as an argument comes before those read from standard input.
    const auto lines = run({"preview", "--virtual", "--stdin", "/p/first"}, "/p/a b\n\n/p/c\n");
    EXPECT_EQ(lines.out, "first → xfirst\na b → xa b\nc → xc\n3 items · 3 will be renamed\n");
    // With -0 a newline is part of the name and is shown as \x0A. The length is given because a
    // string built from the bare literal would end at its first NUL.
    const auto nul = run({"preview", "--virtual", "--stdin", "-0"}, std::string("/p/line\nbreak\0/p/c\0\0", 19));
    EXPECT_EQ(nul.out, "line\\x0Abreak → xline\\x0Abreak\nc → xc\n2 items · 2 will be renamed\n");
}

TEST(VirtualPreview, TerminalControlsInNamesAreShownEscaped) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // The cases sit on the edges of the escaped ranges: U+0080 to U+009F, U+202A to U+202E and
    // U+2066 to U+2069. The last one holds close neighbours such as U+00A0, U+202F and U+2065,
    // which must come through untouched.
    const Case cases[] = {
        {"esc\x1B[31mred", "esc\\x1B[31mred"},
        {"csi\u009B31mred", "csi\\u009B31mred"},
        {"c1 edges \u0080\u009F", "c1 edges \\u0080\\u009F"},
        {"report\u202Efdp.exe", "report\\u202Efdp.exe"},
        {"embed \u202A\u202B\u202C\u202D", "embed \\u202A\\u202B\\u202C\\u202D"},
        {"isolates \u2066\u2067\u2068\u2069", "isolates \\u2066\\u2067\\u2068\\u2069"},
        {"kept \u00A0\u2029\u202F\u2065\u206A é", "kept \u00A0\u2029\u202F\u2065\u206A é"},
    };
    for (const auto& [name, shown] : cases) {
        const auto result = preview({std::string("/p/") + name});
        // No name contains IMG, so both sides of the arrow are the same and both must be escaped.
        EXPECT_EQ(result.out, std::string(shown) + " → " + shown + "\n1 item · none will be renamed\n") << shown;
    }
    CliRun run;
    // Paths quoted in error messages are escaped in the same way as names in the list.
    const auto error = run({"preview", "--folders", "files", "/nowhere/\u202Egnp.exe"});
    EXPECT_NE(error.err.find("/nowhere/\\u202Egnp.exe"), std::string::npos) << error.err;
}

TEST(VirtualPreview, JsonEscapesNamesExactly) {
    const auto result = preview({"/p/say \"hi\"\\\t.txt"}, R"([{"type":"insert","text":"é"}])", {"--json"});
    const auto item = nlohmann::json::parse(result.out)["items"][0];
    // Parsing undoes JSON's own escapes, so this holds only if the tab stays a tab and is not
    // turned into the \x09 form meant for terminals.
    EXPECT_EQ(item["oldName"], "say \"hi\"\\\t.txt");
    EXPECT_EQ(item["newName"], "ésay \"hi\"\\\t.txt");
}

TEST(VirtualPreview, RejectsPathsThatCannotBeNames) {
    struct Case {
        std::string path;
        std::string named;
    };
    for (const auto& [path, named] :
         {Case{"/p/bad\xff\xfe.txt", "/p/bad\\xFF\\xFE.txt"}, Case{"/", "/"}, Case{std::string("/p/a\0b", 6), "NUL"}}) {
        CliRun run;
        const auto result = run({"preview", "--virtual", "--stdin"}, path + "\n");
        EXPECT_EQ(result.code, 2) << path;
        EXPECT_NE(result.err.find(named), std::string::npos) << result.err;
        // One bad path stops the run before any of the list is printed.
        EXPECT_TRUE(result.out.empty());
    }
}

}  // namespace
