/*
 * Checks the journal reader, which takes JSON apart without building it as a value, against a
 * plain reference decoder that does build it. A table of texts runs through both, and they must
 * agree with each other and with the answer written in the table. Further tests cut a valid text
 * short at every length, read a large file through a descriptor, and tell blank, damaged and
 * unreadable files apart by their results: a given substitute, no value, or an exception.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "NameMill/FileDescriptor.h"
#include "NameMill/Journal.h"
#include "NameMill/StandardPath.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace NameMill;

namespace {

// The journal as the whole JSON value tells it, the reading every stored journal was written for:
// the reader, which never builds that value, must decide exactly like this.
std::optional<Journal> decodedAsWholeValue(std::string_view text) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so is
    // refused below.
    const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A missing member and one of another type both read as empty text, which matches none of the
    // names it is compared with.
    const auto text_of = [&](const char* key) {
        const auto member = document.find(key);
        return member != document.end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    if (!document.is_object() || text_of("journal") != "tamsel") return std::nullopt;
    const auto version = document.find("version");
    // 1.0 is refused because it is not stored as an integer. Reading 64 bits matters for
    // 4294967297: cut to 32 bits it would be 1 and pass.
    if (version == document.end() || !version->is_number_integer() || version->get<std::int64_t>() != 1)
        return std::nullopt;
    const auto moves = document.find("moves");
    if (moves == document.end() || !moves->is_array()) return std::nullopt;
    const std::map<std::string, JournalAction> actions{{"rename", JournalAction::rename},
                                                       {"undo", JournalAction::undo}};
    const std::map<std::string, JournalState> states{
        {"inProgress", JournalState::inProgress}, {"done", JournalState::done}, {"undone", JournalState::undone}};
    // Must come before the at() calls, which throw for an unknown key.
    if (!actions.contains(text_of("action")) || !states.contains(text_of("state"))) return std::nullopt;
    Journal journal{actions.at(text_of("action")), states.at(text_of("state")), {}};
    for (const auto& element : *moves) {
        auto move = recordFromJson(element);
        // One unusable move, or one without an identity, rejects the whole journal rather than
        // being left out.
        if (!move || !move->identity) return std::nullopt;
        // The standard forms serve the comparison below; the journal keeps the paths as
        // recordFromJson gave them.
        const fs::path from = lexicalStandardPath(move->from);
        const fs::path to = lexicalStandardPath(move->to);
        // A move must change the name within one folder: /p/a to /p/b passes, /p/a to /q/b does
        // not, nor does a move onto itself or one with the root at either end.
        if (from == to || from == "/" || to == "/" || from.parent_path() != to.parent_path()) return std::nullopt;
        journal.moves.push_back(std::move(*move));
    }
    return journal;
}

// Left open inside the moves list; journalOf adds the moves and closes list and object. cases
// calls journalOf while it is being initialized, so head and move have to be defined above it.
const std::string head = R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[)";
const std::string move = R"({"device":7,"from":"/p/a","inode":9,"to":"/p/b"})";

// Takes the moves as raw text, so that a case can pass broken JSON as well as good.
std::string journalOf(const std::string& moves) {
    return head + moves + "]}";
}

struct Case {
    const char* what;
    std::string text;
    // The answer is written by hand, which keeps the test from passing when reader and reference
    // share a mistake.
    bool isJournal;
};

// Where a member is given twice the last one counts, even if that turns a good value into a wrong
// one or the reverse, so a reader cannot settle its verdict at the first occurrence.
// 18446744073709551615 is the largest unsigned 64-bit value and passes; one more is refused, as
// are negative numbers, fractions and exponents. Members with unknown names are skipped whatever
// they hold, including names such as from or moves at a deeper level. The 5000 nested lists would
// trip a reader with a low limit on depth.
const Case cases[] = {
    {"one move", journalOf(move), true},
    {"no moves", journalOf(""), true},
    {"white space around and between",
     " \n\t{ \"moves\" : [ ] ,\"journal\":\"tamsel\",\"version\":1,"
     "\"action\":\"undo\",\"state\":\"undone\" }\r\n",
     true},
    {"a byte order mark first", "\xEF\xBB\xBF" + journalOf(move), true},
    {"white space before the byte order mark", " \xEF\xBB\xBF" + journalOf(move), false},
    {"escaped solidus, quote and backslash", journalOf(R"({"device":7,"from":"\/p\/a\"b\\c","inode":9,"to":"/p/b"})"),
     true},
    {"unicode escapes", journalOf(R"({"device":7,"from":"/p/\u00e4\ud83d\ude00","inode":9,"to":"/p/b"})"), true},
    {"a lone surrogate", journalOf(R"({"device":7,"from":"/p/\ud83d","inode":9,"to":"/p/b"})"), false},
    {"an unknown escape", journalOf(R"({"device":7,"from":"/p/\x41","inode":9,"to":"/p/b"})"), false},
    {"an escaped NUL", journalOf(R"({"device":7,"from":"/p/a\u0000","inode":9,"to":"/p/b"})"), false},
    {"a raw control character", journalOf("{\"device\":7,\"from\":\"/p/a\tb\",\"inode\":9,\"to\":\"/p/b\"}"), false},
    {"bytes that are not UTF-8", journalOf("{\"device\":7,\"from\":\"/p/\xFF\",\"inode\":9,\"to\":\"/p/b\"}"), false},
    {"a file URL for bytes that are not UTF-8",
     journalOf(R"({"device":7,"from":"file:///p/%FFa","inode":9,"to":"/p/b"})"), true},
    {"a broken file URL", journalOf(R"({"device":7,"from":"file:///p/%F","inode":9,"to":"/p/b"})"), false},
    {"the largest identity", journalOf(R"({"device":18446744073709551615,"from":"/p/a","inode":9,"to":"/p/b"})"), true},
    {"an identity past 64 bits", journalOf(R"({"device":18446744073709551616,"from":"/p/a","inode":9,"to":"/p/b"})"),
     false},
    {"a negative identity", journalOf(R"({"device":7,"from":"/p/a","inode":-9,"to":"/p/b"})"), false},
    {"a fraction", journalOf(R"({"device":7,"from":"/p/a","inode":9.0,"to":"/p/b"})"), false},
    {"an exponent", journalOf(R"({"device":7,"from":"/p/a","inode":9e0,"to":"/p/b"})"), false},
    {"an identity as text", journalOf(R"({"device":"7","from":"/p/a","inode":9,"to":"/p/b"})"), false},
    {"an identity as true", journalOf(R"({"device":true,"from":"/p/a","inode":9,"to":"/p/b"})"), false},
    {"a leading zero", journalOf(R"({"device":07,"from":"/p/a","inode":9,"to":"/p/b"})"), false},
    {"version as text", R"({"journal":"tamsel","version":"1","action":"rename","state":"done","moves":[]})", false},
    {"version as fraction", R"({"journal":"tamsel","version":1.0,"action":"rename","state":"done","moves":[]})", false},
    {"version 2 to the 32 plus 1",
     R"({"journal":"tamsel","version":4294967297,"action":"rename","state":"done","moves":[]})", false},
    {"version missing", R"({"journal":"tamsel","action":"rename","state":"done","moves":[]})", false},
    {"moves missing", R"({"journal":"tamsel","version":1,"action":"rename","state":"done"})", false},
    {"moves an object", R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":{}})", false},
    {"moves a text", R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":"[]"})", false},
    {"a move that is a list", journalOf(R"(["/p/a","/p/b"])"), false},
    {"a move that is a text", journalOf(R"("/p/a")"), false},
    {"a move that is null", journalOf("null"), false},
    {"a path that is an object", journalOf(R"({"device":7,"from":{"from":"/p/a"},"inode":9,"to":"/p/b"})"), false},
    {"a path that is a list", journalOf(R"({"device":7,"from":["/p/a"],"inode":9,"to":"/p/b"})"), false},
    {"the journal name null", R"({"journal":null,"version":1,"action":"rename","state":"done","moves":[]})", false},
    {"a list of journals", "[" + journalOf(move) + "]", false},
    {"a text", R"("tamsel")", false},
    {"a number", "1", false},
    {"nothing", "", false},
    {"white space only", " \n ", false},
    {"a second value after it", journalOf(move) + "{}", false},
    {"a comment", "/* */" + journalOf(move), false},
    {"a member given twice: the last counts",
     journalOf(R"({"device":7,"from":"a","from":"/p/a","inode":9,"to":"/p/b"})"), true},
    {"a member given twice, the last wrong",
     journalOf(R"({"device":7,"from":"/p/a","from":"a","inode":9,"to":"/p/b"})"), false},
    {"an identity given twice, the last wrong",
     journalOf(R"({"device":7,"from":"/p/a","inode":9,"to":"/p/b","inode":[9]})"), false},
    {"moves given twice: a wrong list replaced",
     R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[1,{"from":"x"}],"moves":[)" + move +
         "]}",
     true},
    {"moves given twice: a good list replaced by null",
     R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[)" + move + R"(],"moves":null})",
     false},
    {"moves given twice: both lists good, the last counts",
     R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[)" + move + R"(],"moves":[]})", true},
    {"the name given twice, the last another",
     R"({"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[],"journal":"other"})", false},
    {"the state given twice, the last a known one",
     R"({"journal":"tamsel","version":1,"action":"rename","state":"gone","moves":[],"state":"undone"})", true},
    {"members nobody knows, holding anything",
     R"({"extra":{"moves":[1],"journal":"x","a":[[{"from":"a"}],{}]},"journal":"tamsel","version":1,)"
     R"("action":"rename","state":"done","moves":[{"note":{"from":"a","to":["b"]},"device":7,"from":"/p/a",)"
     R"("inode":9,"to":"/p/b","more":[null,true,1.5]}],"tail":[[[]]]})",
     true},
    {"moves only inside another member",
     R"({"journal":"tamsel","version":1,"action":"rename","state":"done","inner":{"moves":[]}})", false},
    {"a deep unknown member",
     R"({"deep":)" + std::string(5000, '[') + std::string(5000, ']') +
         R"(,"journal":"tamsel","version":1,"action":"rename","state":"done","moves":[]})",
     true},
    {"a deep unknown member, never closed", R"({"deep":)" + std::string(5000, '['), false},
    {"no identity", journalOf(R"({"from":"/p/a","to":"/p/b"})"), false},
    {"leaving its folder", journalOf(R"({"device":7,"from":"/p/a","inode":9,"to":"/q/b"})"), false},
    {"a second move wrong after a good one", journalOf(move + R"(,{"device":7,"from":"/p/a","inode":9})"), false},
    {"a trailing comma", journalOf(move + ","), false},
};

}  // namespace

