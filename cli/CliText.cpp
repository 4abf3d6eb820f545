/*
 * Builds the message texts the commands print. The say overloads first choose the language and
 * then fill the placeholders, so both texts of a pair must work with the same arguments. Quoting
 * and the problem table prepare pieces that go into such output.
 */
#include "CliText.h"

#include "NameMill/Utf8.h"
#include "OutputText.h"
#include "shared/CountTexts.h"
#include "shared/Language.h"
#include "shared/Placeholders.h"
#include "shared/ProblemText.h"

namespace CliText {

std::string say(const char* english, const char* german) {
    return localized(english, german);
}

std::string say(const char* english, const char* german, std::string_view arg1) {
    return filled(localized(english, german), {arg1});
}

std::string say(const char* english, const char* german, std::string_view arg1, std::string_view arg2) {
    return filled(localized(english, german), {arg1, arg2});
}

std::string say(const char* english, const char* german, std::string_view arg1, std::string_view arg2,
                std::string_view arg3) {
    return filled(localized(english, german), {arg1, arg2, arg3});
}

std::string inQuotes(std::string_view name) {
    std::string shown;
    // Escaping comes before the quotation marks are added, so the marks themselves are never
    // escaped.
    OutputText::appendShown(shown, NameMill::escapedUtf8(name));
    return isGerman() ? "„" + shown + "“" : "“" + shown + "”";
}

std::string statusLine(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount) {
    return CountTexts::status(itemCount, changedCount, problemCount);
}

std::string renamedCount(std::size_t count) {
    return CountTexts::renamedCount(count);
}

ProblemTexts::ProblemTexts() {
    // The enum value is the index into the array, which has one slot per case: the values must run
    // from 0 without gaps, or a text would land outside it.
    for (const auto problem : NameMill::allCases<NameMill::NameProblem>())
        texts_[static_cast<std::size_t>(problem)] = problemText(problem);
}

const std::string& ProblemTexts::operator[](NameMill::NameProblem problem) const {
    return texts_[static_cast<std::size_t>(problem)];
}

}  // namespace CliText
