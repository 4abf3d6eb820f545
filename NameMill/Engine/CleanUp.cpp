#include "CleanUp.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "NameMill/RenameEngine.h"
#include "UnicodeText.h"

namespace NameMill::TextSteps {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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

}  // namespace NameMill::TextSteps

namespace NameMill {

std::string RenameEngine::clean(std::string_view stem, const RenameStep& step) {
    std::string result;
    TextSteps::clean(stem, step, result);
    return result;
}

}  // namespace NameMill