TEST(JournalReader, DecidesEveryCaseAsTheWholeJsonValueWould) {
    for (const auto& [what, text, isJournal] : cases) {
        const auto read = decodeJournal(text);
        EXPECT_EQ(read.has_value(), isJournal) << what;
        EXPECT_EQ(read, decodedAsWholeValue(text)) << what;
        if (read) {
            // Identities are compared on their own, so the check does not depend on whether == for
            // moves looks at them.
            for (std::size_t k = 0; k < read->moves.size(); ++k)
                EXPECT_EQ(read->moves[k].identity, decodedAsWholeValue(text)->moves[k].identity) << what;
        }
    }
}

TEST(JournalReader, EveryCutShortTextIsRefused) {
    // The text holds an escaped quote, unicode escapes and a percent-encoded byte, so some cuts
    // fall inside an escape or a number.
    const std::string text =
        journalOf(move + ",\n" + R"({"device":7,"from":"/p/\u00e4\"","inode":9,"to":"/p/\u00c4"})" + ",\n" +
                  R"({"device":7,"from":"file:///p/%FF","inode":10,"to":"/p/c"})") +
        "\n";
    // If the whole text were refused, the refusals below would prove nothing.
    ASSERT_TRUE(decodeJournal(text));
    // The last length tried is size - 2. A length of size - 1 drops just the final line break and
    // leaves a complete journal, so it is checked after the loop.
    for (std::size_t length = 0; length + 1 < text.size(); ++length)
        EXPECT_FALSE(decodeJournal(text.substr(0, length))) << text.substr(0, length);
    EXPECT_TRUE(decodeJournal(text.substr(0, text.size() - 1))) << "only the final line break cut";
}

