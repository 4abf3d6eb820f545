#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "NameMill/RenameStep.h"
#include "ReplacementTemplate.h"

namespace NameMill {

// The search expression of a replace step, compiled with the step's case option: `find` as typed
// with useRegex on, every metacharacter escaped with it off. None with the compile error in `status`.
std::unique_ptr<icu::RegexPattern> compileSearch(const RenameStep& step, UErrorCode& status);

// A replace step compiled once for one engine call and applied to many stems. Matching is bounded
// in units of ICU's match clock, never by wall-clock time, so the same names give the same result
// whatever the machine's load: each name has a budget of its own (catastrophic backtracking stops
// there), and the whole call a budget that grows with every name (moderately slow matching on
// very many names). Once either is spent the step gives up for the rest of the call.
class CompiledReplace {
public:
    explicit CompiledReplace(const RenameStep& step);
    CompiledReplace(const CompiledReplace&) = delete;
    CompiledReplace& operator=(const CompiledReplace&) = delete;

    // Writes the replaced stem to `out`; a step that cannot be used copies the stem. False when the
    // expression has run out of its work budget: then the step must leave every name unchanged.
    bool apply(std::string_view stem, std::string& out);

private:
    void appendReplacement(UErrorCode& status);
    void appendTail();

    std::unique_ptr<icu::RegexPattern> pattern_;
    std::unique_ptr<icu::RegexMatcher> matcher_;
    icu::UnicodeString template_;
    // None when ICU itself must expand the template.
    std::optional<ReplacementTemplate> parsedTemplate_;
    // With a parsed template: the end of the input text already in result_.
    int32_t copied_ = 0;
    icu::UnicodeString input_;
    icu::UnicodeString result_;
    bool firstOnly_ = false;
    bool gaveUp_ = false;
    // Units of ICU's match clock (about ten thousand backtracking states each) left for this call.
    std::int64_t unitsLeft_ = 0;
};

}  // namespace NameMill
