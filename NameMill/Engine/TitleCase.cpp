#include "TitleCase.h"

#include <array>
#include <cstdint>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace NameMill::TextSteps {

namespace {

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

}  // namespace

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

}  // namespace NameMill::TextSteps