TEST(JournalReader, ReadsAFileInPiecesAsTheWholeText) {
    TempDir dir;
    // Moves with multi-byte characters and escapes, many times the size of one piece read, so that
    // pieces end inside characters, escapes and numbers.
    Journal journal{JournalAction::undo, JournalState::inProgress, {}};
    // ~k gives very large inode numbers, the largest at k = 0, so long rows of digits have to
    // survive the way through text.
    for (std::uint64_t k = 0; k < 4000; ++k)
        journal.moves.push_back({"/p/\xC3\xA4 \"" + std::to_string(k), "/p/\xE2\x86\x92\\" + std::to_string(k),
                                 FileIdentity{static_cast<dev_t>(k * 977), static_cast<ino_t>(~k)}});
    const auto file = dir.file("j.json", encodeJournal(journal));
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    const auto read = readJournal(fd.get(), file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, journal);
    // The last move lies behind many piece borders, so its identity also shows that the reader
    // kept its place up to the end.
    EXPECT_EQ(read->moves.back().identity, journal.moves.back().identity);
}

TEST(JournalReader, TellsBlankFilesDamagedOnesAndUnreadableOnesApart) {
    TempDir dir;
    const Journal empty{JournalAction::rename, JournalState::done, {}};
    // The same file name is written anew for each call; whenBlank is what readJournal is to return
    // for a file that is empty or holds nothing but white space.
    const auto readFile = [&](const std::string& content, const std::optional<Journal>& whenBlank) {
        const auto file = dir.file("j.json", content);
        const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        return readJournal(fd.get(), file, whenBlank);
    };
    EXPECT_EQ(readFile("", empty), empty);
    EXPECT_EQ(readFile(" \r\n\t\n", empty), empty);
    // Without a substitute a blank file gives no value, the same as a damaged one.
    EXPECT_EQ(readFile("", std::nullopt), std::nullopt);
    EXPECT_EQ(readFile(" x", empty), std::nullopt);
    // A reader that judged by the first piece alone could see nothing but blanks and return the
    // substitute.
    EXPECT_EQ(readFile(std::string(100000, ' ') + "{", empty), std::nullopt) << "damaged after a long blank start";
    EXPECT_EQ(readFile(journalOf(move), empty), decodeJournal(journalOf(move)));

    // Opening a folder for reading works, but read() on it fails with EISDIR, which must surface
    // as an exception and not as a blank or damaged journal.
    const FileDescriptor folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_THROW(readJournal(folder.get(), dir.path()), std::system_error);
}
