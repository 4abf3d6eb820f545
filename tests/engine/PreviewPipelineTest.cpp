/*
 * Feeds entries through computePreview, which yields the new names, the positions that change and
 * a problem per entry, and then through renamingList, which turns the changed ones into
 * operations. Tests that ask for the disk check work on real files in a temporary folder; the
 * others use paths that need not exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NameMill/PreviewPipeline.h"
#include "NameMill/RenameStep.h"
#include "StepBuilders.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;

namespace {

// Leaves the three remaining fields empty, as these tests use replacing and counting alone.
PreviewEntry entry(const fs::path& url, bool isDirectory = false) {
    return {url.native(), isDirectory, {}, {}, {}};
}

}  // namespace

// Entry 1 meets a file outside the list. Entries 3 and 4 both end as new-dup.txt in folder a; 3 is
// marked as a duplicate and not as existing, although the name is on disk as well.
TEST(PreviewPipeline, NamesChecksAndTakenTargets) {
    TempDir dir;
    dir.file("new-taken.txt");
    const std::vector<PreviewEntry> entries{entry(dir.file("old-free.txt")),  entry(dir.file("old-taken.txt")),
                                            entry(dir.file("unchanged.txt")), entry(dir.file("a/old-dup.txt")),
                                            entry(dir.file("a/new-dup.txt")), entry(dir.folder("old-dir.d"), true)};
    const auto preview = computePreview(entries, {replaceStep("old", "new")}, true);
    EXPECT_THAT(preview.newNames, ElementsAre("new-free.txt", "new-taken.txt", "unchanged.txt", "new-dup.txt",
                                              "new-dup.txt", "new-dir.d"));
    EXPECT_THAT(preview.changed, ElementsAre(0U, 1U, 3U, 5U));
    EXPECT_EQ(preview.problems[0], std::nullopt);
    EXPECT_EQ(preview.problems[1], NameProblem::exists);
    EXPECT_EQ(preview.problems[2], std::nullopt) << "unchanged items are never taken";
    EXPECT_EQ(preview.problems[3], NameProblem::duplicate) << "a problem of the checks stays";
    EXPECT_EQ(preview.problems[5], std::nullopt);

    // Problems do not filter this list: entries 1 and 3 are among the four operations, so a caller
    // has to look at the problems itself.
    const auto operations = renamingList(entries, preview);
    ASSERT_EQ(operations.size(), 4U);
    EXPECT_EQ(operations[0], (RenameOperation{dir.path() / "old-free.txt", "new-free.txt"}));
    EXPECT_EQ(operations[3], (RenameOperation{dir.path() / "old-dir.d", "new-dir.d"}));
}

// Counting from 2 gives each file the current name of the next one, which moves away too.
TEST(PreviewPipeline, ItemsOfTheListHoldingEachOthersTargetsAreNotTaken) {
    TempDir dir;
    const std::vector<PreviewEntry> entries{entry(dir.file("1.txt")), entry(dir.file("2.txt")),
                                            entry(dir.file("3.txt"))};
    RenameStep number(StepType::number);
    number.place = Place::replaceName;
    number.start = 2;
    number.digits = 1;
    const auto preview = computePreview(entries, {number}, true);
    EXPECT_THAT(preview.newNames, ElementsAre("2.txt", "3.txt", "4.txt"));
    EXPECT_THAT(preview.problems, ElementsAre(std::nullopt, std::nullopt, std::nullopt));
}

// The file name is stored decomposed. Should the new name use the composed é, that alone is no
// change. The x in the extension is not replaced either.
TEST(PreviewPipeline, DifferentCompositionIsUnchanged) {
    TempDir dir;
    const std::vector<PreviewEntry> entries{entry(dir.file("cafe\xCC\x81.txt"))};
    const auto preview = computePreview(entries, {replaceStep("x", "y")}, true);
    EXPECT_THAT(preview.changed, ::testing::IsEmpty());
    EXPECT_THAT(renamingList(entries, preview), ::testing::IsEmpty());
}

TEST(PreviewPipeline, WithoutDiskCheckNothingIsRead) {
    const std::vector<PreviewEntry> entries{entry("/no/such/folder/old.txt"), entry("/no/such/folder/new.txt")};
    const auto preview = computePreview(entries, {replaceStep("old", "other")}, false);
    EXPECT_THAT(preview.newNames, ElementsAre("other.txt", "new.txt"));
    EXPECT_THAT(preview.problems, ElementsAre(std::nullopt, std::nullopt));
}

// A trailing slash does not count as an empty name, and the root is its own name.
TEST(PreviewPipeline, NameAndFolderOfALocation) {
    EXPECT_EQ(currentName("/a/b.txt"), "b.txt");
    EXPECT_EQ(folderPath("/a/b.txt"), "/a");
    EXPECT_EQ(currentName("/a/dir/"), "dir");
    EXPECT_EQ(folderPath("/a/dir/"), "/a");
    EXPECT_EQ(currentName("/top"), "top");
    EXPECT_EQ(folderPath("/top"), "/");
    EXPECT_EQ(currentName("/"), "/");
}

// For std::filesystem the parent of "/d/old/" is "/d/old", so keeping the slash would aim the new
// name inside the folder being renamed.
TEST(PreviewPipeline, RenamingListDropsTrailingSeparators) {
    const std::vector<PreviewEntry> entries{entry("/d/old/", true)};
    const auto preview = computePreview(entries, {replaceStep("old", "new")}, false);
    EXPECT_THAT(renamingList(entries, preview), ElementsAre(RenameOperation{"/d/old", "new"}));
}

// The flag is set before the call, so the outcome does not depend on timing. Both modes are tried
// because stopping must not depend on the disk check.
TEST(PreviewPipeline, AskedToStopItThrowsAndOtherwiseGoesOn) {
    TempDir dir;
    const std::vector<PreviewEntry> entries{entry(dir.file("old.txt"))};
    for (const bool checkDisk : {true, false}) {
        std::atomic<bool> stop{true};
        EXPECT_THROW(computePreview(entries, {replaceStep("old", "new")}, checkDisk, nullptr, &stop), PreviewStopped);
        stop = false;
        EXPECT_THAT(computePreview(entries, {replaceStep("old", "new")}, checkDisk, nullptr, &stop).newNames,
                    ElementsAre("new.txt"));
    }
}
