/*
 * Checks how folders are turned into a flat list of paths, and the natural order seen in the
 * results. The tests build small trees in a temporary folder, call expandFolders with a
 * FolderChoice and mostly compare paths relative to a root. They settle that dot names and entries
 * named in a .hidden file are left out, that linked folders are listed but not entered, and that a
 * folder which cannot be read does not harm the others.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FailingListing.h"
#include "NameMill/FolderExpansion.h"
#include "NameMill/NaturalOrder.h"
#include "NameMill/StandardPath.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string> relativeTo(const fs::path& root, const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const auto& path : paths) names.push_back(fs::path(path).lexically_relative(root).string());
    return names;
}

}  // namespace

TEST(NaturalOrder, DigitsByValueCaseIgnoredThenBytes) {
    const NaturalOrder order;
    std::vector<std::string> names{"file10", "File2", "file1", "file2", "b", "A", "\xC3\xA4pfel", "apfel"};
    std::sort(names.begin(), names.end(), std::ref(order));
    // ä sorts with a, so äpfel comes before b although its first byte is larger, and 2 comes
    // before 10 by value.
    EXPECT_THAT(names, ElementsAre("A", "apfel", "\xC3\xA4pfel", "b", "file1", "File2", "file2", "file10"));
    EXPECT_EQ(order.compare("x", "x"), 0);
    EXPECT_LT(order.compare("File2", "file2"), 0) << "ties broken by plain comparison";
}

TEST(NaturalOrder, KeysOrderAsCompareDoesShortAndLong) {
    const NaturalOrder order;
    // Long enough to expose a sort key that is cut at some length: the digits that decide come
    // after 300 equal characters.
    const std::string longName(300, 'x');
    std::vector<std::string> names{
        "file10",        "File2",        "file2",        "b", "A", "\xC3\xA4pfel", "apfel", longName + "2",
        longName + "10", longName + "1", "X" + longName, ""};
    auto byCompare = names;
    std::sort(byCompare.begin(), byCompare.end(), std::ref(order));
    std::vector<std::pair<std::string, std::string>> keyed;
    // The name is the second half of the pair, so it breaks a tie between equal keys, as compare
    // does with plain bytes.
    for (const auto& name : names) keyed.emplace_back(order.sortKey(name), name);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> byKey;
    for (const auto& [key, name] : keyed) byKey.push_back(name);
    EXPECT_EQ(byKey, byCompare);
}

TEST(FolderExpansion, FilesInFolder) {
    TempDir dir;
    const auto folder = dir.folder("photos");
    for (const char* name : {"file10.jpg", "file2.jpg", "File1.jpg", ".secret", "listed.txt", "sub/inner.jpg"})
        dir.file(std::string("photos/") + name);
    // listed.txt is left out because .hidden names it; the blank line and the name without a file
    // have no effect.
    dir.file("photos/.hidden", "listed.txt\n\nnot-there\n");
    // The link appears in the result as an entry of its own, while the real folder sub does not.
    fs::create_directory_symlink(dir.folder("elsewhere"), folder / "linked");
    EXPECT_THAT(relativeTo(folder, expandFolders({folder}, FolderChoice::filesInFolder)),
                ElementsAre("File1.jpg", "file2.jpg", "file10.jpg", "linked"));
}

TEST(FolderExpansion, FilesIncludingSubfolders) {
    TempDir dir;
    const auto folder = dir.folder("photos");
    for (const char* name :
         {"b.jpg", "a/z.jpg", "a/deeper/y.jpg", "c.jpg", ".git/config", "a/.cache/x", "skipped/inside.jpg"})
        dir.file(std::string("photos/") + name);
    // Hiding a folder hides what is inside it: skipped/inside.jpg must not appear.
    dir.file("photos/.hidden", "skipped\n");
    dir.file("elsewhere/outside.jpg");
    fs::create_directory_symlink(dir.path() / "elsewhere", folder / "linked");
    EXPECT_THAT(relativeTo(folder, expandFolders({folder}, FolderChoice::filesIncludingSubfolders)),
                ElementsAre("a/deeper/y.jpg", "a/z.jpg", "b.jpg", "c.jpg", "linked"));
}

// Items take listed paths as they are: from a standard folder, each must be a standard path.
TEST(FolderExpansion, PathsListedFromAStandardFolderAreStandard) {
    TempDir dir;
    for (const char* name : {"a.jpg", "sub/b.jpg", "sub/deeper/c.jpg"}) dir.file(std::string("photos/") + name);
    const fs::path folder = standardPath(dir.folder("photos").native());
    for (const auto choice : {FolderChoice::filesInFolder, FolderChoice::filesIncludingSubfolders}) {
        const auto locations = expandFolders({folder}, choice);
        // Guards against an empty result, with which the loop below would check nothing.
        EXPECT_FALSE(locations.empty());
        for (const auto& location : locations) EXPECT_EQ(location, standardPath(location));
    }
}

TEST(FolderExpansion, FolderAfterFolderAndUnreadableOnesContributeNothing) {
    TempDir dir;
    const auto second = dir.folder("second");
    const auto first = dir.folder("first");
    dir.file("second/2");
    dir.file("first/1");
    const auto file = dir.file("plain-file");
    // The order given is kept: second comes before first, though sorting the folders would swap
    // them.
    EXPECT_THAT(relativeTo(dir.path(), expandFolders({second, dir.path() / "missing", file, first},
                                                     FolderChoice::filesIncludingSubfolders)),
                ElementsAre("second/2", "first/1"));
}

TEST(FolderExpansion, FolderItself) {
    TempDir dir;
    const auto folder = dir.folder("photos");
    dir.file("photos/a.jpg");
    EXPECT_THAT(expandFolders({folder}, FolderChoice::folderItself), ElementsAre(folder));
    EXPECT_THAT(expandFolders({}, FolderChoice::filesInFolder), IsEmpty());
}

TEST(FolderExpansion, ListingThatFailsEndsOnlyThatFolder) {
    TempDir dir;
    const auto failing = dir.folder("failing");
    const auto other = dir.folder("other");
    for (const char* name : {"failing/a", "failing/b", "failing/c", "failing/sub/d", "other/e", "other/sub/f"})
        dir.file(name);
    // The listing of failing breaks off at once, so not even sub is discovered, while other is
    // read in full.
    EXPECT_THAT(relativeTo(dir.path(), expandFolders({failing, other}, FolderChoice::filesIncludingSubfolders,
                                                     failingListing(failing, 0))),
                ElementsAre("other/e", "other/sub/f"));
    const auto partly =
        relativeTo(dir.path(), expandFolders({failing}, FolderChoice::filesInFolder, failingListing(failing, 2)));
    // The order of a listing is up to the file system, and sub or a dot entry may be among the two
    // reads, so the count can be lower.
    EXPECT_LE(partly.size(), 2u) << "the listing ends at its third read";
    for (const auto& name : partly) EXPECT_THAT(name, ::testing::AnyOf("failing/a", "failing/b", "failing/c"));
}
