/*
 * Checks how a file name is split into stem and extension and joined again, and how UTF-8 is
 * validated and escaped. The two belong together: well-formed names are brought to composed
 * Unicode form when split, whereas names that are not UTF-8 pass through byte for byte. No disk is
 * touched; the names are literals and /f is just text.
 */
#include <gtest/gtest.h>

#include "NameMill/FileFacts.h"
#include "NameMill/Utf8.h"

using namespace NameMill;

namespace {

struct SplitCase {
    const char* name;
    bool isDirectory;
    const char* stem;
    const char* ext;
};

TEST(FileFacts, SplitsNameIntoStemAndExtension) {
    // The last dot splits, unless it is the first or the last character or the name belongs to a
    // folder. So ..txt gives the stem . and the extension txt, while .profile and notes. stay
    // whole.
    const SplitCase cases[] = {
        {"photo.JPG", false, "photo", "JPG"},
        {"archive.tar.gz", false, "archive.tar", "gz"},
        {".profile", false, ".profile", ""},
        {".hidden.txt", false, ".hidden", "txt"},
        {"notes.", false, "notes.", ""},
        {"README", false, "README", ""},
        {"Photos.2020", true, "Photos.2020", ""},
        {"..txt", false, ".", "txt"},
        {"", false, "", ""},
        {".", false, ".", ""},
        {"e\xCC\x81t\xC3\xA9.txt", false, "\xC3\xA9t\xC3\xA9", "txt"},     // decomposed é becomes composed
        {"Cafe\xCC\x81.A\xCC\x8APG", false, "Caf\xC3\xA9", "\xC3\x85PG"},  // the extension is composed too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto facts = FileFacts::fromFileName(c.name, c.isDirectory, "/f");
        EXPECT_EQ(facts.stem, c.stem);
        EXPECT_EQ(facts.ext, c.ext);
        EXPECT_EQ(facts.folder, "/f");
    }
}

TEST(FileFacts, KeepsNamesThatAreNotUtf8ByteForByte) {
    // Even the first name, with a clear dot before txt, stays whole in the stem, so fileName()
    // returns the same bytes.
    for (const std::string_view name : {"bad\xFF.txt", "\xC3(.jpg", "a\xED\xA0\x80"}) {
        const auto facts = FileFacts::fromFileName(name, false, "/f");
        EXPECT_EQ(facts.stem, name);
        EXPECT_EQ(facts.ext, "");
        EXPECT_EQ(facts.fileName(), name);
    }
}

TEST(FileFacts, FileNameJoinsStemAndExtension) {
    // The dot is added for a non-empty extension, also when the stem is empty.
    EXPECT_EQ((FileFacts{"", "txt", "/", {}, {}, {}}.fileName()), ".txt");
    EXPECT_EQ((FileFacts{"a", "", "/", {}, {}, {}}.fileName()), "a");
    EXPECT_EQ((FileFacts{"a.b", "c", "/", {}, {}, {}}.fileName()), "a.b.c");
}

TEST(FileFacts, StoresDatesAndFolderUnchanged) {
    const Date created = NameMill::Date(std::chrono::seconds(1'000'000));
    const Date captured = NameMill::Date(std::chrono::seconds(2'000'000));
    // The folder keeps its decomposed é, where a stem would have been composed.
    const auto facts = FileFacts::fromFileName("x.jpg", false, "/A/e\xCC\x81", created, std::nullopt, captured);
    EXPECT_EQ(facts.folder, "/A/e\xCC\x81");
    EXPECT_EQ(facts.created, created);
    EXPECT_EQ(facts.modified, std::nullopt);
    EXPECT_EQ(facts.captured, captured);
}

TEST(Utf8, RecognisesWellFormedText) {
    // The pairs hold std::string so that the last case can contain a NUL, which is valid UTF-8.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x91\x8D", true},  // ä € 👍
        {"\xFF", false},
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xF0\x9F\x91", false},      // cut short
        {std::string("a\0b", 3), true},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(isValidUtf8(text), valid) << escapedUtf8(text);
}

TEST(Utf8, EscapesOnlyTheBadBytes) {
    EXPECT_EQ(escapedUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(escapedUtf8("bad\xFF.txt"), "bad\\xFF.txt");
    // C3 announces a second byte that ( cannot be, so C3 alone is escaped and ( is kept.
    EXPECT_EQ(escapedUtf8("\xC3("), "\\xC3(");
    EXPECT_EQ(escapedUtf8("\xED\xA0\x80!"), "\\xED\\xA0\\x80!");
}

}  // namespace
