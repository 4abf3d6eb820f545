/*
 * Checks which problems RenameEngine reports for proposed names, and when it takes two names to be
 * the same. Tables of cases go through problemsOf, which turns items into the parallel lists the
 * engine takes, so result i belongs to item i. The cases fix the order in which problems win over
 * each other, the comparison within a folder, and the treatment of bytes that are not UTF-8. A
 * long generated list is checked against a plain comparison of every pair.
 */
#include <gtest/gtest.h>

#include "NameMill/RenameEngine.h"

using namespace NameMill;

namespace {

using Problem = std::optional<NameProblem>;

struct Item {
    std::string oldName, newName, folder = "/f";
};

// The old names and folders are views into the items, which therefore have to outlive the call.
// All three lists get one element per item, in the same order.
std::vector<Problem> problemsOf(const std::vector<Item>& items) {
    std::vector<std::string_view> oldNames, folders;
    std::vector<std::string> newNames;
    for (const auto& item : items) {
        oldNames.push_back(item.oldName);
        newNames.push_back(item.newName);
        folders.push_back(item.folder);
    }
    return RenameEngine::problems(oldNames, newNames, folders);
}

TEST(NameChecks, SingleNames) {
    struct Case {
        const char* label;
        std::string oldName, newName;
        Problem expected;
    };
    using enum NameProblem;
    // One letter of two bytes. 128 of them make 256 bytes, one over the limit, though only 128
    // characters: length is counted in bytes.
    const std::string ae = "\xC3\xA4";
    std::string ae128;
    for (int i = 0; i < 128; ++i) ae128 += ae;
    // An unchanged name is accepted even if it is 300 bytes long or holds a colon, since nothing
    // would be renamed. Otherwise a forbidden character wins over length: 299 letters and a colon
    // are reported as invalidCharacters, not tooLong.
    const Case cases[] = {
        {"unchanged", "a.txt", "a.txt", std::nullopt},
        {"unchanged in another normal form", "Cafe\xCC\x81.txt", "Caf\xC3\xA9.txt", std::nullopt},
        {"empty", "a", "", empty},
        {"dot", "a", ".", empty},
        {"dot dot", "a", "..", empty},
        {"only an extension", "a.txt", ".txt", std::nullopt},
        {"colon", "a.txt", "a:b.txt", invalidCharacters},
        {"slash", "a", "a/b", invalidCharacters},
        {"NUL", "a", std::string("a\0b", 3), invalidCharacters},
        {"long with a colon", "a", std::string(299, 'x') + ":", invalidCharacters},
        {"255 bytes", "a", std::string(255, 'x'), std::nullopt},
        {"256 bytes", "a", std::string(256, 'x'), tooLong},
        {"128 two-byte letters", "a", ae128, tooLong},
        {"unchanged but too long", std::string(300, 'x'), std::string(300, 'x'), std::nullopt},
        {"unchanged with a colon", "a:b", "a:b", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // With a single item in the list no duplicate can interfere.
        EXPECT_EQ(problemsOf({{c.oldName, c.newName}}), std::vector<Problem>{c.expected});
    }
}

TEST(NameChecks, DuplicatesPerFolderIgnoringCase) {
    using enum NameProblem;
    const Problem none;
    struct Case {
        const char* label;
        std::vector<Item> items;
        std::vector<Problem> expected;
    };
    // Only the new names compete, so a swap is fine, while an unchanged "b.txt" still occupies its
    // name and both items are marked. Names are compared in lower case, not fully case-folded:
    // "STRASSE" becomes "strasse", which differs from the spelling with sharp s. Folders are
    // compared with case but across normal forms.
    const Case cases[] = {
        {"same name, different case", {{"1.jpg", "Foto.jpg"}, {"2.jpg", "foto.JPG"}}, {duplicate, duplicate}},
        {"different folders", {{"1.jpg", "Foto.jpg", "/a"}, {"2.jpg", "foto.JPG", "/b"}}, {none, none}},
        {"folder case counts", {{"1", "x", "/A"}, {"2", "x", "/a"}}, {none, none}},
        {"folders in two normal forms",
         {{"1", "x", "/Caf\xC3\xA9"}, {"2", "X", "/Cafe\xCC\x81"}},
         {duplicate, duplicate}},
        {"unchanged item is taken", {{"b.txt", "b.txt"}, {"a.txt", "B.TXT"}}, {duplicate, duplicate}},
        {"two unchanged differing in case", {{"a", "a"}, {"A", "A"}}, {duplicate, duplicate}},
        {"swap", {{"a", "b"}, {"b", "a"}}, {none, none}},
        {"too long beats duplicate", {{"1", std::string(300, 'x')}, {"2", std::string(300, 'X')}}, {tooLong, tooLong}},
        {"composed and decomposed", {{"1", "\xC3\xA9"}, {"2", "E\xCC\x81"}}, {duplicate, duplicate}},
        {"lower case keeps sharp s",
         {{"1", "STRASSE"},
          {"2",
           "stra\xC3\x9F"
           "e"}},
         {none, none}},
        {"Kelvin sign lowers to k", {{"1", "\xE2\x84\xAA"}, {"2", "K"}}, {duplicate, duplicate}},
        {"a folder name is not part of the name", {{"1", "x", "/a/b"}, {"2", "b/x", "/a"}}, {none, invalidCharacters}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(problemsOf(c.items), c.expected);
    }
}

// Longer than the checks look ahead, with runs of one name in one folder and repeats far apart.
TEST(NameChecks, LongListsAgreeWithComparingEveryPair) {
    std::vector<Item> items;
    std::vector<int> keys;
    for (int i = 0; i < 300; ++i) {
        // Positions 0 to 2 of each ten repeat the key before them, so items 9 to 12 all have key
        // 31. Other keys return after 151 items: 3 and 154 both have 111, and both lie in /f0.
        keys.push_back(i > 0 && i % 10 < 3 ? keys.back() : (i * 37) % 151);
        // Odd items get a capital letter, so many duplicates differ in case: item 3 is
        // "Name111.jpg", item 154 "name111.jpg".
        const std::string name = (i % 2 ? "Name" : "name") + std::to_string(keys.back()) + ".jpg";
        items.push_back({"old" + std::to_string(i), name, "/f" + std::to_string((i / 40) % 3)});
    }
    // The expectation compares the numeric keys, not the names, so it does not depend on the case
    // handling under test.
    std::vector<Problem> expected(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = 0; j < items.size(); ++j)
            if (i != j && keys[i] == keys[j] && items[i].folder == items[j].folder)
                expected[i] = NameProblem::duplicate;
    EXPECT_EQ(problemsOf(items), expected);
}

TEST(NameChecks, EmptyListGivesNoProblems) {
    EXPECT_TRUE(RenameEngine::problems({}, {}, {}).empty());
}

TEST(NameChecks, ShortListsFromAFaultyCallerDoNotCrash) {
    // Two new names meet one old name and no folders. The result still has one element per new
    // name, and the missing entries must not be read.
    EXPECT_EQ(RenameEngine::problems({"a"}, {"a", "b"}, {}), (std::vector<Problem>{std::nullopt, std::nullopt}));
}

TEST(NameChecks, NamesThatAreNotUtf8) {
    using enum NameProblem;
    // The byte FF never occurs in UTF-8.
    const std::string bad = "a\xFF";
    EXPECT_EQ(problemsOf({{bad, bad}}), std::vector<Problem>{std::nullopt});
    // The valid letters are still compared without case, while the bad byte has to match exactly.
    EXPECT_EQ(problemsOf({{bad, bad}, {"x", "A\xFF"}}), (std::vector<Problem>{duplicate, duplicate}));
    // Different bad bytes are different names, even though both would show as U+FFFD.
    EXPECT_EQ(problemsOf({{"1", "a\xFE"}, {"2", "a\xFF"}, {"3", "b", "/\xFF"}}),
              (std::vector<Problem>{std::nullopt, std::nullopt, std::nullopt}));
}

TEST(NameChecks, SameNameComparesCanonically) {
    EXPECT_TRUE(RenameEngine::sameName("Caf\xC3\xA9", "Cafe\xCC\x81"));
    EXPECT_TRUE(RenameEngine::sameName("", ""));
    // Unlike the search for duplicates, sameName respects case, so a change of case alone counts
    // as a new name.
    EXPECT_FALSE(RenameEngine::sameName("a", "A"));
    EXPECT_FALSE(RenameEngine::sameName("a\xFE", "a\xFF"));
    EXPECT_TRUE(RenameEngine::sameName("\xC3\x85", "\xE2\x84\xAB"));  // the Ångström sign is Å canonically
}

}  // namespace
