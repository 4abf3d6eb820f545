/*
 * Checks the steps that change a file name: insert, remove, change of case, clean-up and change of
 * extension. Tables of cases call the RenameEngine methods with a bare stem, while tests about the
 * border between stem and extension go through renamed() with a whole name. Two tests take their
 * expected text from ICU instead of a table. Positions and counts are in characters as a reader
 * sees them, so an accent, a skin tone or a flag must not be split.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "NameMill/RenameEngine.h"

using namespace NameMill;

namespace {

// The ends of the range catch arithmetic that overflows: huge plus a count does not fit, and
// hugeNegative has no positive counterpart, so it cannot be negated.
constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t hugeNegative = std::numeric_limits<std::int64_t>::min();

// Each of these is eight bytes and two code points, so a position counted in either unit could
// land inside it.
const char* const thumbsUpMedium = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // 👍🏽: one character
const char* const germanFlag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";      // 🇩🇪: one character

// Takes one whole file name through newNames(). One file goes in, so front() is its new name.
std::string renamed(const std::string& name, const RenameStep& step, bool isDirectory = false) {
    return RenameEngine::newNames({FileFacts::fromFileName(name, isDirectory, "/f")}, {step}).front();
}

RenameStep insertStep(InsertPosition position, std::int64_t index, bool fromEnd) {
    RenameStep step(StepType::insert);
    step.insertPosition = position;
    step.index = index;
    step.fromEnd = fromEnd;
    return step;
}

TEST(Insert, AtStartEndAndCountedPositions) {
    struct Case {
        std::string stem;
        InsertPosition position;
        std::int64_t index;
        bool fromEnd;
        std::string expected;
    };
    using enum InsertPosition;
    // The index is the number of characters before the new text, or after it when counted from the
    // end: 1 gives aXbcd and abcXd. An index past the stem stops at its far edge, and a negative
    // one counts as 0, so -3 from the end gives abcdX.
    const Case cases[] = {
        {"abcd", start, 0, false, "Xabcd"},
        {"abcd", end, 0, false, "abcdX"},
        {"abcd", index, 1, false, "aXbcd"},
        {"abcd", index, 1, true, "abcXd"},
        {"abcd", index, 99, false, "abcdX"},
        {"abcd", index, 99, true, "Xabcd"},
        {"abcd", index, -3, false, "Xabcd"},
        {"abcd", index, -3, true, "abcdX"},
        {"abcd", index, huge, false, "abcdX"},
        {"abcd", index, hugeNegative, true, "abcdX"},
        {"", index, 5, false, "X"},
        {"e\xCC\x81"
         "b",
         index, 1, false, "e\xCC\x81Xb"},  // accent stays on its letter
        {std::string(thumbsUpMedium) + "ab", index, 1, false, std::string(thumbsUpMedium) + "Xab"},
        {std::string(germanFlag) + germanFlag, index, 1, true, std::string(germanFlag) + "X" + germanFlag},
        {"a\r\nb", index, 2, false, "a\r\nXb"},  // CR LF is one character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem + " " + std::to_string(c.index));
        EXPECT_EQ(RenameEngine::insert("X", c.stem, insertStep(c.position, c.index, c.fromEnd)), c.expected);
    }
}

// The place of the first character to go is counted from 1 at the chosen end, and the run goes
// from there towards the other end.
RenameStep removeStep(std::int64_t from, std::int64_t count, bool fromEnd) {
    RenameStep step(StepType::remove);
    step.removeFrom = from;
    step.removeCount = count;
    step.fromEnd = fromEnd;
    return step;
}

TEST(Remove, RunsOfCharactersFromStartOrEnd) {
    struct Case {
        std::string stem;
        std::int64_t from, count;
        bool fromEnd;
        std::string expected;
    };
    // Counted from the end, 2 in abcdef is the e, and a run of two towards the start takes e and
    // d, which leaves abcf. A run longer than the stem is cut off at its edge, while a start
    // outside 1 to the length, or a count below 1, removes nothing. Start and count cannot simply
    // be added, as the sum overflows when one of them is huge.
    const Case cases[] = {
        {"abcdef", 2, 2, false, "adef"},
        {"abcdef", 2, 2, true, "abcf"},
        {"abcdef", 4, 10, false, "abc"},
        {"abcdef", 4, 10, true, "def"},
        {"abcdef", 7, 1, false, "abcdef"},
        {"abcdef", 0, 1, false, "abcdef"},
        {"abcdef", 1, 0, false, "abcdef"},
        {"abcdef", 1, -2, false, "abcdef"},
        {"abcdef", -1, 1, true, "abcdef"},
        {"abcdef", huge, 1, false, "abcdef"},
        {"abcdef", 1, huge, false, ""},
        {"abcdef", 6, huge, true, "bcdef"},
        {"abcdef", 1, 1, true, "abcde"},
        {"", 1, 1, false, ""},
        {std::string(thumbsUpMedium) + "ab", 1, 1, false, "ab"},
        {"ab" + std::string(thumbsUpMedium), 1, 1, true, "ab"},
        {std::string(germanFlag) + germanFlag, 2, 1, false, germanFlag},
        {"ce\xCC\x81x", 2, 1, false, "cx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem + " " + std::to_string(c.from) + " " + std::to_string(c.count));
        EXPECT_EQ(RenameEngine::remove(c.stem, removeStep(c.from, c.count, c.fromEnd)), c.expected);
    }
}

TEST(Remove, EveryCharacterOfTheStemLeavesTheExtension) {
    // The whole stem may go: what is left is the extension with its dot, and no other name is put
    // in its place.
    EXPECT_EQ(renamed("abc.txt", removeStep(1, 3, false)), ".txt");
}

TEST(ChangeCase, FullMappingsWithoutLocale) {
    struct Case {
        const char* stem;
        CaseStyle style;
        const char* expected;
    };
    using enum CaseStyle;
    // Full mappings can change the length: ß becomes Ss in title style, while sentence style puts
    // the first letter in upper case, which gives SSa. Title style starts a new word after a
    // hyphen, but not after an underscore or an apostrophe. Sentence style skips spaces, digits
    // and emoji up to the first letter and lowers what follows it.
    const Case cases[] = {
        {"MiXeD 123", lower, "mixed 123"},
        {"MiXeD 123", upper, "MIXED 123"},
        {"stra\xC3\x9F"
         "e",
         upper, "STRASSE"},
        {"\xC3\x84PFEL", lower, "\xC3\xA4pfel"},
        {"\xC4\xB0stanbul", lower, "i\xCC\x87stanbul"},  // İ: no Turkish rule, the dot stays
        {"istanbul", upper, "ISTANBUL"},                 // no dotted capital I
        {"hello wORLD", title, "Hello World"},
        {"\xC3\xA9lan vital", title, "\xC3\x89lan Vital"},
        {"\xC3\x9F"
         "a b",
         title, "Ssa B"},
        {"\xC7\x86"
         "emal",
         title,
         "\xC7\x85"
         "emal"},  // ǆ titles to ǅ, not Ǆ
        {"rock-n-roll x_y", title, "Rock-N-Roll X_y"},
        {"don't stop", title, "Don't Stop"},
        {"2024 HOLIDAY photos", sentence, "2024 Holiday photos"},
        {"\xC3\x9F"
         "a",
         sentence, "SSa"},
        {"123", sentence, "123"},
        {"", sentence, ""},
        {"  \xC3\xA9T\xC3\x89", sentence, "  \xC3\x89t\xC3\xA9"},
        {"e\xCC\x81T\xC3\x89", sentence, "E\xCC\x81t\xC3\xA9"},  // the whole first character
        {"\xF0\x9F\x91\x8D OK", sentence, "\xF0\x9F\x91\x8D Ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stem) + " " + std::string(toString(c.style)));
        EXPECT_EQ(RenameEngine::changeCase(c.stem, c.style), c.expected);
    }
}

// Stems of ASCII and common Latin letters take a shortcut around ICU's break iterator; it must
// agree with ICU's own titlecasing everywhere, and other text must still reach ICU.
TEST(ChangeCase, TitleShortcutAgreesWithIcu) {
    // The ASCII characters have to come first, because the loop below picks from the first 0x7F
    // entries when it wants ASCII alone.
    std::vector<UChar32> alphabet;
    for (UChar32 c = 1; c < 0x80; ++c) alphabet.push_back(c);
    for (UChar32 c = 0xA0; c <= 0x250; ++c) alphabet.push_back(c);
    for (const UChar32 c : {0x301, 0x3B1, 0x1F44D, 0x2019, 0x5D0, 0x3000}) alphabet.push_back(c);
    // A fixed seed gives the same numbers in each run, so a text that fails can be met again.
    std::mt19937 random(7);
    UErrorCode status = U_ZERO_ERROR;
    // createWordInstance() hands over an object that the caller must delete. The root locale keeps
    // the rules of single languages out of the expected text.
    const std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    ASSERT_TRUE(U_SUCCESS(status));
    for (int round = 0; round < 50'000; ++round) {
        icu::UnicodeString text;
        // Lengths run from 0 to 9, so the empty text is met too. The inner draw sends about half
        // of the picks to ASCII alone, so that plain texts come up often beside mixed ones.
        for (std::size_t length = random() % 10; length > 0; --length)
            text.append(alphabet[random() % (random() % 2 ? 0x7F : alphabet.size())]);
        std::string input, expected;
        // The input is taken first, because toTitle() changes text in place.
        text.toUTF8String(input);
        text.toTitle(words.get(), icu::Locale::getRoot());
        text.toUTF8String(expected);
        ASSERT_EQ(RenameEngine::changeCase(input, CaseStyle::title), expected) << "[" << input << "]";
    }
}

// With nothing else set, the step trims and collapses, as the case named defaults shows. Tests
// that want another operation alone must switch these two off.
RenameStep cleanStep() {
    return RenameStep(StepType::clean);
}

TEST(Clean, OperationsInOrder) {
    struct Case {
        const char* label;
        const char* stem;
        RenameStep step;
        const char* expected;
    };
    // Applies a change to a fresh default step, so that a row of the table states just what
    // differs from the defaults.
    auto with = [](auto change) {
        RenameStep step = cleanStep();
        change(step);
        return step;
    };
    const auto transliterating = with([](RenameStep& s) { s.transliterate = true; });
    // The results fix the order of the operations. The table of letters runs before accents are
    // dropped, or ö would give o instead of oe. Special characters go before white space
    // collapses: & leaves two spaces that then become one, and the no-break space and tab after
    // the emoji vanish instead of turning into a space that is kept. Spaces are replaced after
    // that, so the double space before c gives one hyphen, and trimmed ends get no underscore.
    const Case cases[] = {
        {"transliterate",
         "Gr\xC3\xB6\xC3\x9F"
         "e \xC3\x86r\xC3\xB8 caf\xC3\xA9",
         transliterating, "Groesse Aero cafe"},
        {"table before folding", "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA6\xC3\x98", transliterating,
         "AeOeUeaeoeueaeO"},
        {"decomposed umlaut",
         "Gro\xCC\x88\xC3\x9F"
         "e",
         transliterating, "Groesse"},
        {"accents", "\xC3\xB1 \xC3\xA7 \xC3\xA5 \xC3\xA9", transliterating, "n c a e"},
        {"no decomposition",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         transliterating, "\xC5\x81odz"},
        {"defaults", "  a \t b  ", cleanStep(), "a b"},
        {"underscore after trim", " a b ", with([](RenameStep& s) { s.spaces = SpaceHandling::underscore; }), "a_b"},
        {"hyphen", "a b  c", with([](RenameStep& s) { s.spaces = SpaceHandling::hyphen; }), "a-b-c"},
        {"remove spaces", " a b ", with([](RenameStep& s) { s.spaces = SpaceHandling::remove; }), "ab"},
        {"special without collapse", "Rock & Roll! (Live)", with([](RenameStep& s) {
             s.removeSpecial = true;
             s.collapseSpaces = false;
         }),
         "Rock  Roll (Live)"},
        {"special with collapse", "Rock & Roll! (Live)", with([](RenameStep& s) { s.removeSpecial = true; }),
         "Rock Roll (Live)"},
        {"special keeps letters marks numbers", "a\xCC\x81\xE2\x85\xA7_x.y-z\xF0\x9F\x91\x8D\xC2\xA0\t,'",
         with([](RenameStep& s) {
             s.removeSpecial = true;
             s.trim = false;
         }),
         "a\xCC\x81\xE2\x85\xA7_x.y-z"},
        {"unicode white space collapses",
         "a\xC2\xA0\xE3\x80\x80\n\x0B"
         "b",
         cleanStep(), "a b"},
        {"trim keeps line breaks", "\xC2\xA0\ta\n", with([](RenameStep& s) { s.collapseSpaces = false; }), "a\n"},
        {"nothing asked", " a  b ", with([](RenameStep& s) {
             s.trim = false;
             s.collapseSpaces = false;
         }),
         " a  b "},
        {"empty", "", transliterating, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RenameEngine::clean(c.stem, c.step), c.expected);
    }
}

// Runs of white space collapse exactly where ICU's \s+ matches, for every character of the BMP.
TEST(Clean, CollapsesWhatIcuSlashSMatches) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher whiteSpace(u"\\s+", 0, status);
    ASSERT_TRUE(U_SUCCESS(status));
    RenameStep collapseOnly = cleanStep();
    collapseOnly.trim = false;
    for (UChar32 c = 1; c < 0x10000; ++c) {
        // Half of a surrogate pair is no character and has no UTF-8 form, so it cannot be an
        // input.
        if (U_IS_SURROGATE(c)) continue;
        icu::UnicodeString text(u"a");
        text.append(c).append(u"b");
        // toUTF8String() appends to its target, so both strings must start empty in each round.
        std::string input, expected;
        text.toUTF8String(input);
        // The matcher keeps a reference to text and not a copy, so text has to live until
        // replaceAll() is done.
        whiteSpace.reset(text);
        whiteSpace.replaceAll(u" ", status).toUTF8String(expected);
        ASSERT_EQ(RenameEngine::clean(input, collapseOnly), expected) << std::hex << c;
    }
}

RenameStep extensionStep(ExtensionMode mode, std::string newExtension = "") {
    RenameStep step(StepType::fileExtension);
    step.extensionMode = mode;
    step.newExtension = std::move(newExtension);
    return step;
}

TEST(ChangeExtension, NeverTouchesTheStem) {
    struct Case {
        const char* name;
        bool isDirectory;
        RenameStep step;
        const char* expected;
    };
    using enum ExtensionMode;
    // Spaces and dots around the new extension are stripped, and a replacement made of dots alone
    // leaves nothing, which drops the extension together with its dot. A name without an extension
    // gets none, and the end of a folder name does not count as one, so Photos.2020 stays whole.
    const Case cases[] = {
        {"a.jpg", false, extensionStep(replace, " .JPEG. "), "a.JPEG"},
        {"a.jpg", false, extensionStep(replace, "..."), "a"},
        {"README", false, extensionStep(replace, "txt"), "README"},
        {"Photos.2020", true, extensionStep(replace, "txt"), "Photos.2020"},
        {"a.jpg", false, extensionStep(upper), "a.JPG"},
        {"A.JPG", false, extensionStep(lower), "A.jpg"},
        {"a.jpg", false, extensionStep(remove), "a"},
        {"x.\xC3\x84"
         "BC",
         false, extensionStep(lower),
         "x.\xC3\xA4"
         "bc"},
        {"x.gro\xC3\x9F", false, extensionStep(upper), "x.GROSS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renamed(c.name, c.step, c.isDirectory), c.expected);
    }
}

TEST(TextSteps, NeverTouchTheExtension) {
    // Stem and extension are the same text here, so a replacement that ran over the whole name
    // would give doc.doc.
    RenameStep replace(StepType::replace);
    replace.find = "txt";
    replace.replacement = "doc";
    EXPECT_EQ(renamed("txt.txt", replace), "doc.txt");
    EXPECT_EQ(renamed("ABC.TXT", RenameStep(StepType::changeCase)), "abc.TXT");
}

TEST(TextSteps, TenThousandCharacterNames) {
    const std::string ascii(10'000, 'a');
    std::string mixed;
    // Each round adds three characters made of four code points in six bytes, so mixed ends up
    // with 10,000 code points, 7,500 characters and 15,000 bytes.
    for (int i = 0; i < 2'500; ++i) mixed += "\xC3\xA4 e\xCC\x81";
    for (const std::string& stem : {ascii, mixed}) {
        EXPECT_FALSE(RenameEngine::changeCase(stem, CaseStyle::title).empty());
        EXPECT_FALSE(RenameEngine::changeCase(stem, CaseStyle::sentence).empty());
        RenameStep clean = cleanStep();
        clean.transliterate = clean.removeSpecial = true;
        EXPECT_FALSE(RenameEngine::clean(stem, clean).empty());
        // Counted from the end, 5,000 lies inside both stems, and the X adds one byte wherever it
        // lands.
        EXPECT_EQ(RenameEngine::insert("X", stem, insertStep(InsertPosition::index, 5'000, true)).size(),
                  stem.size() + 1);
        EXPECT_LT(RenameEngine::remove(stem, removeStep(2, 100, false)).size(), stem.size());
    }
}

}  // namespace
