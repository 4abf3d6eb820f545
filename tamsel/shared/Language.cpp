/*
 * Picks the interface language from the environment, without Qt. The variables are searched for
 * the first usable language code, and isGerman() keeps the answer for the rest of the process.
 */
#include "shared/Language.h"

#include <cstdlib>
#include <string_view>

namespace {

// The text of a variable; unset and empty are alike.
std::string_view valueOf(const std::function<const char*(const char*)>& variable, const char* name) {
    // The view points into the variable's own memory, so that must stay valid until the search has
    // ended.
    const char* value = variable(name);
    return value ? std::string_view(value) : std::string_view();
}

// What a locale name such as "de_DE.UTF-8@euro" starts with, when that can be a language code.
std::string_view languageCode(std::string_view entry) {
    const std::string_view code = entry.substr(0, entry.find_first_of("_-.@"));
    // Drops “C” and “POSIX”, which name no language.
    if (code.size() < 2 || code.size() > 3) return {};
    for (const char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
    return code;
}

}  // namespace

std::string firstPreferredLanguage(const std::function<const char*(const char* name)>& variable) {
    std::string_view entries = valueOf(variable, "LANGUAGE");
    if (entries.empty()) {
        // The first variable that is set decides alone: with LC_ALL=C and LANG=de_DE the result is
        // “C”.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            entries = valueOf(variable, name);
            if (!entries.empty()) break;
        }
    }
    while (!entries.empty()) {
        const auto end = entries.find(':');
        const std::string_view code = languageCode(entries.substr(0, end));
        if (!code.empty()) return std::string(code);
        // The last entry needs its own case: npos + 1 wraps to 0, and the loop would read the same
        // entry forever.
        entries = end == std::string_view::npos ? std::string_view() : entries.substr(end + 1);
    }
    return "C";
}

bool isGerman() {
    static const bool german = firstPreferredLanguage(&::getenv).starts_with("de");
    return german;
}
