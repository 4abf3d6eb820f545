/*
 * Finds braced words such as `{date}` in a pattern and reports which placeholder each one stands
 * for. placeholderMatches runs one shared expression over the text and passes each captured word
 * to placeholderForWord, which compares its lower-case form with the lists from words. A braced
 * word that no list holds gives no match.
 */
#include "NameMill/Placeholder.h"

#include <memory>

#include <unicode/regex.h>
#include <unicode/utext.h>

#include "UnicodeText.h"

namespace NameMill {

namespace {

// The engine's only shared object: compiled once, on first use, by a thread-safe static
// initialisation, and read-only afterwards (each use makes its own matcher).
const icu::RegexPattern* placeholderExpression() {
    static const std::unique_ptr<icu::RegexPattern> expression = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString(u"\\{([A-Za-z]+)\\}"), 0, status));
        // A failed compile leaves null for the life of the process, and placeholderMatches then
        // finds nothing.
        if (U_FAILURE(status)) compiled.reset();
        return compiled;
    }();
    return expression.get();
}

}  // namespace

// The entries must be lower case, because placeholderForWord lowers only the word it is given.
const std::vector<std::string_view>& words(Placeholder placeholder) {
    static const std::vector<std::string_view> name{"name"};
    static const std::vector<std::string_view> number{"nummer", "number"};
    static const std::vector<std::string_view> date{"datum", "date"};
    static const std::vector<std::string_view> folder{"ordner", "folder"};
    switch (placeholder) {
        case Placeholder::name:
            return name;
        case Placeholder::number:
            return number;
        case Placeholder::date:
            return date;
        case Placeholder::folder:
            return folder;
    }
    __builtin_unreachable();
}

std::optional<Placeholder> placeholderForWord(std::string_view word) {
    const std::string lowered = Unicode::lower(word);
    for (const Placeholder placeholder : allCases<Placeholder>())
        for (const std::string_view candidate : words(placeholder))
            if (candidate == lowered) return placeholder;
    return std::nullopt;
}

std::vector<PlaceholderMatch> placeholderMatches(std::string_view pattern) {
    std::vector<PlaceholderMatch> matches;
    const icu::RegexPattern* expression = placeholderExpression();
    if (!expression || pattern.find('{') == std::string_view::npos) return matches;
    UErrorCode status = U_ZERO_ERROR;
    // Matching over UTF-8 text directly makes every reported index a byte offset into `pattern`.
    UText* text = utext_openUTF8(nullptr, pattern.data(), static_cast<int64_t>(pattern.size()), &status);
    std::unique_ptr<icu::RegexMatcher> matcher(expression->matcher(status));
    // After a failure the matcher may be null, so this line and the loop test the status before
    // using it.
    if (U_SUCCESS(status)) matcher->reset(text);
    while (U_SUCCESS(status) && matcher->find(status)) {
        const auto wordBegin = static_cast<std::size_t>(matcher->start64(1, status));
        const auto wordEnd = static_cast<std::size_t>(matcher->end64(1, status));
        if (U_FAILURE(status)) break;
        // The group holds the word without its braces, one byte each, so the range widens by one
        // on both sides: in "a{date}" the word is bytes 2 to 6 and the match 1 to 7, end excluded.
        if (const auto placeholder = placeholderForWord(pattern.substr(wordBegin, wordEnd - wordBegin)))
            matches.push_back({*placeholder, wordBegin - 1, wordEnd + 1});
    }
    // The matcher was set on this text, so it goes before the text is closed.
    matcher.reset();
    utext_close(text);
    return matches;
}

}  // namespace NameMill
