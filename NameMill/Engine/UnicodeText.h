#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

// Unicode services of the engine over UTF-8 strings, on ICU. Pure-ASCII text takes shortcuts
// wherever ICU would provably give the same result.
namespace NameMill::Unicode {

bool isAscii(std::string_view text);

// Normalization Form C; text that is not valid UTF-8 comes back unchanged.
std::string nfc(std::string_view text);
// Whether valid UTF-8 text is already in NFC (a quick check that allocates nothing).
bool isNfc(std::string_view text);

// Full case mappings of the root locale (no language-specific rules): ß upper-cases to SS.
// The second forms write into `out`, which must not overlap `text`.
std::string lower(std::string_view text);
std::string upper(std::string_view text);
void lower(std::string_view text, std::string& out);
void upper(std::string_view text, std::string& out);

// Conversions between UTF-8 and ICU's UTF-16 that reuse the target's memory; bytes that are not
// UTF-8 become U+FFFD.
void assignUtf8(icu::UnicodeString& target, std::string_view text);
void assignUtf8(std::string& target, const icu::UnicodeString& text);

// Break iterators created on first use and kept for the rest of one engine call. Not shared
// between calls or threads.
class TextBreaks {
public:
    // Byte offsets of the extended grapheme cluster boundaries, 0 and text.size() included.
    std::vector<std::size_t> graphemeBoundaries(std::string_view text);
    // None only when ICU lacks its break data.
    icu::BreakIterator* characters();
    icu::BreakIterator* words();

private:
    std::unique_ptr<icu::BreakIterator> characters_;
    std::unique_ptr<icu::BreakIterator> words_;
};

}  // namespace NameMill::Unicode
