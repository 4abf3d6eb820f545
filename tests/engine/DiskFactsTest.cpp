/*
 * Checks what readDiskFacts and entryExists report about files, folders and links made in a fresh
 * TempDir for each test. The single-path tests settle what a result means: dates cut to
 * microseconds, links followed, nothing for a missing target. The last two tests use the overload
 * that takes many paths and hands each result to a callback by index; one compares it with the
 * single-path overload, the other aims at names that collide in the table built from a folder's
 * listing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "NameMill/DiskFacts.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace NameMill;
using namespace std::chrono_literals;

namespace {

// Sets the access and modification times alike, on a link itself rather than its target. A failed
// assertion leaves only this function, so the calling test runs on and fails at its own checks.
void setModified(const fs::path& path, std::int64_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Two names whose hashes agree in the half a listing's table keeps beside each place and in the
// bits that choose the first place in a table of up to 32 places: in such a table the lookup of
// one of them passes the other's place before it reaches its own.
std::pair<std::string, std::string> namesSharingAPlaceAndTag() {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
    // The key has 37 bits, 32 from the upper half of the hash and 5 from the bottom, which is
    // about 137 billion values. A million names form about 500 billion pairs, so a few matches are
    // to be expected. The search is made at run time because std::hash may differ between standard
    // libraries, which rules out fixed names.
    for (std::uint32_t i = 0; i < 1'000'000; ++i) {
        const std::uint64_t hash = std::hash<std::string_view>()("n" + std::to_string(i));
        keys.emplace_back((hash >> 32) << 5 | (hash & 0x1F), i);
    }
    // Sorting puts equal keys side by side, so comparing neighbours is enough.
    std::sort(keys.begin(), keys.end());
    const auto same =
        std::adjacent_find(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    // Two empty names mean that no pair was found; the caller has to check for this.
    if (same == keys.end()) return {};
    return {"n" + std::to_string(same->second), "n" + std::to_string(std::next(same)->second)};
}

}  // namespace

TEST(DiskFacts, FileAndFolder) {
    TempDir dir;
    const auto file = dir.file("a.txt", "A");
    setModified(file, 1'689'350'732, 123'456'789);
    const auto facts = readDiskFacts(file);
    ASSERT_TRUE(facts);
    EXPECT_FALSE(facts->isDirectory);
    // Nanoseconds are cut off, not rounded: 123,456,789 ns gives 123,456 µs, where rounding would
    // give 123,457.
    EXPECT_EQ(facts->modified, Date(1'689'350'732s + 123'456us));

    const auto folderFacts = readDiskFacts(dir.folder("sub"));
    ASSERT_TRUE(folderFacts);
    EXPECT_TRUE(folderFacts->isDirectory);
}

TEST(DiskFacts, DatesFarFrom1970) {
    TempDir dir;
    const auto file = dir.file("a.txt");
    int kept = 0;
    // 1601-01-01 (the zero time of NTFS), 2263 and 2445: beyond 64-bit nanoseconds either way.
    for (const std::int64_t seconds : {-11'644'473'600LL, 9'499'000'000LL, 15'000'000'000LL}) {
        setModified(file, seconds, 0);
        // The time is read back because a file system may store a different one than it was given,
        // and then there is nothing to compare with.
        struct stat info;
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        if (info.st_mtim.tv_sec != seconds) continue;  // ext4 keeps 1901 to 2446 only
        ++kept;
        const auto facts = readDiskFacts(file);
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->modified, Date(std::chrono::seconds(seconds)));
    }
    // Without this the test would pass even if no date had been compared.
    if (kept == 0) GTEST_SKIP() << "this file system keeps none of these dates";
}

TEST(DiskFacts, CreationDateWhereTheFileSystemKeepsIt) {
    TempDir dir;
    // The two seconds on either side allow for file times that come from a coarser clock than
    // now() and can lag slightly behind it.
    const auto before = std::chrono::system_clock::now() - 2s;
    const auto file = dir.file("a.txt");
    struct statx info;
    ASSERT_EQ(::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &info), 0);
    const auto facts = readDiskFacts(file);
    ASSERT_TRUE(facts);
    // The mask tells whether the creation time was filled in. Where it was not, the facts must
    // leave it empty rather than give a made-up date.
    if (!(info.stx_mask & STATX_BTIME)) {
        EXPECT_FALSE(facts->created);
        GTEST_SKIP() << "this file system does not report creation dates";
    }
    ASSERT_TRUE(facts->created);
    EXPECT_GT(*facts->created, before);
    EXPECT_LT(*facts->created, std::chrono::system_clock::now() + 2s);
}

TEST(DiskFacts, FollowsSymlinks) {
    TempDir dir;
    const auto folder = dir.folder("real");
    fs::create_directory_symlink(folder, dir.path() / "link");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    const auto facts = readDiskFacts(dir.path() / "link");
    ASSERT_TRUE(facts);
    EXPECT_TRUE(facts->isDirectory);
    // A link whose target is gone gives the same answer as a path that was never there.
    EXPECT_FALSE(readDiskFacts(dir.path() / "dangling"));
    EXPECT_FALSE(readDiskFacts(dir.path() / "missing"));
}

TEST(EntryExists, FollowsSymlinks) {
    TempDir dir;
    const auto file = dir.file("a");
    fs::create_symlink(file, dir.path() / "toA");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    EXPECT_TRUE(entryExists(file));
    EXPECT_TRUE(entryExists(dir.path() / "toA"));
    EXPECT_FALSE(entryExists(dir.path() / "dangling"));
    EXPECT_FALSE(entryExists(dir.path() / "missing"));
}

// Enough entries in one folder that their facts come from its listing.
TEST(DiskFacts, ManyPathsAgreeWithOneByOne) {
    TempDir dir;
    const auto file = dir.file("a.txt", "A");
    setModified(file, 1'689'350'732, 0);
    dir.folder("sub");
    fs::create_directory_symlink(dir.path() / "sub", dir.path() / "toSub");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    std::vector<std::string> paths;
    // The links must be followed even when the entry is found through the listing, and the last
    // path reaches a.txt by way of another folder. The first place belongs to a.txt, which the
    // check at the end relies on.
    for (const char* name : {"a.txt", "sub", "toSub", "dangling", "missing", "sub/../a.txt"})
        paths.push_back((dir.path() / name).native());
    paths.push_back((dir.path() / "missingFolder" / "x").native());
    // More names than are looked up ahead, names that begin others, and the longest a name can be.
    for (int i = 1; i <= 40; ++i) paths.push_back(dir.file("f" + std::to_string(i)).native());
    for (const std::size_t size : {254, 255}) paths.push_back(dir.file(std::string(size, 'n')).native());
    // This file does not exist, but its name begins both long names above, so a lookup that
    // compares only the beginning would wrongly find it.
    paths.push_back((dir.path() / std::string(253, 'n')).native());

    // The views point into the strings of paths, so paths must not grow or change once this is
    // made.
    const auto readAll = [locations = std::vector<std::string_view>(paths.begin(), paths.end())](bool withDates) {
        std::vector<std::optional<DiskFacts>> facts(locations.size());
        std::vector<int> calls(locations.size());
        readDiskFacts(locations, withDates, [&](std::size_t i, const std::optional<DiskFacts>& read) {
            facts.at(i) = read;
            ++calls.at(i);
        });
        // Results may come in whatever order, but each index must be reported exactly once,
        // missing paths included.
        EXPECT_EQ(calls, std::vector<int>(locations.size(), 1));
        return facts;
    };
    const auto withDates = readAll(true);
    const auto withoutDates = readAll(false);
    ASSERT_EQ(withDates.size(), paths.size());
    ASSERT_EQ(withoutDates.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const auto one = readDiskFacts(paths[i]);
        EXPECT_EQ(withDates[i], one);
        // Asserted rather than expected, because the folder check below dereferences both results.
        ASSERT_EQ(withoutDates[i].has_value(), one.has_value());
        if (one) {
            EXPECT_EQ(withoutDates[i]->isDirectory, one->isDirectory);
        }
    }
    EXPECT_FALSE(withoutDates[0]->modified);  // not asked for, not read
}

TEST(DiskFacts, ListedNamesThatShareATablePlaceAreToldApart) {
    const auto [file, folder] = namesSharingAPlaceAndTag();
    // An empty name means the search found no pair, and the test would have nothing to show.
    ASSERT_FALSE(file.empty());
    TempDir dir;
    // Enough names to look up that the folder is listed; twelve entries with "." and "..": a table
    // of 32 places.
    std::vector<std::string> paths = {dir.file(file).native(), dir.folder(folder).native()};
    for (int i = 0; i < 8; ++i) paths.push_back(dir.file("f" + std::to_string(i)).native());
    std::vector<std::optional<DiskFacts>> facts(paths.size());
    readDiskFacts(std::vector<std::string_view>(paths.begin(), paths.end()), false,
                  [&](std::size_t i, const std::optional<DiskFacts>& read) { facts.at(i) = read; });
    ASSERT_TRUE(facts[0] && facts[1]);
    // One name is a file and the other a folder, so taking one entry for the other shows up as a
    // wrong isDirectory.
    EXPECT_FALSE(facts[0]->isDirectory);
    EXPECT_TRUE(facts[1]->isDirectory);
}
