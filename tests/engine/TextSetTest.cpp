/*
 * Checks a set of texts in which insert() tells by its result whether the text was new and
 * contains() looks it up by content. The tests take it through repeated and empty texts, growth
 * far past the size given to the constructor, and two texts with the same kept hash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NameMill/TextSet.h"

using namespace NameMill;

TEST(TextSet, EqualTextsAreOneWhereverTheyLie) {
    // The length 4 keeps the zero byte and the b after it; without it the string would end at the
    // zero byte and equal the last entry, /a.
    const std::vector<std::string> texts{"/a/b", "/a/b", "/a/c", "", "", std::string("/a\0b", 4), "/a"};
    const std::vector<bool> inserted{true, false, true, true, false, true, true};
    TextSet set(1);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(set.insert(texts[i]), inserted[i]) << i;
    for (const auto& text : texts) EXPECT_TRUE(set.contains(std::string(text))) << text;
    for (const std::string& text :
         {std::string("/a/"), std::string("/a/b/"), std::string("/a\0c", 4), std::string("/"), std::string("a/b")})
        EXPECT_FALSE(set.contains(text)) << text;
}

TEST(TextSet, KeepsEveryTextWhenItGrowsPastWhatWasExpected) {
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i) texts.push_back("/photos/IMG_" + std::to_string(i) + ".jpg");
    TextSet set(10);
    for (const auto& text : texts) EXPECT_TRUE(set.insert(text));
    for (const auto& text : texts) EXPECT_FALSE(set.insert(text));
    for (int i = 5000; i < 5100; ++i) EXPECT_FALSE(set.contains("/photos/IMG_" + std::to_string(i) + ".jpg"));
}

// The table keeps only part of each hash: texts it cannot tell apart by that part are still two.
TEST(TextSet, TextsWhoseKeptHashIsEqualStayApart) {
    // The pair depends on the hash function and on the part that is kept. After a change to
    // either, the test could pass without any collision, so a new pair would be needed.
    const std::string first = "/photos/IMG_410718.jpg";
    const std::string second = "/photos/IMG_647020.jpg";
    TextSet set(2);
    EXPECT_TRUE(set.insert(first));
    EXPECT_FALSE(set.contains(second));
    EXPECT_TRUE(set.insert(second));
    EXPECT_FALSE(set.insert(std::string(second)));
    EXPECT_TRUE(set.contains(std::string(first)));
}
