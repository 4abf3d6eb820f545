/*
 * Runs the Renamer against real entries in a temporary folder and compares a snapshot of the tree
 * with the expected one. Renamer::perform takes pairs of source path and new name and returns one
 * record per move in the order the moves were made, so a parked entry shows up twice. Undo works
 * from those records. The lower layers are tested first: the move that refuses to overwrite, the
 * parking name and the file identity. The last tests cover the error texts and the JSON form in
 * which records are stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <regex>
#include <system_error>

#include "FailingMover.h"
#include "NameMill/FileIdentity.h"
#include "NameMill/RenameError.h"
#include "NameMill/RenameRecord.h"
#include "NameMill/Renamer.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Returns the errno value of a failed move, or 0 when the move went through. The category check
// matters because the number can only be compared with EEXIST or ENOENT if it belongs to the
// generic category.
int moveError(const fs::path& from, const fs::path& to) {
    try {
        Renamer::exclusiveMove(from, to);
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().category(), std::generic_category());
        return error.code().value();
    }
    return 0;
}

std::string nameOf(const fs::path& path) {
    return path.filename().string();
}

}  // namespace

TEST(ExclusiveMove, MovesFilesAndFolders) {
    TempDir dir;
    dir.file("a.txt", "A");
    dir.file("folder/inner.txt", "I");
    Renamer::exclusiveMove(dir.path() / "a.txt", dir.path() / "b.txt");
    Renamer::exclusiveMove(dir.path() / "folder", dir.path() / "renamed");
    EXPECT_EQ(snapshot(dir.path()),
              (TreeSnapshot{{"b.txt", "file:A"}, {"renamed", "folder"}, {"renamed/inner.txt", "file:I"}}));
}

// An occupied target gives EEXIST whether it is a file, a folder or a symlink. The dangling link
// is the hard case: a check that follows links would take the name for free. The final snapshot
// shows that the refused moves left both sides as they were.
TEST(ExclusiveMove, NeverReplacesAndReportsPosixErrors) {
    TempDir dir;
    dir.file("a.txt", "A");
    dir.file("b.txt", "B");
    dir.folder("folder");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    EXPECT_EQ(moveError(dir.path() / "a.txt", dir.path() / "b.txt"), EEXIST);
    EXPECT_EQ(moveError(dir.path() / "a.txt", dir.path() / "folder"), EEXIST);
    EXPECT_EQ(moveError(dir.path() / "a.txt", dir.path() / "dangling"), EEXIST);
    EXPECT_EQ(moveError(dir.path() / "missing", dir.path() / "c.txt"), ENOENT);
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"a.txt", "file:A"},
                                                  {"b.txt", "file:B"},
                                                  {"dangling", "link:" + (dir.path() / "nowhere").string()},
                                                  {"folder", "folder"}}));
}

TEST(ExclusiveMove, ErrorTextIsStrerror) {
    TempDir dir;
    dir.file("a.txt");
    dir.file("b.txt");
    try {
        Renamer::exclusiveMove(dir.path() / "a.txt", dir.path() / "b.txt");
        // Reached only if the move did not throw; without it the test would pass on a silent
        // overwrite.
        FAIL() << "moved onto an existing file";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().message(), "File exists");
    }
}

// The parked name is "tamsel-", eight hex digits, a dash and the original name. It stays in the
// same folder, so parking does not carry the entry elsewhere.
TEST(ParkingUrl, SitsBesideTheEntryUnderATemporaryName) {
    const fs::path parked = Renamer::parkingURL("/data/photos/holiday.jpg");
    EXPECT_EQ(parked.parent_path(), "/data/photos");
    EXPECT_TRUE(std::regex_match(nameOf(parked), std::regex("tamsel-[0-9A-F]{8}-holiday\\.jpg")));
    // The hex part differs between calls even for the same path, so two parked entries do not
    // collide.
    EXPECT_NE(Renamer::parkingURL("/data/a"), Renamer::parkingURL("/data/a"));
}

TEST(ParkingUrl, TooLongNameBecomesFullUuid) {
    // 255 - 16 = 239 bytes is the longest name that still fits behind the 16-byte prefix.
    const std::string fits(255 - 16, 'x');  // "tamsel-" + 8 + "-" + name = 255 bytes
    EXPECT_EQ(nameOf(Renamer::parkingURL("/d/" + fits)).size(), 255U);
    // One byte more would make 256, so the original name is dropped and a full UUID takes its
    // place.
    const fs::path parked = Renamer::parkingURL("/d/" + fits + "y");
    EXPECT_TRUE(std::regex_match(nameOf(parked),
                                 std::regex("tamsel-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << parked;
    EXPECT_EQ(parked.parent_path(), "/d");
}

// Identity belongs to the entry on disk and not to its path: a hard link shares it, a second file
// does not, and a missing path yields no identity.
TEST(Identifier, SameEntrySameIdentity) {
    TempDir dir;
    const auto a = dir.file("a.txt");
    const auto b = dir.file("b.txt");
    fs::create_hard_link(a, dir.path() / "link.txt");
    fs::create_symlink(a, dir.path() / "symlink");
    ASSERT_TRUE(Renamer::identifier(a));
    EXPECT_EQ(Renamer::identifier(a), Renamer::identifier(dir.path() / "link.txt"));
    EXPECT_NE(Renamer::identifier(a), Renamer::identifier(b));
    // The symlink itself, not what it points to.
    EXPECT_NE(Renamer::identifier(a), Renamer::identifier(dir.path() / "symlink"));
    EXPECT_FALSE(Renamer::identifier(dir.path() / "missing"));
}

// After the rename, the path b.txt holds what used to be a.txt. An identity remembered by path
// would still give that of the removed file.
TEST(Identifier, ReadFreshAfterAMove) {
    TempDir dir;
    const auto a = dir.file("a.txt");
    const auto b = dir.file("b.txt");
    const auto identityOfA = Renamer::identifier(a);
    fs::remove(b);
    fs::rename(a, b);
    EXPECT_EQ(Renamer::identifier(b), identityOfA);
    EXPECT_FALSE(Renamer::identifier(a));
}

// Files, a symlink and a folder, enough of them that identities come from the folder's listing.
TEST(Perform, RecordsTheIdentityOfEachEntryMoved) {
    TempDir dir;
    std::vector<RenameOperation> operations;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        operations.push_back({dir.file(name), "x-" + std::string(name)});
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "link");
    operations.push_back({dir.path() / "link", "x-link"});
    operations.push_back({dir.folder("sub"), "x-sub"});
    std::vector<FileIdentity> before;
    before.reserve(operations.size());
    // Read before the moves, because afterwards the sources no longer exist under their old paths.
    for (const auto& operation : operations) before.push_back(*Renamer::identifier(operation.source));

    const auto records = Renamer::perform(operations);
    ASSERT_EQ(records.size(), operations.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        SCOPED_TRACE(records[k].to);
        // None of the new names is taken, so nothing is parked and record k belongs to operation
        // k.
        EXPECT_EQ(records[k].identity, before[k]);
        EXPECT_EQ(Renamer::identifier(records[k].to), before[k]);
    }
}

TEST(Perform, UnchangedNamesMoveNothing) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    // The name on disk has é as one code point, while the requested name spells it as e plus a
    // combining accent. Both are the same text to Unicode, so this counts as unchanged even though
    // the bytes differ.
    const auto composed = dir.file("caf\xC3\xA9.txt", "C");
    FailingMover mover;
    const auto records = Renamer::perform({{a, "a.txt"}, {composed, "cafe\xCC\x81.txt"}}, mover);
    EXPECT_THAT(records, IsEmpty());
    // An empty result alone would not prove that no move was tried; the mover's call count does.
    EXPECT_EQ(mover.calls(), 0);
}

// Each target is held by the other entry, so neither can move directly. Both are parked first, a
// then b, and then leave their parking names in the same order, which makes four records for two
// operations.
TEST(Perform, SwapParksBothInListOrder) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto b = dir.file("b.txt", "B");
    const auto records = Renamer::perform({{a, "b.txt"}, {b, "a.txt"}});
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(records[0].from, a);
    EXPECT_EQ(records[1].from, b);
    EXPECT_EQ(records[2], (RenameRecord{records[0].to, b}));
    EXPECT_EQ(records[3], (RenameRecord{records[1].to, a}));
    EXPECT_TRUE(nameOf(records[0].to).starts_with("tamsel-"));
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"a.txt", "file:B"}, {"b.txt", "file:A"}}));
}

// Only a has to be parked, since its target b is still occupied. Then b moves straight to the free
// name c, and a goes from its parking name to b. The records are the same when the operations are
// listed the other way round.
TEST(Perform, ChainSucceedsInEitherOrder) {
    for (const bool reversed : {false, true}) {
        TempDir dir;
        const auto a = dir.file("a", "A");
        const auto b = dir.file("b", "B");
        std::vector<RenameOperation> operations{{a, "b"}, {b, "c"}};
        if (reversed) std::swap(operations[0], operations[1]);
        const auto records = Renamer::perform(operations);
        ASSERT_EQ(records.size(), 3U);
        EXPECT_EQ(records[0].from, a);  // parked
        EXPECT_EQ(records[1], (RenameRecord{b, dir.path() / "c"}));
        EXPECT_EQ(records[2], (RenameRecord{records[0].to, b}));
        EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"b", "file:A"}, {"c", "file:B"}}));
    }
}

// The folder is listed first but moved last. If it went first, the photo's source path would no
// longer exist. For the same reason the photo's record still names the folder by its old path.
TEST(Perform, ContentsOfAFolderBeforeTheFolder) {
    TempDir dir;
    const auto folder = dir.folder("album");
    const auto photo = dir.file("album/p.jpg", "P");
    const auto records = Renamer::perform({{folder, "Album 2023"}, {photo, "first.jpg"}});
    EXPECT_THAT(records, ElementsAre(RenameRecord{photo, folder / "first.jpg"},
                                     RenameRecord{folder, dir.path() / "Album 2023"}));
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"Album 2023", "folder"}, {"Album 2023/first.jpg", "file:P"}}));
}

// A single record means no detour through a parking name. This relies on the temporary folder
// lying on a case-sensitive volume, where "Photo.jpg" is simply a free name.
TEST(Perform, CaseOnlyChangeOnCaseSensitiveVolumeMovesOnce) {
    TempDir dir;
    const auto file = dir.file("photo.jpg", "P");
    EXPECT_THAT(Renamer::perform({{file, "Photo.jpg"}}), ElementsAre(RenameRecord{file, dir.path() / "Photo.jpg"}));
}

// The target belongs to a file that is not being renamed, so parking cannot free it. The error
// names the source in file and the occupied target in underlying, and unrestored is empty because
// nothing was left out of place.
TEST(Perform, TargetHeldByAnOutsideFile) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    dir.file("b.txt", "B");
    const auto before = snapshot(dir.path());
    try {
        Renamer::perform({{a, "b.txt"}});
        FAIL() << "renamed onto an existing file";
    } catch (const RenameError& error) {
        EXPECT_EQ(error.file, "a.txt");
        EXPECT_EQ(error.underlying, "„b.txt“ ist schon vorhanden / already exists");
        EXPECT_THAT(error.unrestored, IsEmpty());
        EXPECT_EQ(error.errorDescription(), "a.txt: „b.txt“ ist schon vorhanden / already exists");
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

// More folders than the renaming holds open at once: moves, rollback and undo all reach the
// folders they closed again.
TEST(Perform, ManyFoldersRenameRollBackAndUndo) {
    TempDir dir;
    std::vector<RenameOperation> operations;
    for (int i = 0; i < 300; ++i) operations.push_back({dir.file("f" + std::to_string(i) + "/a", "A"), "b"});
    const auto before = snapshot(dir.path());

    // Takes the target of the last operation while perform is running. The name was free when the
    // call began, so perform has to throw, and whatever it has already moved must go back.
    const auto intrude = [&](const PlannedMoves&) { dir.file("f299/b", "intruder"); };
    EXPECT_THROW(Renamer::perform(operations, Renamer::Mover(), nullptr, intrude), RenameError);
    // The intruder is not part of the original tree, so it has to go before the snapshots can
    // match.
    fs::remove(dir.path() / "f299/b");
    EXPECT_EQ(snapshot(dir.path()), before);

    const auto records = Renamer::perform(operations);
    EXPECT_EQ(records.size(), operations.size());
    EXPECT_EQ(snapshot(dir.path()).at("f123/b"), "file:A");
    // Undo gets the records just as perform returned them and has to restore all 300 folders.
    Renamer::undo(records);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// With the 16-byte prefix the 250-byte name would need 266 bytes, over the limit of 255. Swapping
// it with b forces the parking, and the name used is then 7 + 36 = 43 bytes long.
TEST(Perform, ParksLongNamesUnderAUuid) {
    TempDir dir;
    const std::string longName(250, 'n');
    const auto a = dir.file(longName, "A");
    const auto b = dir.file("b", "B");
    const auto records = Renamer::perform({{a, "b"}, {b, longName}});
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(nameOf(records[0].to).size(), std::string("tamsel-").size() + 36);
    EXPECT_EQ(snapshot(dir.path()), (TreeSnapshot{{"b", "file:A"}, {longName, "file:B"}}));
}

// The unusable name comes second, after a valid operation. A mover call count of zero shows that
// the whole list is checked before the first move, so there is nothing to roll back.
TEST(Perform, NameThatWouldLeaveTheFolderIsRefusedBeforeAnyMove) {
    TempDir dir;
    const auto a = dir.file("a.txt", "A");
    const auto b = dir.file("b.txt", "B");
    dir.folder("sub");
    const auto before = snapshot(dir.path());
    // Joined to the folder as a path, "sub/b.txt" would land in an existing subfolder, and the
    // absolute "/tmp/x" would replace the folder altogether.
    for (const std::string bad : {"sub/b.txt", "", "..", "/tmp/x"}) {
        FailingMover mover;
        EXPECT_THROW(Renamer::perform({{a, "c.txt"}, {b, bad}}, mover), RenameError) << bad;
        EXPECT_EQ(mover.calls(), 0);
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(RenameErrorText, ListsUnrestoredPathsAfterABlankLine) {
    const RenameError plain("a.txt", "Input/output error");
    EXPECT_EQ(plain.errorDescription(), "a.txt: Input/output error");
    EXPECT_STREQ(plain.what(), "a.txt: Input/output error");
    // The unrestored paths follow the message after an empty line, one per line; without any, as
    // above, the text ends with the message.
    const RenameError partial("a.txt", "Input/output error", {"/d/tamsel-0A1B2C3D-a.txt", "/d/x"});
    EXPECT_EQ(partial.errorDescription(), "a.txt: Input/output error\n\n/d/tamsel-0A1B2C3D-a.txt\n/d/x");
    // An UndoError keeps the records still to be undone in remaining, but its text does not list
    // them.
    const UndoError undo("b.txt", "ist schon vorhanden / already exists", {{"/d/b.txt", "/d/c.txt"}});
    EXPECT_EQ(undo.errorDescription(), "b.txt: ist schon vorhanden / already exists");
    EXPECT_EQ(undo.remaining.size(), 1U);
}

// A record without an identity is written with just the two paths, and the umlaut stays plain
// UTF-8 instead of becoming an escape.
TEST(RenameRecordCoding, RoundTripsWithFromAndTo) {
    const RenameRecord record{"/home/u/a b.txt", "/home/u/\xC3\xA4.txt"};
    const auto json = toJson(record);
    EXPECT_EQ(json.dump(), R"({"from":"/home/u/a b.txt","to":"/home/u/ä.txt"})");
    EXPECT_EQ(recordFromJson(json), record);
}

// JSON text must be UTF-8, so a path holding the byte FF is written as a percent-encoded file URL.
// Its literal % becomes %25, otherwise reading it back could take it for an escape. The choice is
// made for each path: the plain one stays as it is.
TEST(RenameRecordCoding, PathsThatAreNotUtf8SurviveAsFileUrls) {
    const RenameRecord record{"/home/u/\xFF%name", "/home/u/plain"};
    const auto json = toJson(record);
    EXPECT_EQ(json.dump(), R"({"from":"file:///home/u/%FF%25name","to":"/home/u/plain"})");
    EXPECT_EQ(recordFromJson(nlohmann::json::parse(json.dump())), record);
}

// Appending builds the text without a JSON value, so it must match the dumped value byte for byte,
// including quotes, backslashes, control characters, the arrow and the non-UTF-8 path.
TEST(RenameRecordCoding, AppendedTextIsTheJsonValueDumped) {
    // The second number is larger than 32 bits can hold.
    const FileIdentity identity{2049, 1234567890123ULL};
    const std::vector<RenameRecord> records{
        {"/a/b.txt", "/a/c.txt", identity},
        {"/a/b.txt", "/a/c.txt", std::nullopt},
        {"/a/quote\"back\\slash", "/a/tab\tnew\nline\x01\x1f\x7f", identity},
        {"/a/M\xc3\xbcnchen \xe2\x86\x92", "/a/not utf8 \xff\xfe", identity},
    };
    for (const auto& record : records) {
        // Starting with a bracket shows that the text is appended and what was there is kept.
        std::string text = "[";
        appendJson(text, record);
        EXPECT_EQ(text, "[" + toJson(record).dump()) << record.from << " " << record.to;
    }
}

// All of these parse as JSON, so the refusal comes from recordFromJson, which returns nothing
// instead of throwing. The inputs are a wrong container, a missing key, a number in place of a
// path, a relative path and broken percent escapes.
TEST(RenameRecordCoding, RejectsAnythingElse) {
    for (const char* text : {R"([])", R"({"from":"/a"})", R"({"from":"/a","to":3})", R"({"from":"a","to":"/b"})",
                             R"({"from":"file:///a%zz","to":"/b"})", R"({"from":"file://a%","to":"/b"})"}) {
        EXPECT_FALSE(recordFromJson(nlohmann::json::parse(text))) << text;
    }
}
