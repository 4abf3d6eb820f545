#pragma once

#include <functional>
#include <string>

// The interface language, chosen once per process from the first preferred language. Every
// user-visible text is an English/German pair.
bool isGerman();

// The English or German text, by isGerman().
inline std::string localized(const char* english, const char* german) {
    return isGerman() ? german : english;
}

// The language code of the first preferred language, read from the environment as Qt reads it on
// Linux: the entries of LANGUAGE, else the messages locale (LC_ALL, LC_MESSAGES, LANG); an entry
// counts when its language code has two or three ASCII letters or digits. "C" when none does
// (also for the "C" and "POSIX" locales and an empty environment).
std::string firstPreferredLanguage(const std::function<const char*(const char* name)>& variable);
