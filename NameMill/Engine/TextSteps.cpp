#include "TextSteps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "NameMill/RenameEngine.h"

namespace NameMill::TextSteps {

namespace {

// Clamps a stored count or position to 0...limit without signed/unsigned surprises.
std::size_t clamped(std::int64_t value, std::size_t limit) {
    if (value <= 0) return 0;
    return static_cast<std::uint64_t>(value) >= limit ? limit : static_cast<std::size_t>(value);
}

// Word-break classes of ASCII characters after Unicode Standard Annex #29, as ICU's root rules
// assign them: ICU counts "@" as a letter (e-mail addresses stay one word) and ":" as no joiner.
enum class WordClass : std::uint8_t {
    other,
    letter,
    digit,
    midNumLet,
    singleQuote,
    midNum,
    joiner,
    space,
    cr,
    lf,
    newline
};

constexpr std::array<WordClass, 128> wordClasses = [] {
    std::array<WordClass, 128> classes{};
    for (char c = 'a'; c <= 'z'; ++c) classes[c] = classes[c - 'a' + 'A'] = WordClass::letter;
    for (char c = '0'; c <= '9'; ++c) classes[c] = WordClass::digit;
    classes['@'] = WordClass::letter;
    classes['.'] = WordClass::midNumLet;
    classes['\''] = WordClass::singleQuote;
    classes[','] = classes[';'] = WordClass::midNum;
    classes['_'] = WordClass::joiner;
    classes[' '] = WordClass::space;
    classes['\r'] = WordClass::cr;
    classes['\n'] = WordClass::lf;
    classes['\v'] = classes['\f'] = WordClass::newline;
    return classes;
}();

// Whether two neighbours stay in one word, decided by the rules WB3 to WB13b in their order. Four
// rules also look one character further: then the answer says which.
enum class Join : std::uint8_t { never, always, ifNextIsLetter, ifNextIsDigit, ifLetterBefore, ifDigitBefore };

constexpr Join joinRule(WordClass before, WordClass after) {
    using enum WordClass;
    const auto isLineBreak = [](WordClass c) { return c == cr || c == lf || c == newline; };
    const auto isLetterOrDigit = [](WordClass c) { return c == letter || c == digit; };
    const auto joinsLetters = [](WordClass c) { return c == midNumLet || c == singleQuote; };
    const auto joinsDigits = [](WordClass c) { return c == midNum || c == midNumLet || c == singleQuote; };
    if (before == cr && after == lf) return Join::always;                                       // WB3
    if (isLineBreak(before) || isLineBreak(after)) return Join::never;                          // WB3a, WB3b
    if (before == space && after == space) return Join::always;                                 // WB3d
    if (before == letter && after == letter) return Join::always;                               // WB5
    if (before == letter && joinsLetters(after)) return Join::ifNextIsLetter;                   // WB6
    if (joinsLetters(before) && after == letter) return Join::ifLetterBefore;                   // WB7
    if (isLetterOrDigit(before) && isLetterOrDigit(after)) return Join::always;                 // WB8, WB9, WB10
    if (joinsDigits(before) && after == digit) return Join::ifDigitBefore;                      // WB11
    if (before == digit && joinsDigits(after)) return Join::ifNextIsDigit;                      // WB12
    if ((isLetterOrDigit(before) || before == joiner) && after == joiner) return Join::always;  // WB13a
    if (before == joiner && isLetterOrDigit(after)) return Join::always;                        // WB13b
    return Join::never;                                                                         // WB999
}

constexpr std::size_t wordClassCount = static_cast<std::size_t>(WordClass::newline) + 1;

constexpr auto joinRules = [] {
    std::array<std::array<Join, wordClassCount>, wordClassCount> rules{};
    for (std::size_t before = 0; before < wordClassCount; ++before)
        for (std::size_t after = 0; after < wordClassCount; ++after)
            rules[before][after] = joinRule(static_cast<WordClass>(before), static_cast<WordClass>(after));
    return rules;
}();

// Whether a word boundary lies between `before` and `after`, given their neighbours.
bool wordBoundary(WordClass twoBefore, WordClass before, WordClass after, WordClass next) {
    switch (joinRules[static_cast<std::size_t>(before)][static_cast<std::size_t>(after)]) {
        case Join::never:
            return true;
        case Join::always:
            return false;
        case Join::ifNextIsLetter:
            return next != WordClass::letter;
        case Join::ifNextIsDigit:
            return next != WordClass::digit;
        case Join::ifLetterBefore:
            return twoBefore != WordClass::letter;
        case Join::ifDigitBefore:
            return twoBefore != WordClass::digit;
    }
    __builtin_unreachable();
}

// ICU titles the first letter, digit or symbol (categories L, N, S) of each word and lower-cases
// the rest of it.
constexpr std::array<bool, 128> asciiStartsTitle = [] {
    std::array<bool, 128> starts{};
    for (char c = 'a'; c <= 'z'; ++c) starts[c] = starts[c - 'a' + 'A'] = true;
    for (char c = '0'; c <= '9'; ++c) starts[c] = true;
    for (const char c : std::string_view("$+<=>^`|~")) starts[c] = true;
    return starts;
}();

constexpr UChar32 sharpS = 0xDF;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiLetterOrDigit(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The Latin letters U+00C0...U+024F whose lower and title case are single code points (ß aside,
// which titles to "Ss"): the letters of most European names. ICU's root rules count them all
// as word letters.
bool isSimpleLatinLetter(UChar32 c) {
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7 && c != 0x130 && c != 0x149 && c != 0x1F0;
}

WordClass simpleWordClass(UChar32 c) {
    return c < 0x80 ? wordClasses[c] : WordClass::letter;
}

bool startsTitle(UChar32 c) {
    return c < 0x80 ? asciiStartsTitle[c] : true;
}

void appendCodePoint(UChar32 c, std::string& out) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    out.append(bytes, static_cast<std::size_t>(length));
}

void appendTitled(UChar32 c, std::string& out) {
    if (c < 0x80)
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    else if (c == sharpS)
        out += "Ss";
    else
        appendCodePoint(u_totitle(c), out);
}

void appendLowered(UChar32 c, std::string& out) {
    if (c < 0x80)
        out += asciiLower(static_cast<char>(c));
    else
        appendCodePoint(u_tolower(c), out);
}

// Title case without ICU's break iterator, with the same result as ICU's toTitle under the root
// word rules, for text made only of ASCII and simple Latin letters. False for any other text.
bool simpleTitle(std::string_view text, std::string& out) {
    const auto length = static_cast<int32_t>(text.size());
    if (!Unicode::isAscii(text)) {
        for (int32_t i = 0; i < length;) {
            UChar32 c = 0;
            U8_NEXT(text.data(), i, length, c);
            if (c < 0 || (c >= 0x80 && !isSimpleLatinLetter(c))) return false;
        }
    }
    out.clear();
    out.reserve(text.size() + 4);
    const auto classAt = [&](int32_t at) {
        if (at >= length) return WordClass::other;
        UChar32 c = 0;
        U8_NEXT_UNSAFE(text.data(), at, c);
        return simpleWordClass(c);
    };
    WordClass twoBefore = WordClass::other, before = WordClass::other;
    bool titled = false;
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT_UNSAFE(text.data(), at, c);
        const WordClass current = simpleWordClass(c);
        if (titled && wordBoundary(twoBefore, before, current, classAt(at))) titled = false;
        if (!titled && startsTitle(c)) {
            titled = true;
            appendTitled(c, out);
        } else {
            appendLowered(c, out);
        }
        twoBefore = before;
        before = current;
        // After a letter or digit the rest of a run of ASCII letters and digits stays in the word
        // (WB5, WB8 to WB10), which has its title character already, and goes to lower case.
        if ((current != WordClass::letter && current != WordClass::digit) || !titled) continue;
        const std::size_t runStart = static_cast<std::size_t>(at);
        while (at < length && isAsciiLetterOrDigit(text[at])) ++at;
        if (static_cast<std::size_t>(at) == runStart) continue;
        const std::size_t lowered = out.size();
        out.append(text, runStart, static_cast<std::size_t>(at) - runStart);
        for (std::size_t i = lowered; i < out.size(); ++i) out[i] = asciiLower(out[i]);
        twoBefore = static_cast<std::size_t>(at) - runStart >= 2 ? wordClasses[static_cast<unsigned char>(text[at - 2])]
                                                                 : current;
        before = wordClasses[static_cast<unsigned char>(text[at - 1])];
    }
    return true;
}

void title(std::string_view text, Unicode::TextBreaks& breaks, std::string& out) {
    if (simpleTitle(text, out)) return;
    out.assign(text);
    icu::BreakIterator* words = breaks.words();
    if (!words) return;
    // In UTF-16: ICU's break iterators are several times slower over UTF-8 text.
    icu::UnicodeString titled;
    Unicode::assignUtf8(titled, text);
    titled.toTitle(words, icu::Locale::getRoot());
    out.clear();
    titled.toUTF8String(out);
}

UChar32 firstCodePoint(std::string_view text) {
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    return c;
}

void sentence(std::string_view text, Unicode::TextBreaks& breaks, std::string& out) {
    const std::string lowered = Unicode::lower(text);
    out = lowered;
    const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(lowered);
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const std::string_view cluster =
            std::string_view(lowered).substr(boundaries[i], boundaries[i + 1] - boundaries[i]);
        if (!u_hasBinaryProperty(firstCodePoint(cluster), UCHAR_ALPHABETIC)) continue;
        out.replace(boundaries[i], cluster.size(), Unicode::upper(cluster));
        return;
    }
}

// Calls `keep(c)` for each code point and keeps the bytes of those it accepts. Bytes that are
// not UTF-8 are dropped.
template <typename Keep>
std::string filtered(std::string_view text, Keep keep) {
    std::string result;
    result.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t begin = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c >= 0 && keep(c)) result.append(text.substr(begin, i - begin));
    }
    return result;
}

