/*
 * Checks how Uuid makes, prints and parses ids. random() is tried with its own source of bytes and
 * with sources handed in that fail or give few bytes at a time; failing ones must still lead to
 * distinct version four ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NameMill/Uuid.h"

using NameMill::Uuid;

TEST(Uuid, RandomIdsAreDistinctVersionFourAndUpperCase) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = Uuid::random().toString();
        // The size is asserted first because the next lines index the text: 14 is the version
        // digit, and 19 is the variant digit, whose top bits 10 allow 8, 9, A or B.
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Uuid, ParsesEitherCaseAndRejectsOtherForms) {
    const auto upper = Uuid::parse("3F2A91C0-1B2C-4D5E-8F90-A1B2C3D4E5F6");
    const auto lower = Uuid::parse("3f2a91c0-1b2c-4d5e-8f90-a1b2c3d4e5f6");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(*upper, *lower);
    EXPECT_EQ(upper->toString(), "3F2A91C0-1B2C-4D5E-8F90-A1B2C3D4E5F6");
    for (const char* bad : {"", "3F2A91C0", "3F2A91C0-1B2C-4D5E-8F90-A1B2C3D4E5F",
                            "3F2A91C0-1B2C-4D5E-8F90-A1B2C3D4E5FG", "{3F2A91C0-1B2C-4D5E-8F90-A1B2C3D4E5F}"})
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
}

namespace {

bool isVersionFour(const std::string& text) {
    return text.size() == 36 && text[14] == '4' && std::string("89AB").find(text[19]) != std::string::npos &&
           text.find_first_of("abcdef") == std::string::npos;
}

}  // namespace

TEST(Uuid, FailingRandomSourceFallsBackToFreshVersionFourIds) {
    struct Case {
        const char* label;
        Uuid::RandomSource source;
    };
    // A source that returns 0 counts as failed just like one that returns -1, since asking it
    // again and again would not end.
    const Case cases[] = {
        {"refused", [](std::uint8_t*, std::size_t) { return -1L; }},
        {"nothing read", [](std::uint8_t*, std::size_t) { return 0L; }},
        {"fails part way",
         [read = std::size_t{0}](std::uint8_t* buffer, std::size_t length) mutable {
             // Hands out zeros, at most 100 bytes a call, and fails once 1000 are out. Ids made of
             // these zeros alone would be equal, and the count of distinct ids would show it.
             if (read >= 1000) return -1L;
             const std::size_t count = std::min<std::size_t>(length, 100);
             std::fill_n(buffer, count, std::uint8_t{0});
             read += count;
             return static_cast<long>(count);
         }},
    };
    for (const auto& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 100; ++i) {
            const std::string text = Uuid::random(c.source).toString();
            EXPECT_TRUE(isVersionFour(text)) << c.label << ": " << text;
            seen.insert(text);
        }
        EXPECT_EQ(seen.size(), 100u) << c.label;
    }
}

TEST(Uuid, ShortReadsFillTheIdWithTheSourcesBytes) {
    const Uuid id = Uuid::random([](std::uint8_t* buffer, std::size_t length) {
        const std::size_t count = std::min<std::size_t>(length, 7);
        std::fill_n(buffer, count, std::uint8_t{0xFF});
        return static_cast<long>(count);
    });
    // Seven bytes a call cannot fill the sixteen of an id, so the rest must be asked for again.
    // All bits from the source are set, yet the version digit becomes 4 and the variant byte FF
    // becomes BF.
    EXPECT_EQ(id.toString(), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
}
