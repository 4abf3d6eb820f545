#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "NameMill/NameProblem.h"

// The command line's own texts. Like the window, every message is an English/German pair chosen by
// isGerman(); "%1", "%2" … are filled in order.
namespace CliText {

std::string say(const char* english, const char* german);
std::string say(const char* english, const char* german, std::string_view arg1);
std::string say(const char* english, const char* german, std::string_view arg1, std::string_view arg2);
std::string say(const char* english, const char* german, std::string_view arg1, std::string_view arg2,
                std::string_view arg3);

// A name or path in the interface language's quotation marks, on one line: invalid UTF-8 bytes and
// control characters escaped.
std::string inQuotes(std::string_view name);

// The window's status line: "3 items · 2 will be renamed · 1 problem – fix it before renaming".
std::string statusLine(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount);

// "1 item renamed" / "12 items renamed", as the window says after a renaming.
std::string renamedCount(std::size_t count);

// The window's text for each problem, looked up once so output needs no conversion per item.
class ProblemTexts {
public:
    ProblemTexts();
    const std::string& operator[](NameMill::NameProblem problem) const;

private:
    std::array<std::string, NameMill::allCases<NameMill::NameProblem>().size()> texts_;
};

}  // namespace CliText
