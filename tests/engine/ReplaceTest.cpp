/*
 * Tests the replace step of the RenameEngine, first on single stems and then on whole lists of
 * file names. The fixed table covers the literal and the regular expression mode, and a random
 * comparison holds the template handling to ICU's own results. The remaining tests deal with
 * expressions that backtrack without end. On a single stem, giving up leaves the stem unchanged;
 * on a list, the step is dropped for all names and its id is reported.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include <unicode/regex.h>

#include "NameMill/RenameEngine.h"
#include "StepBuilders.h"

using namespace NameMill;

namespace {

struct Case {
    const char* label;
    const char* stem;
    RenameStep step;
    const char* expected;
};

// Takes the step by value and returns the changed copy, so it can be wrapped around replaceStep
// inside a table row.
RenameStep caseSensitive(RenameStep step) {
    step.caseSensitive = true;
    return step;
}

RenameStep firstOnly(RenameStep step) {
    step.firstOnly = true;
    return step;
}

TEST(Replace, LiteralAndRegularExpressionModes) {
    // In literal mode neither the find text nor the replacement has special characters: "$1" is
    // inserted as it stands, and "\E" must not end a quoted section early. In expression mode
    // "$2-$1" turns "10-20" into "20-10", and "x*" on "ab" matches emptily before a, before b and
    // at the end, giving "-a-b-". An empty find, an expression that does not compile or a
    // reference to a missing group leaves the stem as it was.
    const Case cases[] = {
        {"dot is literal", "a.b.c", replaceStep(".", "-"), "a-b-c"},
        {"dot as expression", "abc", replaceStep(".", "x", true), "xxx"},
        {"dollar in literal template", "axb", replaceStep("x", "$1"), "a$1b"},
        {"backslash in literal template", "axb", replaceStep("x", "\\n\\"), "a\\n\\b"},
        {"groups swapped", "10-20", replaceStep("(\\d+)-(\\d+)", "$2-$1", true), "20-10"},
        {"whole match", "ab", replaceStep("b", "[$0]", true), "a[b]"},
        {"escaped dollar in template", "ab", replaceStep("b", "\\$1", true), "a$1"},
        {"ignores case", "img Img IMG", replaceStep("IMG", "P"), "P P P"},
        {"ignores case of non-ASCII", "Äpfel", replaceStep("ä", "ae"), "aepfel"},
        {"matches case", "img Img IMG", caseSensitive(replaceStep("IMG", "P")), "img Img P"},
        {"expression matches case", "img IMG", caseSensitive(replaceStep("i.g", "P", true)), "P IMG"},
        {"first only", "a-a-a", firstOnly(replaceStep("a", "b")), "b-a-a"},
        {"first only without match", "xyz", firstOnly(replaceStep("a", "b")), "xyz"},
        {"no match", "xyz", replaceStep("a", "b"), "xyz"},
        {"empty find", "abc", replaceStep("", "x"), "abc"},
        {"empty find as expression", "abc", replaceStep("", "x", true), "abc"},
        {"expression does not compile", "a(b", replaceStep("(", "x", true), "a(b"},
        {"metacharacters are literal", "photo (1)+[2]*", replaceStep(" (1)+[2]*", ""), "photo"},
        {"\\E in a literal find", "a\\Eb\\Q", replaceStep("\\Eb\\Q", "!"), "a!"},
        {"empty matches", "ab", replaceStep("x*", "-", true), "-a-b-"},
        {"template names a missing group", "abc", replaceStep("b", "$5", true), "abc"},
        {"decomposed literal finds composed text", "caf\xC3\xA9", replaceStep("e\xCC\x81", "e"), "cafe"},
        {"removes the match", "IMG_0042", replaceStep("img_", ""), "0042"},
        {"empty stem", "", replaceStep("a", "b"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RenameEngine::replace(c.stem, c.step), c.expected);
    }
}

// Templates are read once per call instead of by ICU at every match; the result must be ICU's,
// including its errors (which leave the stem unchanged).
TEST(Replace, TemplatesExpandAsIcuExpandsThem) {
    // Chosen for group references: optional groups that may take no part in the match, an empty
    // group, and an expression with more than nine groups, where "$11" can mean group 11 or group
    // 1 followed by a 1.
    const std::string expressions[] = {"a", "(a)(b)?", "(x)|(a+)", "()", "(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(b)?", "b*"};
    const char* const stems[] = {"aab", "xaxa", "", "bbb", "aaaaaaaaaaaaab"};
    // The dollar sign is listed twice so that it is drawn more often. Besides ASCII digits there
    // is an Arabic-Indic digit, and there are also whole fragments such as a Unicode escape and a
    // named group.
    const std::string alphabet[] = {"$", "$", "\\", "0", "1",       "2",    "3",        "9",       "x",
                                    "{", "}", "u",  "U", "\\u0041", "${n}", "\xD9\xA1", "\xC3\xA4"};
    // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
    std::mt19937 random(5);
    for (int round = 0; round < 4'000; ++round) {
        std::string replacement;
        // Draws zero to five fragments, so an empty replacement occurs too.
        for (std::size_t length = random() % 6; length > 0; --length)
            replacement += alphabet[random() % std::size(alphabet)];
        RenameStep step = replaceStep(expressions[random() % std::size(expressions)], replacement, true);
        // The ICU pattern below is compiled with no flags and so respects case; the step has to do
        // the same.
        step.caseSensitive = true;
        step.firstOnly = random() % 2;
        const std::string stem = stems[random() % std::size(stems)];

        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> pattern(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(step.find), 0, status));
        // Needs to be a variable of its own, because the ICU matcher refers to this string and
        // does not copy it.
        const icu::UnicodeString input = icu::UnicodeString::fromUTF8(stem);
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
        const icu::UnicodeString replaced =
            step.firstOnly ? matcher->replaceFirst(icu::UnicodeString::fromUTF8(replacement), status)
                           : matcher->replaceAll(icu::UnicodeString::fromUTF8(replacement), status);
        // Stays the expected result when ICU reports an error, for example for a template that
        // names a missing group.
        std::string expected = stem;
        if (U_SUCCESS(status)) {
            expected.clear();
            replaced.toUTF8String(expected);
        }
        ASSERT_EQ(RenameEngine::replace(stem, step), expected)
            << step.find << " / " << replacement << " / " << stem << (step.firstOnly ? " first" : "");
    }
}

// Giving up must look like no match at all: the stem comes back unchanged, with no partial
// replacement.
TEST(Replace, CatastrophicBacktrackingGivesUpQuickly) {
    // The exclamation mark makes the match fail only at the very end, after which the run of 40
    // letters can be divided up in a huge number of ways.
    const std::string runaway = std::string(40, 'a') + "!";
    const std::string longName(10'000, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {"(a+)+$", runaway},
        {"(a|aa)+b", runaway},
        {"(a*)*b", longName},
        {"(.*a){20}x", longName},
    };
    for (const auto& [expression, stem] : cases) {
        SCOPED_TRACE(expression);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(RenameEngine::replace(stem, replaceStep(expression, "x", true)), stem);
        // Generous: the budget stops far earlier; without it these run for hours.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

// `count` names of `length` bytes without a dash, on which "(.+)-(.+)-(.+)" backtracks at length
// (a unit or two of ICU's match clock each from 190 bytes on), then one name that it matches.
std::vector<FileFacts> namesThenADashedOne(std::size_t count, std::size_t length) {
    std::vector<FileFacts> files(count,
                                 FileFacts::fromFileName(std::string(length, 'x') + ".mp3", false, "/f", {}, {}, {}));
    // Placed last, so its result shows whether the step is still active after all the slow names.
    files.push_back(FileFacts::fromFileName("a-b-c.mp3", false, "/f", {}, {}, {}));
    return files;
}

TEST(Replace, TheBudgetIsPerNameSoLongListsKeepTheStep) {
    // The dashed name "a-b-c" becomes "c-b-a", while a dropped step would leave it as it was.
    const RenameStep swap = replaceStep("(.+)-(.+)-(.+)", "$3-$2-$1", true);
    // Once a shared budget, then a two-second limit on the whole list, dropped the step here.
    for (const auto& [count, length] : {std::pair{105, 190}, std::pair{300, 255}, std::pair{20'000, 64}}) {
        SCOPED_TRACE(count);
        std::vector<Uuid> stopped;
        const auto names = RenameEngine::newNames(namesThenADashedOne(count, length), {swap}, &stopped);
        EXPECT_EQ(names.back(), "c-b-a.mp3");
        // Checked as well as the name, since a step that gave up would have its id in this list.
        EXPECT_TRUE(stopped.empty());
    }
}

// On its own "ab" matches the expression and would become "x". Because the second name exhausts
// the budget, the step is withdrawn from the first one too, so the result is "p-ab.txt" and not
// "p-x.txt". The insert step still runs on both names.
TEST(Replace, ARunawayExpressionGivesUpForTheWholeListAndIsReported) {
    RenameStep runaway = replaceStep("(a|aa)+b", "x", true);
    const RenameStep prefix = [] {
        RenameStep step(StepType::insert);
        step.text = "p-";
        step.place = Place::prefix;
        return step;
    }();
    const std::vector<FileFacts> files = {
        FileFacts::fromFileName("ab.txt", false, "/f", {}, {}, {}),
        FileFacts::fromFileName(std::string(40, 'a') + "!.txt", false, "/f", {}, {}, {})};
    std::vector<Uuid> stopped;
    const auto names = RenameEngine::newNames(files, {runaway, prefix}, &stopped);
    EXPECT_EQ(names, (std::vector<std::string>{"p-ab.txt", "p-" + std::string(40, 'a') + "!.txt"}))
        << "the step changes no name, the others still apply";
    EXPECT_EQ(stopped, std::vector<Uuid>{runaway.id});
}

TEST(Replace, LongNamesWithOrdinaryExpressions) {
    const std::string longName(10'000, 'b');
    // Two replacements are right here: the first match takes the whole name, then ".*" matches
    // once more, emptily, at the end.
    EXPECT_EQ(RenameEngine::replace(longName, replaceStep(".*", "x", true)), "xx");
    EXPECT_EQ(RenameEngine::replace(longName, replaceStep("b", "")), "");
    // The lazy group has to grow across all 10,000 letters before the digit fits, which is long
    // but ordinary work and must not use up the budget.
    EXPECT_EQ(RenameEngine::replace(longName + "1", replaceStep("(\\w+?)(\\d)", "$2", true)), "1");
}

// Nothing is asserted about the results, as the test only requires both calls to return. Very deep
// nesting is a risk for anything that handles an expression recursively, since it can exhaust the
// stack.
TEST(Replace, VeryLongOrNestedExpressionsDoNotCrash) {
    for (const std::string& expression : {std::string(10'000, '('), std::string(5'000, '(') + std::string(5'000, ')'),
                                          std::string(10'000, '*'), std::string("[") + std::string(10'000, 'a')}) {
        RenameStep step = replaceStep(expression, "x", true);
        RenameEngine::replace("abc", step);
        step.regexError();
    }
}

}  // namespace
