/*
 * Checks that filled() puts the n-th value wherever %n stands, in a single scan of the text, and
 * leaves a marker without a value as it is.
 */
#include <gtest/gtest.h>

#include "shared/Placeholders.h"

TEST(Placeholders, FillInOrderInOnePass) {
    EXPECT_EQ(filled("%1 of %2", {"3", "5"}), "3 of 5");
    EXPECT_EQ(filled("%2 before %1", {"a", "b"}), "b before a");
    EXPECT_EQ(filled("%1 and %1", {"x"}), "x and x");
    EXPECT_EQ(filled("“%1” in %2", {"50%2", "/p"}), "“50%2” in /p") << "a value is not filled again";
}

TEST(Placeholders, LeaveWhatHasNoValue) {
    EXPECT_EQ(filled("%1 %2", {"a"}), "a %2");
    EXPECT_EQ(filled("100% %0 %", {"a"}), "100% %0 %");
}
