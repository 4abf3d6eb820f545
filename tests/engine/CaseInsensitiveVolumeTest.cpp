/*
 * Runs the rename engine on a FAT volume, where photo.jpg and PHOTO.JPG are one entry and the
 * kernel's exclusive rename is not supported. The fixture supplies the volume and skips the test
 * when it is unavailable. The tests then cover the fallback of exclusiveMove, the detection of
 * occupied names, changes of case alone with their undo, and the restoring of names after a failed
 * move.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <set>

#include "FailingMover.h"
#include "FatVolume.h"
#include "NameMill/RenameError.h"
#include "NameMill/Renamer.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CaseInsensitiveVolume : public ::testing::Test {
protected:
    void SetUp() override {
        if (!volume_.unavailable().empty()) GTEST_SKIP() << volume_.unavailable();
    }

    fs::path file(const std::string& name, const std::string& content) const { return volume_.file(name, content); }
    std::set<std::string> listed(const fs::path& folder) const { return volume_.listed(folder); }

    // Must stay declared before mount_, whose initializer calls it; members are built in this
    // order.
    FatVolume volume_;
    const fs::path& mount_ = volume_.root();
};

}  // namespace

TEST_F(CaseInsensitiveVolume, ExclusiveRenameFallsBackAndStillNeverReplaces) {
    const auto a = file("a.txt", "A");
    file("b.txt", "B");
    fs::create_directory(mount_ / "folder");
    // Proves that the volume really refuses RENAME_NOREPLACE, as otherwise the moves below would
    // not exercise the fallback.
    ASSERT_NE(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, (mount_ / "c.txt").c_str(), RENAME_NOREPLACE), 0);
    ASSERT_EQ(errno, EINVAL) << "this volume was expected to lack the exclusive rename";

    Renamer::exclusiveMove(a, mount_ / "c.txt");
    Renamer::exclusiveMove(mount_ / "folder", mount_ / "renamed");
    // B.TXT names the same entry as b.txt, so a check by exact spelling would miss it; renamed is
    // a folder.
    for (const char* taken : {"b.txt", "B.TXT", "renamed"}) {
        try {
            Renamer::exclusiveMove(mount_ / "c.txt", mount_ / taken);
            ADD_FAILURE() << "moved onto " << taken;
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), EEXIST) << taken;
        }
    }
    EXPECT_EQ(listed(mount_), (std::set<std::string>{"b.txt", "c.txt", "renamed"}));
    EXPECT_EQ(readText(mount_ / "b.txt"), "B");
    EXPECT_EQ(readText(mount_ / "c.txt"), "A");
}

TEST_F(CaseInsensitiveVolume, OccupiedKnowsTheItemUnderAnotherSpelling) {
    const auto photo = file("photo.jpg", "P");
    const auto notes = file("notes.txt", "N");
    file("other.txt", "O");
    ASSERT_EQ(Renamer::identifier(photo), Renamer::identifier(mount_ / "PHOTO.JPG"));
    // Just index 1 is occupied: Photo.jpg is found but is the very item being renamed, OTHER.txt
    // belongs to other.txt, and free.txt does not exist.
    EXPECT_THAT(Renamer::occupied({{photo, "Photo.jpg"}, {notes, "OTHER.txt"}, {notes, "free.txt"}}), ElementsAre(1U));
}

TEST_F(CaseInsensitiveVolume, CaseOnlyChangeIsParkedAndUndone) {
    const auto photo = file("photo.jpg", "P");
    const auto records = Renamer::perform({{photo, "Photo.jpg"}});
    // One change of case takes two moves: photo.jpg to a temporary tamsel- name, then from there
    // to Photo.jpg.
    ASSERT_EQ(records.size(), 2U);
    EXPECT_TRUE(fs::path(records[0].to).filename().string().starts_with("tamsel-"));
    EXPECT_EQ(records[1].to, mount_ / "Photo.jpg");
    EXPECT_EQ(listed(mount_), std::set<std::string>{"Photo.jpg"});
    EXPECT_EQ(readText(mount_ / "Photo.jpg"), "P");

    Renamer::undo(records);
    EXPECT_EQ(listed(mount_), std::set<std::string>{"photo.jpg"});
    EXPECT_EQ(readText(photo), "P");
}

TEST_F(CaseInsensitiveVolume, UndoAcceptsTheOldNameHeldByTheMovedEntry) {
    const auto moved = file("Photo.jpg", "P");
    std::vector<RenameRecord> attempted;
    // This mover notes the move and leaves the disk alone, so the test sees whether undo lets the
    // move through although photo.jpg appears to exist.
    const Renamer::Mover recording = [&](const fs::path& from, const fs::path& to) { attempted.push_back({from, to}); };
    Renamer::undo({{mount_ / "photo.jpg", moved}}, recording);
    EXPECT_THAT(attempted, ElementsAre(RenameRecord{moved, mount_ / "photo.jpg"}));
}

TEST_F(CaseInsensitiveVolume, FailureRestoresEveryName) {
    file("a.txt", "A");
    file("b.txt", "B");
    file("photo.jpg", "P");
    const std::vector<RenameOperation> operations{
        {mount_ / "a.txt", "b.txt"}, {mount_ / "b.txt", "a.txt"}, {mount_ / "photo.jpg", "PHOTO.JPG"}};
    // The swap of a and b plus the change of case must take at least six moves, since a run that
    // ends without an error is a failure here.
    for (int failAt = 1; failAt <= 6; ++failAt) {
        try {
            Renamer::perform(operations, FailingMover({failAt}));
            ADD_FAILURE() << "no error at move " << failAt;
        } catch (const RenameError& error) {
            EXPECT_THAT(error.unrestored, IsEmpty());
        }
        EXPECT_EQ(listed(mount_), (std::set<std::string>{"a.txt", "b.txt", "photo.jpg"})) << failAt;
        EXPECT_EQ(readText(mount_ / "a.txt"), "A");
    }
}
