/*
 * Tables of cases run through compareVersions and isNewerVersion. EXPECT_EQ does not end the loop,
 * so one wrong row still lets the rest run, and the message names the row.
 */
#include "updater/VersionOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionOrder, ComparesDottedNumbersPartByPart) {
    const struct {
        const char* left;
        const char* right;
        // The sign of left against right: "1.10" beats "1.9" because 10 > 9 as numbers, and a
        // missing part counts as zero, so "1.2" equals "1.2.0".
        int expected;
    } cases[] = {
        {"1.0.0", "1.0.0", 0}, {"1.2", "1.2.0", 0}, {"1.10", "1.9", 1}, {"1.9", "1.10", -1},
        {"2", "1.99.99", 1},   {"1.0.1", "1.0", 1}, {"0.9", "1", -1},   {"–", "0", 0},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(compareVersions(testCase.left, testCase.right), testCase.expected)
            << testCase.left << " vs " << testCase.right;
}

TEST(VersionOrder, BuildDecidesOnlyBetweenEqualVersions) {
    const struct {
        const char* version;
        const char* build;
        // Held against 1.0.0 build 7: "1.0" build 10 wins because the versions are equal and 10 >
        // 7, while "0.9.9" loses whatever its build.
        bool expected;
    } cases[] = {
        {"1.0.1", "1", true},  {"1.0.0", "8", true},   {"1.0.0", "7", false}, {"1.0.0", "", false},
        {"1.0.0", "x", false}, {"0.9.9", "99", false}, {"1.0", "10", true},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(isNewerVersion(testCase.version, testCase.build, "1.0.0", "7"), testCase.expected)
            << testCase.version << " build " << testCase.build;
}

}  // namespace
