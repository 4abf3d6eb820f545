#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace NameMill {

// A replacement template read once, in ICU's syntax, into literal text and capture-group
// references, so that expanding it for a match takes a few appends instead of ICU reading the
// template again for every match. The rare templates with \u or \U escapes, named groups or group
// digits outside ASCII are not read here: `parse` gives none and expansion stays with ICU.
class ReplacementTemplate {
public:
    static std::optional<ReplacementTemplate> parse(const icu::UnicodeString& text, int32_t groupCount);

    // Appends the expansion for the matcher's current match over `input`. Fails with ICU's error
    // when the template refers to a group the expression cannot have.
    void appendExpansion(const icu::RegexMatcher& matcher, const icu::UnicodeString& input, icu::UnicodeString& result,
                         UErrorCode& status) const;

private:
    struct Piece {
        icu::UnicodeString literal;
        int32_t group = -1;  // -1: the literal
    };

    std::vector<Piece> pieces_;
    UErrorCode error_ = U_ZERO_ERROR;
};

}  // namespace NameMill
