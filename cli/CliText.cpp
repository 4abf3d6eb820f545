#include "CliText.h"

#include <QString>

#include "NameMill/Utf8.h"
#include "OutputText.h"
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

std::string inQuotes(std::string_view name) {
    std::string shown;
    OutputText::appendShown(shown, NameMill::escapedUtf8(name));
    return isGerman() ? "„" + shown + "“" : "“" + shown + "”";
}

std::string statusLine(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount) {
    if (itemCount == 0) return say("No items in the list", "Keine Einträge in der Liste");
    const auto count = [](std::size_t n) { return std::to_string(n); };
    std::string line = itemCount == 1 ? say("1 item", "1 Eintrag") : say("%1 items", "%1 Einträge", count(itemCount));
    line += " · ";
    if (changedCount == 0)
        line += say("none will be renamed", "keiner wird umbenannt");
    else if (changedCount == 1)
        line += say("1 will be renamed", "1 wird umbenannt");
    else
        line += say("%1 will be renamed", "%1 werden umbenannt", count(changedCount));
    if (problemCount == 1)
        line += " · " + say("1 problem – fix it before renaming", "1 Problem – erst beheben, dann umbenennen");
    else if (problemCount > 1)
        line += " · " + say("%1 problems – fix them before renaming", "%1 Probleme – erst beheben, dann umbenennen",
                            count(problemCount));
    return line;
}

std::string renamedCount(std::size_t count) {
    if (count == 1) return say("1 item renamed", "1 Eintrag umbenannt");
    return say("%1 items renamed", "%1 Einträge umbenannt", std::to_string(count));
}

ProblemTexts::ProblemTexts() {
    for (const auto problem : NameMill::allCases<NameMill::NameProblem>())
        texts_[static_cast<std::size_t>(problem)] = problemText(problem).toStdString();
}

const std::string& ProblemTexts::operator[](NameMill::NameProblem problem) const {
    return texts_[static_cast<std::size_t>(problem)];
}

}  // namespace CliText
