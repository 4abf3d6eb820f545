/*
 * These tests check Renamer::occupied(), which gives back the positions in a list of renamings
 * whose new name is held by an entry that is not itself an item of the list. They build real files
 * in a temporary folder and compare the answer either with positions written out by hand or with
 * one entryExists() lookup per target. Most pass RenameOperation values. One passes sources and
 * new names side by side, together with the FolderListings that an earlier readDiskFacts() filled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

#include "NameMill/DiskFacts.h"
#include "NameMill/FolderListings.h"
#include "NameMill/Renamer.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Operation 0 aims at free.txt, which does not exist. Operation 1 aims at b.txt, which exists and
// is the source of no operation, so the answer is position 1 alone.
TEST(Occupied, TargetHeldByAnEntryOutsideTheList) {
    TempDir dir;
    dir.file("b.txt");
    EXPECT_THAT(Renamer::occupied({{dir.file("x.txt"), "free.txt"}, {dir.file("a.txt"), "b.txt"}}), ElementsAre(1U));
}

TEST(Occupied, TargetsHeldByItemsOfTheListAreFree) {
    TempDir dir;
    const auto a = dir.file("a");
    const auto b = dir.file("b");
    const auto c = dir.file("c");
    // Both targets exist on disk, but each is the source of the other operation and will have
    // moved away, so neither counts as taken.
    EXPECT_THAT(Renamer::occupied({{a, "b"}, {b, "a"}}), IsEmpty()) << "swap";
    EXPECT_THAT(Renamer::occupied({{a, "b"}, {b, "c"}, {c, "d"}}), IsEmpty()) << "chain";
    EXPECT_THAT(Renamer::occupied({{a, "a"}}), IsEmpty()) << "its own name";
}

TEST(Occupied, AHardLinkOfAnItemIsAnotherEntry) {
    TempDir dir;
    const auto a = dir.file("a");
    const auto b = dir.file("b");
    // The link shares its inode with a, so telling items apart by device and inode would take
    // "twin" for the item a and call the name free. Only the name can show that it is a separate
    // entry.
    fs::create_hard_link(a, dir.path() / "twin");
    // This needs a case-sensitive file system: elsewhere "A" already exists as "a" and making the
    // link throws.
    fs::create_hard_link(a, dir.path() / "A");
    // The exclusive move meets each of these as an existing name.
    EXPECT_THAT(Renamer::occupied({{a, "twin"}}), ElementsAre(0U)) << "of the item itself";
    // The item a is in the list, yet it leaves only its own name, not "twin", so operation 0 is
    // blocked. Operation 1 aims at "c", which does not exist.
    EXPECT_THAT(Renamer::occupied({{b, "twin"}, {a, "c"}}), ElementsAre(0U)) << "of another item";
    EXPECT_THAT(Renamer::occupied({{a, "A"}}), ElementsAre(0U)) << "under the other letter case";
}

TEST(Occupied, SymlinksAreFollowedForExistenceOnly) {
    TempDir dir;
    const auto a = dir.file("a");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    // This link resolves to a, which is an item of the list and would be excused under its own
    // name. The expected position 1 shows that the link's name is what counts.
    fs::create_symlink(a, dir.path() / "toA");
    // A dangling link passes as free; a link to an item is still another entry.
    EXPECT_THAT(Renamer::occupied({{a, "dangling"}, {a, "toA"}}), ElementsAre(1U));
}

TEST(Occupied, FoldersThatDoNotExist) {
    TempDir dir;
    std::vector<RenameOperation> operations;
    const auto file = dir.file("file.txt");
    // The operations alternate between two parents that cannot be listed: "missing" was not
    // created, and file.txt is a regular file used as a folder. Neither may raise an error or make
    // the target "x" look taken.
    for (int i = 0; i < 10; ++i) {
        operations.push_back({dir.path() / "missing" / std::to_string(i), "x"});
        operations.push_back({file / std::to_string(i), "x"});
    }
    EXPECT_THAT(Renamer::occupied(operations), IsEmpty());
}

// The listing must never hide an entry that a lookup finds: every variant below is tested against
// one stat() per target, in a small folder (listed) and among many other entries (tested one by one).
// Split literals end a hex escape (as in "\xFF" "name"); no comma is missing.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
TEST(Occupied, AgreesWithOneExistenceTestPerTarget) {
    // Several of these names differ from a target below only in letter case, Unicode form or a
    // trailing dot. A key that folds such differences matches both, while the file system may hold
    // just one, so a match by key alone is not enough to call a target taken.
    const std::vector<std::string> existing{"photo.jpg",
                                            "Notes.TXT",
                                            "caf\xC3\xA9",
                                            "e\xCC\x81t\xC3\xA9",
                                            "stra\xC3\x9F"
                                            "e",
                                            "\xE2\x84\xAA"
                                            "elvin",
                                            "trailing.",
                                            "bad\xFF"
                                            "name",
                                            "..."};
    // On a case-sensitive file system "Notes.TXT" is found and "notes.txt" is not. ".", ".." and
    // "sub/photo.jpg" are found too, although a plain comparison with the names of the folder's
    // files would miss them.
    const std::vector<std::string> targets{"photo.jpg",
                                           "PHOTO.JPG",
                                           "notes.txt",
                                           "Notes.TXT",
                                           "cafe\xCC\x81",
                                           "caf\xC3\xA9",
                                           "\xC3\xA9t\xC3\xA9",
                                           "STRASSE",
                                           "strasse",
                                           "kelvin",
                                           "trailing.",
                                           "trailing",
                                           "bad\xFF"
                                           "name",
                                           "BAD\xFF"
                                           "NAME",
                                           "...",
                                           "..",
                                           ".",
                                           "new.txt",
                                           "",
                                           "sub/photo.jpg"};
    for (const int extraEntries : {0, 3000}) {
        TempDir dir;
        for (const auto& name : existing) dir.file(name, "x");
        dir.file("sub/photo.jpg");
        for (int i = 0; i < extraEntries; ++i) dir.file("filler-" + std::to_string(i));
        // Every operation has this one source, and no target bears its name. No taken target is
        // therefore excused as an item of the list, and the expected answer is existence alone.
        const auto source = dir.file("the-item");
        std::vector<RenameOperation> operations;
        std::set<std::size_t> expected;
        for (const auto& target : targets) {
            // The size before the push is the position that the operation is about to get.
            if (entryExists(dir.path() / target)) expected.insert(operations.size());
            operations.push_back({source, target});
        }
        EXPECT_EQ(Renamer::occupied(operations), expected) << extraEntries << " other entries";
        // The count guards the comparison itself: were entryExists() to find too much or too
        // little, the two sides could still agree with each other.
        EXPECT_EQ(expected.size(), 10U) << "the cases above on a case-sensitive file system";
    }
}
// NOLINTEND(bugprone-suspicious-missing-comma)

// A long list keeps, of the listing that gave its items' facts, only the match keys: they tell the
// taken targets as a listing of their own would, and the names are listed again when asked for.
TEST(Occupied, MatchKeysKeptFromTheFactsListingTellTheTakenTargets) {
    TempDir dir;
    // "Other.TXT" is there for the new name "other.txt", which may share its match key but is a
    // different name on a case-sensitive file system.
    for (const char* name : {"taken.txt", "Other.TXT"}) dir.file(name);
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) items.push_back(dir.file("item" + std::to_string(i)).native());
    FolderListings listings;
    // The call is made for what it leaves in listings, so the callback drops the facts. It has to
    // come before keepOnlyKeys(), which would otherwise have no listing to reduce.
    readDiskFacts(
        std::vector<std::string_view>(items.begin(), items.end()), false,
        [](std::size_t, const std::optional<DiskFacts>&) {}, &listings);
    listings.keepOnlyKeys();

    // The views point into the strings of items, which must therefore stay unchanged until the
    // last use of sources.
    const std::vector<std::string_view> sources(items.begin(), items.end());
    // New names pair with sources by position, ten of each. "item0" at position 3 exists, but it
    // is the first item's own present name and so counts as free.
    const std::vector<std::string_view> newNames{"taken.txt", "free1", "other.txt", "item0", "free2",
                                                 "free3",     "free4", "free5",     "free6", "free7"};
    std::set<std::size_t> expected;
    for (std::size_t k = 0; k < newNames.size(); ++k)
        if (entryExists((dir.path() / newNames[k]).native()) && newNames[k] != "item0") expected.insert(k);
    // Only "taken.txt" at position 0 remains. Fixing the set here stops the test where "other.txt"
    // is found as well, as on a file system that ignores case.
    ASSERT_EQ(expected, std::set<std::size_t>{0});
    EXPECT_EQ(Renamer::occupied(sources, newNames, &listings), expected);
    EXPECT_NE(listings.names(dir.path().native(), items.size()), nullptr);
}

TEST(Occupied, ManyFoldersManyTargets) {
    TempDir dir;
    std::vector<RenameOperation> operations;
    std::set<std::size_t> expected;
    for (int folder = 0; folder < 5; ++folder) {
        for (int i = 0; i < 40; ++i) {
            const std::string prefix = "f" + std::to_string(folder) + "/";
            const auto source = dir.file(prefix + "item" + std::to_string(i));
            // In each folder i = 0, 7, 14, 21, 28 and 35 get a taken target, which makes 30 of the
            // 200 operations. Positions run on across folders, so the first one in f1 is 40.
            if (i % 7 == 0) {
                dir.file(prefix + "taken" + std::to_string(i));
                expected.insert(operations.size());
            }
            operations.push_back({source, (i % 7 == 0 ? "taken" : "free") + std::to_string(i)});
        }
    }
    EXPECT_EQ(Renamer::occupied(operations), expected);
}
