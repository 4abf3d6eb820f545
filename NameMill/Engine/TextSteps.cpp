#include "TextSteps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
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

WordClass wordClass(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '@') return WordClass::letter;
    if (c >= '0' && c <= '9') return WordClass::digit;
    switch (c) {
        case '.':
            return WordClass::midNumLet;
        case '\'':
            return WordClass::singleQuote;
        case ',':
        case ';':
            return WordClass::midNum;
        case '_':
            return WordClass::joiner;
        case ' ':
            return WordClass::space;
        case '\r':
            return WordClass::cr;
        case '\n':
            return WordClass::lf;
        case '\v':
        case '\f':
            return WordClass::newline;
        default:
            return WordClass::other;
    }
}

// Whether a word boundary lies before text[i], 0 < i < size: the rules WB3 to WB13b for ASCII.
bool wordBoundaryBefore(std::string_view text, std::size_t i) {
    const auto at = [&](std::ptrdiff_t offset) {
        const auto index = static_cast<std::ptrdiff_t>(i) + offset;
        return index < 0 || index >= static_cast<std::ptrdiff_t>(text.size()) ? WordClass::other
                                                                              : wordClass(text[index]);
    };
    using enum WordClass;
    const WordClass before = at(-1), after = at(0);
    const auto isLineBreak = [](WordClass c) { return c == cr || c == lf || c == newline; };
    const auto joinsLetters = [](WordClass c) { return c == midNumLet || c == singleQuote; };
    const auto joinsDigits = [](WordClass c) { return c == midNum || c == midNumLet || c == singleQuote; };
    if (before == cr && after == lf) return false;
    if (isLineBreak(before) || isLineBreak(after)) return true;
    if (before == space && after == space) return false;
    if (before == letter && after == letter) return false;
    if (before == letter && joinsLetters(after) && at(1) == letter) return false;
    if (at(-2) == letter && joinsLetters(before) && after == letter) return false;
    if ((before == digit || before == letter) && (after == digit || after == letter)) return false;
    if (at(-2) == digit && joinsDigits(before) && after == digit) return false;
    if (before == digit && joinsDigits(after) && at(1) == digit) return false;
    if ((before == letter || before == digit || before == joiner) && after == joiner) return false;
    if (before == joiner && (after == letter || after == digit)) return false;
    return true;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ICU titles the first letter, digit or symbol of each word and lower-cases the rest of it.
bool startsTitle(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') ||
           std::string_view("$+<=>^`|~").find(c) != std::string_view::npos;
}

// Same result as ICU's toTitle with a root word-break iterator, for ASCII text.
std::string asciiTitle(std::string_view text) {
    std::string result(text);
    bool titled = false;
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (i > 0 && wordBoundaryBefore(text, i)) titled = false;
        const char c = result[i];
        if (!titled && startsTitle(c)) {
            titled = true;
            result[i] = asciiUpper(c);
        } else {
            result[i] = asciiLower(c);
        }
    }
    return result;
}

