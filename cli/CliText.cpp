#include "CliText.h"

#include <QString>

#include "NameMill/Utf8.h"
#include "OutputText.h"
#include "model/CountTexts.h"
#include "model/Language.h"
#include "model/ProblemText.h"

namespace CliText {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string say(const char* english, const char* german) {
    return tr2(english, german).toStdString();
}

std::string say(const char* english, const char* german, std::string_view arg1) {
    return tr2(english, german).arg(fromUtf8(arg1)).toStdString();
}

std::string say(const char* english, const char* german, std::string_view arg1, std::string_view arg2) {
    return tr2(english, german).arg(fromUtf8(arg1), fromUtf8(arg2)).toStdString();
}

std::string say(const char* english, const char* german, std::string_view arg1, std::string_view arg2,
                std::string_view arg3) {
    return tr2(english, german).arg(fromUtf8(arg1), fromUtf8(arg2), fromUtf8(arg3)).toStdString();
}

std::string inQuotes(std::string_view name) {
    std::string shown;
    OutputText::appendShown(shown, NameMill::escapedUtf8(name));
    return isGerman() ? "„" + shown + "“" : "“" + shown + "”";
}

std::string statusLine(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount) {
    return CountTexts::status(itemCount, changedCount, problemCount).toStdString();
}

std::string renamedCount(std::size_t count) {
    return CountTexts::renamedCount(count).toStdString();
}

ProblemTexts::ProblemTexts() {
    for (const auto problem : NameMill::allCases<NameMill::NameProblem>())
        texts_[static_cast<std::size_t>(problem)] = problemText(problem).toStdString();
}

const std::string& ProblemTexts::operator[](NameMill::NameProblem problem) const {
    return texts_[static_cast<std::size_t>(problem)];
}

}  // namespace CliText
