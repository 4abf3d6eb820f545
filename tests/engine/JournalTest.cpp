/*
 * Checks the journal of a renaming, first as text and then on disk. One shared sample of three
 * moves is encoded, decoded, written to a file and held by an InFlightJournal, and what comes back
 * is compared with the sample. The tests that write files work in a TempDir of their own, and
 * several compare a snapshot of a folder to show that nothing was left behind or moved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "NameMill/InFlightJournal.h"
#include "NameMill/Journal.h"
#include "NameMill/Recovery.h"
#include "NameMill/Renamer.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The first move ends where the second begins and both carry identity 7/11, so they are one entry
// passing through a temporary name. Three moves therefore count as two entries. The quotes in the
// second target need escaping in the text form, and the third move changes nothing but case.
const Journal sample{JournalAction::undo,
                     JournalState::done,
                     {{"/photos/a.jpg", "/photos/tamsel-0123abcd-a.jpg", FileIdentity{7, 11}},
                      {"/photos/tamsel-0123abcd-a.jpg", "/photos/b \"1\".jpg", FileIdentity{7, 11}},
                      {"/photos/album", "/photos/Album", FileIdentity{7, 12}}}};

// lstat looks at a link itself, not at its target. The mask drops the file type and keeps the
// permission and special bits. If lstat fails, the zeroed struct gives 0, which matches neither
// mode expected below.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

}  // namespace

TEST(JournalCoding, RoundTripsOneMovePerLine) {
    const auto text = encodeJournal(sample);
    // Three moves give four line ends, one for each move and one more.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    // Compared byte for byte, so the order of the keys and the absence of spaces are fixed too,
    // not just the values.
    EXPECT_TRUE(text.starts_with(R"({"journal":"tamsel","version":1,"action":"undo","state":"done","moves":[)"))
        << text;
    const auto decoded = decodeJournal(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, sample);
    // Checked separately, so that the identity has to survive whatever the comparison of whole
    // journals takes into account.
    EXPECT_EQ(decoded->moves[2].identity, (FileIdentity{7, 12}));
    EXPECT_EQ(decodeJournal(encodeJournal({})), Journal{});
}

TEST(JournalCoding, CountsEntriesAndFolders) {
    // Identities 7/11 and 7/12 make two entries, although there are three moves.
    EXPECT_EQ(entryCount(sample), 2U);
    EXPECT_THAT(foldersOf(sample), ElementsAre(fs::path("/photos")));
}

TEST(JournalCoding, RefusesWhatNoRenamingWrites) {
    // Left open on purpose: each text built on it has to add a move and the closing brackets
    // itself.
    const std::string head = R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[)";
    for (const std::string& text : {
             std::string("[]"), std::string(R"([{"from":"/a/x","to":"/a/y","device":1,"inode":2}])"),
             std::string(R"({"journal":"tamsel","version":2,"action":"rename","state":"done","moves":[]})"),
             std::string(R"({"journal":"tamsel","version":1,"action":"move","state":"done","moves":[]})"),
             std::string(R"({"journal":"tamsel","version":1,"action":"rename","state":"half","moves":[]})"),
             std::string(R"({"journal":"other","version":1,"action":"rename","state":"done","moves":[]})"),
             head + R"({"from":"/a/x","to":"/a/y"}]})",             // no identity
             head + R"({"from":"/a/x","to":"/a/y","device":1}]})",  // half an identity
             head + R"({"from":"/private/secret.key","to":"/public/leaked.key","device":1,"inode":2}]})",
             head + R"({"from":"/a/x","to":"/a/sub/../y/z","device":1,"inode":2}]})",  // leaves its folder
             head + R"({"from":"/a/x","to":"/a/x/","device":1,"inode":2}]})",          // no move at all
             head + R"({"from":"/","to":"/x","device":1,"inode":2}]})",
             head + R"({"from":"a/x","to":"a/y","device":1,"inode":2}]})",   // relative
             head + R"({"from":"/a/x","to":"/a/y","device":1,"inode":2}])",  // cut short
         })
        EXPECT_FALSE(decodeJournal(text)) << text;
}

TEST(JournalFile, ReplacesTheFileAndLeavesNothingElse) {
    TempDir dir;
    // The old content makes the write replace a file instead of creating one.
    const auto file = dir.file("j.json", "old");
    writeJournalFile(file, sample);
    EXPECT_EQ(decodeJournal(readText(file)), sample);
    // A temporary file left beside the journal would show up as a second key.
    EXPECT_THAT(snapshot(dir.path()), ElementsAre(testing::Key("j.json")));
    EXPECT_THROW(writeJournalFile(dir.path() / "missing" / "j.json", sample), std::system_error);
}

TEST(StateFolder, FollowsXdgStateHome) {
    const char* saved = std::getenv("XDG_STATE_HOME");
    // Copied before the first setenv, which may invalidate the text that getenv pointed to.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", "/var/tmp/state", 1);
    EXPECT_EQ(defaultStateFolder(), fs::path("/var/tmp/state/tamsel"));
    ::setenv("XDG_STATE_HOME", "relative/state", 1);  // only absolute paths count
    EXPECT_EQ(defaultStateFolder(), fs::path(std::getenv("HOME")) / ".local/state/tamsel");
    // From here the pointer only tells whether the variable was set; the text comes from the copy.
    // A variable that was unset is removed again, not left empty. Failed EXPECTs above do not
    // return, so this still runs.
    if (saved)
        ::setenv("XDG_STATE_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

TEST(InFlight, IsPrivateHeldWhileItRunsAndGoneWhenItEnds) {
    TempDir dir;
    // Neither of the two folders exists yet, so the journal has to create both.
    const auto state = dir.path() / "new" / "tamsel";
    std::optional<InFlightJournal> journal;
    journal.emplace(state, JournalAction::rename, sample.moves);
    EXPECT_EQ(modeOf(state), 0700U);
    EXPECT_EQ(modeOf(journal->file()), 0600U);
    EXPECT_EQ(journal->file().extension(), ".journal");
    const auto written = decodeJournal(readText(journal->file()));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->state, JournalState::inProgress);
    EXPECT_EQ(written->moves, sample.moves);
    // On disk the state is inProgress, just as after a crash, so the search has to recognise a
    // live journal by something other than its state.
    EXPECT_THAT(findInterrupted(state), IsEmpty()) << "a running renaming is not interrupted";
    EXPECT_THAT(recoverAll(state), IsEmpty()) << "nor recovered";

    journal->end();
    // Holds only if the folder itself is still there, since is_empty throws for a missing path.
    EXPECT_TRUE(fs::is_empty(state));
}

// A finished renaming's journal is copied from its write-ahead journal: within the kernel on the
// same file system, through a buffer onto another one (a memory file system where there is one).
TEST(InFlight, CopiesItsMovesIntoAJournalOfAnotherState) {
    TempDir dir;
    std::vector<fs::path> folders{dir.folder("journals")};
    std::string otherVolume = "/dev/shm/tamsel-test-XXXXXX";
    struct stat here {};
    struct stat there {};
    // mkdtemp writes the generated name over the X's in the string. It fails where there is no
    // such folder, and then only the first folder is tested.
    const bool haveOtherVolume = ::mkdtemp(otherVolume.data()) != nullptr;
    if (haveOtherVolume && ::stat(dir.path().c_str(), &here) == 0 && ::stat(otherVolume.c_str(), &there) == 0 &&
        here.st_dev != there.st_dev)
        folders.emplace_back(otherVolume);
    InFlightJournal inFlight(dir.path() / "state", JournalAction::undo, sample.moves);
    for (const auto& folder : folders) {
        for (const auto state : {JournalState::done, JournalState::undone}) {
            const auto file = folder / "j.json";
            // The temporary stream is closed at the end of this statement, so the old content is
            // in the file before the copy replaces it.
            std::ofstream(file) << "old";
            inFlight.copyTo(file, state);
            EXPECT_EQ(decodeJournal(readText(file)), (Journal{JournalAction::undo, state, sample.moves})) << folder;
            EXPECT_THAT(snapshot(folder), ElementsAre(testing::Key("j.json"))) << folder;
        }
    }
    EXPECT_THROW(inFlight.copyTo(dir.path() / "missing" / "j.json", JournalState::done), std::system_error);
    // This folder lies outside the TempDir. The flag is tested, not the list, because the folder
    // may exist without having been added to it.
    if (haveOtherVolume) fs::remove_all(otherVolume);
}

TEST(InFlight, LeftWithoutAnEndIsFoundAsInterrupted) {
    TempDir dir;
    fs::path file;
    {
        // Leaving the scope without calling end() stands for a renaming that was cut off: the file
        // stays, and nobody holds it any more.
        InFlightJournal journal(dir.path(), JournalAction::rename, sample.moves);
        file = journal.file();
    }
    EXPECT_THAT(findInterrupted(dir.path()),
                ElementsAre(InterruptedRenaming{file, JournalAction::rename, 2, {"/photos"}, false}));
}

TEST(InFlight, AnUnwritableStateFolderStopsTheRenamingBeforeAnyMove) {
    TempDir dir;
    const auto a = dir.file("a", "A");
    const auto blocked = dir.file("state", "a file where the folder should be");
    const auto before = snapshot(dir.path());
    // The journal is created inside the callback, so its exception has to pass through perform to
    // the caller, with file "a" still under its old name.
    EXPECT_THROW(Renamer::perform({{a, "b"}}, Renamer::exclusiveMove, nullptr,
                                  [&](const auto& moves) { InFlightJournal(blocked, JournalAction::rename, moves); }),
                 std::system_error);
    EXPECT_EQ(snapshot(dir.path()), before);
}
