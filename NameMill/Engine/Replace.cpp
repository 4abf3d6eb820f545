#include "Replace.h"

#include "NameGrowth.h"
#include "NameMill/RenameEngine.h"
#include "UnicodeText.h"

namespace NameMill {

namespace {

// ICU calls back once per unit of its match clock (ten thousand steps, about a millisecond), with
// the units spent on the current name. Sensible expressions spend at most a few units on a name of
// 255 bytes; one name may spend this many, so a runaway expression stops within a twentieth of a
// second.
constexpr std::int32_t unitsPerName = 50;
// The whole call earns this many per name: enough for those sensible expressions on every name of
// any list, so the same names come out whatever the list's size.
constexpr std::int64_t averageUnitsPerName = 5;

UBool U_CALLCONV spendBudget(const void* context, int32_t unitsOnThisName) {
    auto* unitsLeft = static_cast<std::int64_t*>(const_cast<void*>(context));
    return --*unitsLeft > 0 && unitsOnThisName < unitsPerName;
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
    : firstOnly_(step.firstOnly), unitsLeft_(unitsPerName - averageUnitsPerName) {
    if (step.find.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    pattern_ = compileSearch(step, status);
    if (!pattern_) return;
    matcher_.reset(pattern_->matcher(status));
    if (U_SUCCESS(status)) matcher_->setMatchCallback(&spendBudget, &unitsLeft_, status);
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
    unitsLeft_ += averageUnitsPerName;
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
