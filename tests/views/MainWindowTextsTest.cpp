/*
 * Checks the English count texts and titles as plain functions, with no window. The status line
 * runs through a table of cases, the other texts through direct comparisons at the counts where
 * the wording changes.
 */
#include <gtest/gtest.h>

#include "shared/CountTexts.h"
#include "views/main/MainWindowTexts.h"

namespace {

// `name` becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits or underscores.
struct StatusCase {
    const char* name;
    std::size_t items;
    std::size_t changed;
    std::size_t problems;
    const char* status;
};

// The rows cover the changes in wording: 0 items, 1 against several, and "it" against "them" for
// problems. The last row also fixes that 12000 stays ungrouped here, unlike in the progress texts.
const StatusCase statusCases[] = {
    {"emptyList", 0, 0, 0, "No items in the list"},
    {"oneUnchanged", 1, 0, 0, "1 item · none will be renamed"},
    {"twoOfThree", 3, 2, 0, "3 items · 2 will be renamed"},
    {"oneChanged", 2, 1, 0, "2 items · 1 will be renamed"},
    {"oneProblem", 5, 5, 1, "5 items · 5 will be renamed · 1 problem – fix it before renaming"},
    {"manyProblems", 12000, 0, 2, "12000 items · none will be renamed · 2 problems – fix them before renaming"},
};

class StatusText : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusText, ReadsAsTheCountsSay) {
    const auto& c = GetParam();
    EXPECT_EQ(CountTexts::status(c.items, c.changed, c.problems), c.status);
}

INSTANTIATE_TEST_SUITE_P(Counts, StatusText, ::testing::ValuesIn(statusCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(MainWindowTexts, RenameButtonNamesTheCount) {
    EXPECT_EQ(MainWindowTexts::renameButton(0), "Rename");
    EXPECT_EQ(MainWindowTexts::renameButton(1), "Rename 1");
    EXPECT_EQ(MainWindowTexts::renameButton(10000), "Rename 10000");
}

TEST(MainWindowTexts, FolderQuestionTitleNamesOneFolderOrCountsSeveral) {
    EXPECT_EQ(MainWindowTexts::folderQuestionTitle({"/home/a/Photos"}), "Add folder “Photos”");
    // std::filesystem gives an empty filename for a path ending in a slash, so the title cannot
    // rest on filename() of the path as it stands.
    EXPECT_EQ(MainWindowTexts::folderQuestionTitle({"/home/a/Photos/"}), "Add folder “Photos”");
    EXPECT_EQ(MainWindowTexts::folderQuestionTitle({"/home/a/Photos", "/home/b"}), "Add 2 folders");
}

TEST(CountTexts, RenamedCount) {
    EXPECT_EQ(CountTexts::renamedCount(1), "1 item renamed");
    EXPECT_EQ(CountTexts::renamedCount(3), "3 items renamed");
}

TEST(CountTexts, ProgressGroupsThousands) {
    // 999 is the largest number without a separator; 1200 becomes 1,200.
    EXPECT_EQ(CountTexts::progress(WorkKind::renaming, 0, 999), "Renaming: 0 of 999");
    EXPECT_EQ(CountTexts::progress(WorkKind::undoing, 1200, 5000), "Undoing: 1,200 of 5,000");
    EXPECT_EQ(CountTexts::progress(WorkKind::recovering, 3, 4), "Restoring names: 3 of 4");
    EXPECT_EQ(CountTexts::progress(WorkKind::adding, 100000, 1000000), "Adding files: 100,000 of 1,000,000");
    // A total of 0 means the amount is not known to the text, so no "0 of 0" appears.
    EXPECT_EQ(CountTexts::progress(WorkKind::adding, 0, 0), "Listing folders …");
    EXPECT_EQ(CountTexts::captureDateProgress(1200, 5000), "Reading capture dates: 1,200 of 5,000");
}
