/*
 * Maps a name problem to one sentence in the interface language.
 */
#include "shared/ProblemText.h"

#include "shared/Language.h"

std::string problemText(NameMill::NameProblem problem) {
    using NameMill::NameProblem;
    // There is no default case, so a compiler that warns about unhandled enum values can point to
    // a newly added problem without a text.
    switch (problem) {
        case NameProblem::empty:
            return localized("The name would be empty.", "Der Name wäre leer.");
        case NameProblem::invalidCharacters:
            return localized("The name contains “/” or “:”, which is not allowed.",
                             "Der Name enthält „/“ oder „:“ – das ist nicht erlaubt.");
        case NameProblem::tooLong:
            return localized("The name is too long.", "Der Name ist zu lang.");
        case NameProblem::duplicate:
            return localized("Several items would get this name.", "Mehrere Einträge bekämen diesen Namen.");
        case NameProblem::exists:
            return localized("The folder already contains a file with this name.",
                             "Im Ordner gibt es schon eine Datei mit diesem Namen.");
    }
    // Reached only by a value that matches no case; the caller then gets an empty text.
    return {};
}
