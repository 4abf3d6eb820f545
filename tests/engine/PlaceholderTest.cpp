/*
 * Checks how words in braces are recognised, from the single word over the set found in a pattern
 * to the exact byte ranges. Words and ranges are compared including their order, and the last test
 * runs the matching in several threads at once.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "NameMill/Placeholder.h"
#include "NameMill/RenameEngine.h"

using namespace NameMill;

namespace {

// The order within each list is part of the check: the German word comes first.
TEST(Placeholder, WordsGermanFirst) {
    EXPECT_EQ(words(Placeholder::name), (std::vector<std::string_view>{"name"}));
    EXPECT_EQ(words(Placeholder::number), (std::vector<std::string_view>{"nummer", "number"}));
    EXPECT_EQ(words(Placeholder::date), (std::vector<std::string_view>{"datum", "date"}));
    EXPECT_EQ(words(Placeholder::folder), (std::vector<std::string_view>{"ordner", "folder"}));
}

TEST(Placeholder, WordIsComparedInLowerCase) {
    const std::pair<const char*, std::optional<Placeholder>> cases[] = {
        {"FOLDER", Placeholder::folder},
        {"Ordner", Placeholder::folder},
        {"nummer", Placeholder::number},
        {"DATE", Placeholder::date},
        {"name", Placeholder::name},
        {"names", std::nullopt},
        {"", std::nullopt},
        {"größe", std::nullopt},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(placeholderForWord(word), expected) << word;
}

// Digits, spaces, non-ASCII letters and empty braces all prevent a match. In "{{name}}" the inner
// pair still counts.
TEST(Placeholder, RecognisesOnlyLettersInBraces) {
    using Set = std::set<Placeholder>;
    const std::pair<const char*, Set> cases[] = {
        {"{Datum}{x}{number}", Set{Placeholder::date, Placeholder::number}},
        {"{name", Set{}},
        {"{ name }", Set{}},
        {"{name1}", Set{}},
        {"{größe}", Set{}},
        {"{}", Set{}},
        {"{{name}}", Set{Placeholder::name}},
        {"{NAME}-{ordner}", Set{Placeholder::name, Placeholder::folder}},
        {"", Set{}},
    };
    for (const auto& [pattern, expected] : cases) EXPECT_EQ(RenameEngine::placeholders(pattern), expected) << pattern;
}

TEST(Placeholder, MatchesGiveByteRangesInOrder) {
    // "ä" takes two bytes, so the ranges are byte offsets, not character counts.
    const auto matches = placeholderMatches("ä{name}-{foo}-{DATE}");
    // Ends are exclusive: {name} covers bytes 2 to 7, the unknown {foo} 9 to 13 without producing
    // a match, and {DATE} starts at 15 after the second hyphen.
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0], (PlaceholderMatch{Placeholder::name, 2, 8}));
    EXPECT_EQ(matches[1], (PlaceholderMatch{Placeholder::date, 15, 21}));
}

TEST(Placeholder, SharedExpressionWorksFromManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<std::size_t> counts(8);
    // Each thread gets its own index by value and adds to its own element, and the vector is not
    // resized meanwhile, so the counters need no lock. They are read after the joins.
    for (std::size_t t = 0; t < counts.size(); ++t)
        threads.emplace_back([&counts, t] {
            for (int i = 0; i < 200; ++i) counts[t] += placeholderMatches("{name}_{nummer}_{x}").size();
        });
    for (auto& thread : threads) thread.join();
    // 200 rounds with two known words each; {x} does not count.
    for (const std::size_t count : counts) EXPECT_EQ(count, 400u);
}

}  // namespace
