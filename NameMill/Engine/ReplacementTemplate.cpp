#include "ReplacementTemplate.h"

#include <unicode/uchar.h>

namespace NameMill {

namespace {

bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Whether the code point at `at` is a decimal digit other than 0-9, which ICU would take as part
// of a group number.
bool isOtherDigit(const icu::UnicodeString& text, int32_t at) {
    return at < text.length() && !isAsciiDigit(text[at]) && u_isdigit(text.char32At(at));
}

}  // namespace

// Follows RegexMatcher::appendReplacement: "\" takes the next unit literally (a final "\" is
// dropped); "$" takes as many digits as keep the number within the groups of the expression;
// "$" before anything else, or before a first digit that is already too large, is an error.
std::optional<ReplacementTemplate> ReplacementTemplate::parse(const icu::UnicodeString& text, int32_t groupCount) {
    ReplacementTemplate parsed;
    icu::UnicodeString literal;
    const auto endLiteral = [&] {
        if (literal.isEmpty()) return;
        parsed.pieces_.push_back({literal, -1});
        literal.remove();
    };
    const int32_t length = text.length();
    for (int32_t at = 0; at < length;) {
        const char16_t c = text[at++];
        if (c == u'\\') {
            if (at == length) break;
            if (text[at] == u'u' || text[at] == u'U') return std::nullopt;
            literal.append(text[at++]);
            continue;
        }
        if (c != u'$') {
            literal.append(c);
            continue;
        }
        if ((at < length && text[at] == u'{') || isOtherDigit(text, at)) return std::nullopt;
        if (at == length || !isAsciiDigit(text[at])) {
            parsed.error_ = U_REGEX_INVALID_CAPTURE_GROUP_NAME;
            break;
        }
        int32_t group = 0;
        for (int32_t digits = 0; at < length && isAsciiDigit(text[at]); ++digits, ++at) {
            const int32_t extended = group * 10 + (text[at] - u'0');
            if (extended > groupCount) {
                if (digits == 0) parsed.error_ = U_INDEX_OUTOFBOUNDS_ERROR;
                break;
            }
            group = extended;
        }
        if (U_FAILURE(parsed.error_)) break;
        if (isOtherDigit(text, at)) return std::nullopt;
        endLiteral();
        parsed.pieces_.push_back({{}, group});
    }
    endLiteral();
    return parsed;
}

void ReplacementTemplate::appendExpansion(const icu::RegexMatcher& matcher, const icu::UnicodeString& input,
                                          icu::UnicodeString& result, UErrorCode& status) const {
    if (U_FAILURE(error_)) {
        status = error_;
        return;
    }
    for (const Piece& piece : pieces_) {
        if (piece.group < 0) {
            result.append(piece.literal);
            continue;
        }
        const int32_t begin = matcher.start(piece.group, status);
        const int32_t end = matcher.end(piece.group, status);
        if (U_FAILURE(status)) return;
        // A group that took no part in the match adds nothing.
        if (begin >= 0) result.append(input, begin, end - begin);
    }
}

}  // namespace NameMill