// The table of letters that are written out rather than stripped of their marks.
std::string_view germanTransliteration(UChar32 c) {
    switch (c) {
        case 0xE4:  // ä
            return "ae";
        case 0xF6:  // ö
            return "oe";
        case 0xFC:  // ü
            return "ue";
        case 0xC4:  // Ä
            return "Ae";
        case 0xD6:  // Ö
            return "Oe";
        case 0xDC:  // Ü
            return "Ue";
        case 0xDF:  // ß
            return "ss";
        case 0xE6:  // æ
            return "ae";
        case 0xC6:  // Æ
            return "Ae";
        case 0xF8:  // ø
            return "o";
        case 0xD8:  // Ø
            return "O";
        default:
            return {};
    }
}

// The letters of the German table first, so that ä becomes "ae" and not "a"; then every remaining
// nonspacing mark goes after canonical decomposition. The table's letters are single code points
// in NFC, so one pass over the composed text replaces them all.
std::string transliterated(std::string_view text) {
    const std::string composed = Unicode::nfc(text);
    std::string result;
    result.reserve(composed.size() + 8);
    bool plain = true;
    const auto length = static_cast<int32_t>(composed.size());
    for (int32_t i = 0; i < length;) {
        const int32_t begin = i;
        UChar32 c = 0;
        U8_NEXT(composed.data(), i, length, c);
        if (const std::string_view replacement = germanTransliteration(c); !replacement.empty()) {
            result += replacement;
        } else {
            result.append(composed, static_cast<std::size_t>(begin), static_cast<std::size_t>(i - begin));
            plain = plain && c >= 0 && c < 0x80;
        }
    }
    if (plain) return result;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return result;
    icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(result), status);
    if (U_FAILURE(status)) return result;
    std::string folded;
    decomposed.toUTF8String(folded);
    return Unicode::nfc(filtered(folded, [](UChar32 c) { return u_charType(c) != U_NON_SPACING_MARK; }));
}

