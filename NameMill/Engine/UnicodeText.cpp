/*
 * Tests, normalizes, case-maps and splits UTF-8 text with ICU, and converts it to and from ICU's
 * UTF-16 strings. Plain ASCII is answered by short loops; other text goes through mapped(), which
 * lets ICU write straight into the output string, or through a TextBreaks iterator. ICU errors are
 * not reported to the caller: each function falls back to a plain result, such as the unchanged
 * text or a single cluster. Sizes are passed to ICU as int32_t, so texts must stay below 2 GiB.
 */
#include "UnicodeText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>

#include "NameMill/Utf8.h"

namespace NameMill::Unicode {

namespace {

// The empty locale ID selects the root locale's case mappings.
constexpr const char* rootLocale = "";

// Runs an ICU mapping from UTF-8 to UTF-8 into `out`; on failure `out` is the text unchanged.
template <typename Mapping>
void mapped(std::string_view text, std::string& out, Mapping mapping) {
    // The sink appends, so old content has to go first. This also destroys the input if `text` is
    // a view into `out`.
    out.clear();
    icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    mapping(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, status);
    // Assigning replaces whatever part of the result the mapping had written before it failed.
    if (U_FAILURE(status)) out.assign(text);
}

template <typename Mapping>
std::string mapped(std::string_view text, Mapping mapping) {
    std::string out;
    mapped(text, out, mapping);
    return out;
}

// Gives null when ICU reports an error, even if it handed back an object.
std::unique_ptr<icu::BreakIterator> createBreaks(icu::BreakIterator* (*create)(const icu::Locale&, UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(create(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) breaks.reset();
    return breaks;
}

}  // namespace

bool isAscii(std::string_view text) {
    // Eight bytes at a time: every name passes here several times per engine call.
    std::size_t i = 0;
    // Collects the bits of all bytes and tests them once at the end. For "é" (C3 A9) the tail loop
    // gives 0xC3 | 0xA9 = 0xEB, whose top bit is set, so the text is not ASCII. Empty text leaves
    // 0 and counts as ASCII.
    std::uint64_t high = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + i, 8);
        high |= chunk;
    }
    for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080ull) == 0;
}

bool isNfc(std::string_view text) {
    if (isAscii(text)) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    // Without a normalizer the answer is "not normalized"; nfc() then meets the same error and
    // returns the text as it is.
    if (U_FAILURE(status)) return false;
    const bool normalized =
        normalizer->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), status);
    return U_SUCCESS(status) && normalized;
}

std::string nfc(std::string_view text) {
    // The cheap test comes first: text already in NFC, which includes all ASCII, is copied without
    // the validity scan.
    if (isNfc(text) || !isValidUtf8(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    return mapped(text, [&](icu::StringPiece source, icu::ByteSink& sink, UErrorCode& error) {
        normalizer->normalizeUTF8(0, source, sink, nullptr, error);
    });
}

void lower(std::string_view text, std::string& out) {
    if (isAscii(text)) {
        out.assign(text);
        // Explicit letter ranges keep the result independent of the C locale, which tolower()
        // would follow.
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return;
    }
    mapped(text, out, [](icu::StringPiece source, icu::ByteSink& sink, UErrorCode& error) {
        icu::CaseMap::utf8ToLower(rootLocale, 0, source, sink, nullptr, error);
    });
}

void upper(std::string_view text, std::string& out) {
    if (isAscii(text)) {
        out.assign(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return;
    }
    mapped(text, out, [](icu::StringPiece source, icu::ByteSink& sink, UErrorCode& error) {
        icu::CaseMap::utf8ToUpper(rootLocale, 0, source, sink, nullptr, error);
    });
}

std::string lower(std::string_view text) {
    std::string out;
    lower(text, out);
    return out;
}

std::string upper(std::string_view text) {
    std::string out;
    upper(text, out);
    return out;
}

void assignUtf8(icu::UnicodeString& target, std::string_view text) {
    // A UTF-8 byte never yields more than one UTF-16 unit, so text.size() units always suffice.
    const auto capacity = static_cast<int32_t>(text.size());
    // getBuffer() hands out the string's own memory and locks the string until releaseBuffer()
    // sets its new length, so both paths below must reach that call.
    char16_t* buffer = target.getBuffer(std::max(capacity, 1));
    int32_t length = 0;
    if (isAscii(text)) {
        std::copy(text.begin(), text.end(), buffer);
        length = capacity;
    } else {
        UErrorCode status = U_ZERO_ERROR;
        // Filling the buffer to its last unit is fine: the single bad byte FF becomes one U+FFFD
        // in a buffer of one unit, and the missing terminator is only a warning, which U_FAILURE
        // does not count.
        u_strFromUTF8WithSub(buffer, std::max(capacity, 1), &length, text.data(), capacity, 0xFFFD, nullptr, &status);
        if (U_FAILURE(status)) length = 0;
    }
    target.releaseBuffer(length);
}

void assignUtf8(std::string& target, const icu::UnicodeString& text) {
    const char16_t* units = text.getBuffer();
    const int32_t length = text.length();
    // Units below 0x80 are the same numbers in UTF-8, so they can be narrowed one by one without a
    // conversion.
    if (std::all_of(units, units + length, [](char16_t unit) { return unit < 0x80; })) {
        target.assign(units, units + length);
        return;
    }
    // toUTF8String() appends to its target, so the old content is removed first.
    target.clear();
    text.toUTF8String(target);
}

std::vector<std::size_t> TextBreaks::graphemeBoundaries(std::string_view text) {
    std::vector<std::size_t> boundaries;
    // Every ASCII character is a cluster of its own, except CR LF, which is one.
    if (isAscii(text) && text.find('\r') == std::string_view::npos) {
        // One boundary more than there are characters: "abc" gives 0, 1, 2, 3, and empty text
        // gives the single boundary 0.
        boundaries.resize(text.size() + 1);
        for (std::size_t i = 0; i <= text.size(); ++i) boundaries[i] = i;
        return boundaries;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Opening the text as UTF-8 makes the iterator count in bytes, not UTF-16 units: "éa" gives 0,
    // 2, 3. If opening fails, the error in `status` makes setText() do nothing and the walk is
    // skipped.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    icu::BreakIterator* breaks = characters();
    if (breaks) breaks->setText(utext, status);
    if (breaks && U_SUCCESS(status)) {
        for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next())
            boundaries.push_back(static_cast<std::size_t>(at));
    }
    // The iterator stays in characters_ but the text belongs to the caller, so it needs a new
    // setText() before it is used again.
    utext_close(utext);
    // Without an iterator, or after an error, the whole text counts as one cluster.
    if (boundaries.empty()) boundaries = {0, text.size()};
    return boundaries;
}

// The object keeps ownership; callers borrow the pointer. After a failed creation the member is
// still null, so the next call tries again.
icu::BreakIterator* TextBreaks::characters() {
    if (!characters_) characters_ = createBreaks(&icu::BreakIterator::createCharacterInstance);
    return characters_.get();
}

icu::BreakIterator* TextBreaks::words() {
    if (!words_) words_ = createBreaks(&icu::BreakIterator::createWordInstance);
    return words_.get();
}

}  // namespace NameMill::Unicode
