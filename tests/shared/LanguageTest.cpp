/*
 * Checks firstPreferredLanguage() against a table of environments, each with the language code
 * expected. The table pins the precedence LANGUAGE, LC_ALL, LC_MESSAGES, LANG, where an empty
 * variable counts as unset. LANGUAGE is a list whose first usable entry wins, so C:de gives de; if
 * it has none, the answer is C and LANG is not asked. The function takes its variables through a
 * lookup, so the table needs no change to the real environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shared/Language.h"

namespace {

struct LanguageCase {
    const char* name;
    // A variable missing here is unset; one with an empty value is set but empty, which is a case
    // of its own.
    std::map<std::string, std::string> environment;
    const char* first;  // the first preferred language
};

// What Qt's QLocale::system().uiLanguages() starts with on Linux for the same environment.
const LanguageCase languageCases[] = {
    {"Unset", {}, "C"},
    {"CLocale", {{"LANG", "C"}}, "C"},
    {"PosixLocale", {{"LANG", "POSIX"}}, "C"},
    {"CUtf8Locale", {{"LANG", "C.UTF-8"}}, "C"},
    {"Lang", {{"LANG", "de_DE.UTF-8"}}, "de"},
    {"LangWithModifier", {{"LANG", "de@euro"}}, "de"},
    {"LangOfThreeLetters", {{"LANG", "deu"}}, "deu"},
    {"LangWithDash", {{"LANG", "de-DE"}}, "de"},
    {"LangNoLanguageCode", {{"LANG", "german"}}, "C"},
    {"LangOneLetter", {{"LANG", "d_DE"}}, "C"},
    {"LangNoCode", {{"LANG", "_DE"}}, "C"},
    {"LangNotAlphanumeric", {{"LANG", "de;x"}}, "C"},
    {"UpperCaseKept", {{"LANG", "DE_de"}}, "DE"},
    {"MessagesBeatLang", {{"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, "de"},
    {"AllBeatsMessages", {{"LC_ALL", "en_US"}, {"LC_MESSAGES", "de_DE"}}, "en"},
    {"AllCBeatsLang", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "C"},
    {"MessagesPosixBeatsLang", {{"LC_MESSAGES", "POSIX"}, {"LANG", "de_DE"}}, "C"},
    {"EmptyAllIsUnset", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de"}}, "de"},
    {"LanguageBeatsAll", {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "de"},
    {"LanguageListFirst", {{"LANGUAGE", "fr:de"}, {"LANG", "de_DE"}}, "fr"},
    {"LanguageSkipsUnusable", {{"LANGUAGE", "C:de"}, {"LANG", "en_US"}}, "de"},
    {"LanguageSkipsEmpty", {{"LANGUAGE", ":de"}}, "de"},
    {"LanguageUnknownCodeCounts", {{"LANGUAGE", "xx:de"}}, "xx"},
    {"LanguageAllUnusable", {{"LANGUAGE", "C"}, {"LANG", "de_DE"}}, "C"},
    {"LanguageNotAscii", {{"LANGUAGE", "d\xc3\xa9"}}, "C"},
    {"EmptyLanguageIsUnset", {{"LANGUAGE", ""}, {"LANG", "de_AT"}}, "de"},
    {"TestEnvironment", {{"LANGUAGE", "en"}, {"LC_ALL", "C.UTF-8"}}, "en"},
};

class FirstPreferredLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(FirstPreferredLanguage, ReadsTheEnvironmentAsQtDoes) {
    const auto& environment = GetParam().environment;
    // Answers like getenv(): null for an unset variable, otherwise a pointer into the test's
    // parameter, which outlives the call.
    const auto variable = [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(firstPreferredLanguage(variable), GetParam().first);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Environments, FirstPreferredLanguage, ::testing::ValuesIn(languageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Language, TestsRunInEnglish) {
    EXPECT_FALSE(isGerman());
    EXPECT_EQ(localized("Rename", "Umbenennen"), "Rename");
}

}  // namespace