bool isKeptPunctuation(UChar32 c) {
    return c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')';
}

std::string withoutSpecialCharacters(std::string_view text) {
    return filtered(text, [](UChar32 c) {
        return isKeptPunctuation(c) || (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
    });
}

// Every run of white space as one space; white space is what ICU's \s matches.
std::string collapsedWhiteSpace(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    bool inRun = false;
    for (int32_t i = 0; i < length;) {
        const int32_t begin = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        const bool space = c >= 0 && u_isUWhiteSpace(c);
        if (space && !inRun) result += ' ';
        if (!space) result.append(text.substr(begin, i - begin));
        inRun = space;
    }
    return result;
}

bool isTrimmed(UChar32 c) {
    return c == '\t' || (c >= 0 && u_charType(c) == U_SPACE_SEPARATOR);
}

std::string trimmed(std::string_view text) {
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(text.data(), next, length, c);
        if (!isTrimmed(c)) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(text.data(), begin, previous, c);
        if (!isTrimmed(c)) break;
        end = previous;
    }
    return std::string(text.substr(begin, end - begin));
}

bool isAsciiWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isKeptAscii(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || isKeptPunctuation(static_cast<unsigned char>(c));
}

// Special characters, white space and trimming in one pass over plain ASCII, where each is a
// byte test that agrees with ICU's classification.
void cleanAscii(std::string_view text, const RenameStep& step, std::string& out) {
    // Locals, so that the writes through `written` cannot make the compiler reload the settings.
    const bool removeSpecial = step.removeSpecial, collapseSpaces = step.collapseSpaces;
    out.resize(text.size());
    char* const first = out.data();
    char* written = first;
    bool inRun = false;
    for (const char c : text) {
        if (removeSpecial && !isKeptAscii(c)) continue;
        const bool collapsed = collapseSpaces && isAsciiWhiteSpace(c);
        if (!collapsed || !inRun) *written++ = collapsed ? ' ' : c;
        inRun = collapsed;
    }
    out.resize(static_cast<std::size_t>(written - first));
    if (!step.trim) return;
    const auto isTrimmedAscii = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t end = out.size();
    while (end > 0 && isTrimmedAscii(out[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && isTrimmedAscii(out[begin])) ++begin;
    out.erase(end);
    out.erase(0, begin);
}

void replaceSpaces(std::string& text, SpaceHandling handling) {
    switch (handling) {
        case SpaceHandling::keep:
            return;
        case SpaceHandling::underscore:
            std::replace(text.begin(), text.end(), ' ', '_');
            return;
        case SpaceHandling::hyphen:
            std::replace(text.begin(), text.end(), ' ', '-');
            return;
        case SpaceHandling::remove:
            std::erase(text, ' ');
            return;
    }
}

}  // namespace

void insert(std::string_view text, std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks,
            std::string& out) {
    std::size_t at = 0;
    switch (step.insertPosition) {
        case InsertPosition::start:
            break;
        case InsertPosition::end:
            at = stem.size();
            break;
        case InsertPosition::index: {
            const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(stem);
            const std::size_t count = boundaries.size() - 1;
            const std::size_t k = clamped(step.index, count);
            at = boundaries[step.fromEnd ? count - k : k];
            break;
        }
    }
    out.assign(stem.substr(0, at)).append(text).append(stem.substr(at));
}

void remove(std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks, std::string& out) {
    out.assign(stem);
    if (step.removeCount <= 0 || step.removeFrom <= 0) return;
    const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(stem);
    const std::size_t count = boundaries.size() - 1;
    if (static_cast<std::uint64_t>(step.removeFrom) > count) return;
    const auto from = static_cast<std::size_t>(step.removeFrom);
    const std::size_t removed = clamped(step.removeCount, count - from + 1);
    const std::size_t first = step.fromEnd ? count - from + 1 - removed : from - 1;
    out.erase(boundaries[first], boundaries[first + removed] - boundaries[first]);
}

void changeCase(std::string_view stem, CaseStyle style, Unicode::TextBreaks& breaks, std::string& out) {
    switch (style) {
        case CaseStyle::lower:
            return Unicode::lower(stem, out);
        case CaseStyle::upper:
            return Unicode::upper(stem, out);
        case CaseStyle::title:
            return title(stem, breaks, out);
        case CaseStyle::sentence:
            return sentence(stem, breaks, out);
    }
}

void clean(std::string_view stem, const RenameStep& step, std::string& out) {
    // Transliteration mostly leaves plain ASCII, which the other operations then handle quickly.
    std::string transliteratedStem;
    if (step.transliterate && !Unicode::isAscii(stem)) stem = transliteratedStem = transliterated(stem);
    if (Unicode::isAscii(stem)) {
        cleanAscii(stem, step, out);
    } else {
        out.assign(stem);
        if (step.removeSpecial) out = withoutSpecialCharacters(out);
        if (step.collapseSpaces) out = collapsedWhiteSpace(out);
        if (step.trim) out = trimmed(out);
    }
    replaceSpaces(out, step.spaces);
}

std::string strippedExtension(std::string_view newExtension) {
    const std::size_t begin = newExtension.find_first_not_of(". ");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = newExtension.find_last_not_of(". ");
    return std::string(newExtension.substr(begin, end - begin + 1));
}

std::string changeExtension(std::string_view ext, const RenameStep& step, std::string_view strippedNewExtension) {
    switch (step.extensionMode) {
        case ExtensionMode::lower:
            return Unicode::lower(ext);
        case ExtensionMode::upper:
            return Unicode::upper(ext);
        case ExtensionMode::replace:
            // No extension is ever added, so a folder never gains one.
            return ext.empty() ? std::string() : std::string(strippedNewExtension);
        case ExtensionMode::remove:
            return {};
    }
    __builtin_unreachable();
}

}  // namespace NameMill::TextSteps

namespace NameMill {

std::string RenameEngine::insert(std::string_view text, std::string_view stem, const RenameStep& step) {
    Unicode::TextBreaks breaks;
    std::string result;
    TextSteps::insert(text, stem, step, breaks, result);
    return result;
}

std::string RenameEngine::remove(std::string_view stem, const RenameStep& step) {
    Unicode::TextBreaks breaks;
    std::string result;
    TextSteps::remove(stem, step, breaks, result);
    return result;
}

std::string RenameEngine::changeCase(std::string_view stem, CaseStyle style) {
    Unicode::TextBreaks breaks;
    std::string result;
    TextSteps::changeCase(stem, style, breaks, result);
    return result;
}

std::string RenameEngine::clean(std::string_view stem, const RenameStep& step) {
    std::string result;
    TextSteps::clean(stem, step, result);
    return result;
}

}  // namespace NameMill