std::string title(std::string_view text, Unicode::TextBreaks& breaks) {
    if (Unicode::isAscii(text)) return asciiTitle(text);
    icu::BreakIterator* words = breaks.words();
    if (!words) return std::string(text);
    std::string result;
    icu::StringByteSink<std::string> sink(&result, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToTitle("", 0, words, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                              nullptr, status);
    return U_SUCCESS(status) ? result : std::string(text);
}

UChar32 firstCodePoint(std::string_view text) {
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    return c;
}

std::string sentence(std::string_view text, Unicode::TextBreaks& breaks) {
    std::string lowered = Unicode::lower(text);
    const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(lowered);
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const std::string_view cluster =
            std::string_view(lowered).substr(boundaries[i], boundaries[i + 1] - boundaries[i]);
        if (!u_hasBinaryProperty(firstCodePoint(cluster), UCHAR_ALPHABETIC)) continue;
        return lowered.substr(0, boundaries[i]) + Unicode::upper(cluster) + lowered.substr(boundaries[i + 1]);
    }
    return lowered;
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

// The letters of the German table first, so that ä becomes "ae" and not "a"; then every remaining
// nonspacing mark goes after canonical decomposition.
std::string transliterated(std::string_view text) {
    if (Unicode::isAscii(text)) return std::string(text);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> table{{
        {"ä", "ae"},
        {"ö", "oe"},
        {"ü", "ue"},
        {"Ä", "Ae"},
        {"Ö", "Oe"},
        {"Ü", "Ue"},
        {"ß", "ss"},
        {"æ", "ae"},
        {"Æ", "Ae"},
        {"ø", "o"},
        {"Ø", "O"},
    }};
    std::string result = Unicode::nfc(text);
    for (const auto& [find, replacement] : table) {
        for (std::size_t at = result.find(find); at != std::string::npos; at = result.find(find, at)) {
            result.replace(at, find.size(), replacement);
            at += replacement.size();
        }
    }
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

std::string withSpaces(std::string text, SpaceHandling handling) {
    switch (handling) {
        case SpaceHandling::keep:
            return text;
        case SpaceHandling::underscore:
            std::replace(text.begin(), text.end(), ' ', '_');
            return text;
        case SpaceHandling::hyphen:
            std::replace(text.begin(), text.end(), ' ', '-');
            return text;
        case SpaceHandling::remove:
            std::erase(text, ' ');
            return text;
    }
    __builtin_unreachable();
}

}  // namespace

std::string insert(std::string_view text, std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks) {
    switch (step.insertPosition) {
        case InsertPosition::start:
            return std::string(text).append(stem);
        case InsertPosition::end:
            return std::string(stem).append(text);
        case InsertPosition::index: {
            const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(stem);
            const std::size_t count = boundaries.size() - 1;
            const std::size_t k = clamped(step.index, count);
            const std::size_t at = boundaries[step.fromEnd ? count - k : k];
            return std::string(stem.substr(0, at)).append(text).append(stem.substr(at));
        }
    }
    __builtin_unreachable();
}

std::string remove(std::string_view stem, const RenameStep& step, Unicode::TextBreaks& breaks) {
    const std::vector<std::size_t> boundaries = breaks.graphemeBoundaries(stem);
    const std::size_t count = boundaries.size() - 1;
    if (step.removeCount <= 0 || step.removeFrom <= 0 || static_cast<std::uint64_t>(step.removeFrom) > count)
        return std::string(stem);
    const auto from = static_cast<std::size_t>(step.removeFrom);
    const std::size_t removed = clamped(step.removeCount, count - from + 1);
    const std::size_t first = step.fromEnd ? count - from + 1 - removed : from - 1;
    return std::string(stem.substr(0, boundaries[first])).append(stem.substr(boundaries[first + removed]));
}

std::string changeCase(std::string_view stem, CaseStyle style, Unicode::TextBreaks& breaks) {
    switch (style) {
        case CaseStyle::lower:
            return Unicode::lower(stem);
        case CaseStyle::upper:
            return Unicode::upper(stem);
        case CaseStyle::title:
            return title(stem, breaks);
        case CaseStyle::sentence:
            return sentence(stem, breaks);
    }
    __builtin_unreachable();
}

std::string clean(std::string_view stem, const RenameStep& step) {
    std::string text(stem);
    if (step.transliterate) text = transliterated(text);
    if (step.removeSpecial) text = withoutSpecialCharacters(text);
    if (step.collapseSpaces) text = collapsedWhiteSpace(text);
    if (step.trim) text = trimmed(text);
    return withSpaces(std::move(text), step.spaces);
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
    return TextSteps::insert(text, stem, step, breaks);
}

std::string RenameEngine::remove(std::string_view stem, const RenameStep& step) {
    Unicode::TextBreaks breaks;
    return TextSteps::remove(stem, step, breaks);
}

std::string RenameEngine::changeCase(std::string_view stem, CaseStyle style) {
    Unicode::TextBreaks breaks;
    return TextSteps::changeCase(stem, style, breaks);
}

std::string RenameEngine::clean(std::string_view stem, const RenameStep& step) {
    return TextSteps::clean(stem, step);
}

}  // namespace NameMill
