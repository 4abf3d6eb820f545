#include "Replace.h"

#include "NameGrowth.h"
#include "NameMill/RenameEngine.h"
#include "UnicodeText.h"

namespace NameMill {

namespace {

// Enough for any sensible expression over names of a few hundred characters (none comes close
// to one unit per name), small enough that a runaway expression stops within a fraction of a second.
constexpr std::int32_t matchBudget = 200;
// Far above what any sensible expression needs for 100,000 names.
constexpr std::chrono::seconds passLimit{2};
// The clock is read only every so many names.
constexpr std::uint32_t namesPerClockCheck = 64;

UBool U_CALLCONV spendBudget(const void* context, int32_t) {
    auto* budget = static_cast<std::int32_t*>(const_cast<void*>(context));
    return --*budget > 0;
}

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Quotes every ASCII character that is not a letter or digit; a backslash before such a character
// always stands for the character itself, and other characters are never special. (\Q...\E would
// break on a find text that contains \E.)
std::string escapedExpression(std::string_view literal) {
    std::string escaped;
    escaped.reserve(literal.size() * 2);
    for (const char c : literal) {
        if (static_cast<unsigned char>(c) < 0x80 && !isAsciiAlphanumeric(c)) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string escapedTemplate(std::string_view literal) {
    std::string escaped;
    escaped.reserve(literal.size() * 2);
    for (const char c : literal) {
        if (c == '$' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

icu::UnicodeString unicode(std::string_view text) {
    icu::UnicodeString result;
    Unicode::assignUtf8(result, text);
    return result;
}

}  // namespace

std::unique_ptr<icu::RegexPattern> compileSearch(const RenameStep& step, UErrorCode& status) {
    // Stems are in NFC, so a literal search text is too; an expression stays as typed.
    const std::string expression = step.useRegex ? step.find : escapedExpression(Unicode::nfc(step.find));
    const uint32_t flags = step.caseSensitive ? 0 : UREGEX_CASE_INSENSITIVE;
    UParseError where;
    std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(unicode(expression), flags, where, status));
    if (U_FAILURE(status)) pattern.reset();
    return pattern;
}

CompiledReplace::CompiledReplace(const RenameStep& step)
    : firstOnly_(step.firstOnly), budget_(matchBudget), deadline_(std::chrono::steady_clock::now() + passLimit) {
    if (step.find.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    pattern_ = compileSearch(step, status);
    if (!pattern_) return;
    matcher_.reset(pattern_->matcher(status));
    if (U_SUCCESS(status)) matcher_->setMatchCallback(&spendBudget, &budget_, status);
    if (U_FAILURE(status)) {
        matcher_.reset();
        return;
    }
    template_ = unicode(step.useRegex ? step.replacement : escapedTemplate(Unicode::nfc(step.replacement)));
    parsedTemplate_ = ReplacementTemplate::parse(template_, matcher_->groupCount());
}

void CompiledReplace::appendReplacement(UErrorCode& status) {
    if (!parsedTemplate_) {
        matcher_->appendReplacement(result_, template_, status);
        return;
    }
    const int32_t begin = matcher_->start(status);
    if (U_FAILURE(status)) return;
    result_.append(input_, copied_, begin - copied_);
    parsedTemplate_->appendExpansion(*matcher_, input_, result_, status);
    copied_ = matcher_->end(status);
}

void CompiledReplace::appendTail() {
    if (!parsedTemplate_) {
        matcher_->appendTail(result_);
        return;
    }
    result_.append(input_, copied_, input_.length() - copied_);
}

bool CompiledReplace::apply(std::string_view stem, std::string& out) {
    if (gaveUp_) return false;
    if (!matcher_) {
        out.assign(stem);
        return true;
    }
    if (++applied_ % namesPerClockCheck == 0 && std::chrono::steady_clock::now() > deadline_) {
        gaveUp_ = true;
        return false;
    }
    Unicode::assignUtf8(input_, stem);
    matcher_->reset(input_);
    result_.remove();
    copied_ = 0;
    UErrorCode status = U_ZERO_ERROR;
    bool found = false;
    // A stem that has outgrown every name is cut back by the caller: the rest of the matches would
    // only cost time and memory.
    while (matcher_->find(status)) {
        found = true;
        appendReplacement(status);
        if (U_FAILURE(status) || firstOnly_ || static_cast<std::size_t>(result_.length()) > nameGrowthLimit) break;
    }
    if (status == U_REGEX_TIME_OUT || status == U_REGEX_STOPPED_BY_CALLER) {
        gaveUp_ = true;
        return false;
    }
    // A template that refers to a missing group cannot be expanded: the stem stays.
    if (U_FAILURE(status) || !found) {
        out.assign(stem);
        return true;
    }
    appendTail();
    Unicode::assignUtf8(out, result_);
    return true;
}

std::string RenameEngine::replace(std::string_view stem, const RenameStep& step) {
    CompiledReplace compiled(step);
    std::string result;
    if (!compiled.apply(stem, result)) return std::string(stem);
    return result;
}

}  // namespace NameMill
