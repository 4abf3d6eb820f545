/*
 * Turns the reason a new name is blocked into one sentence for the user, picking the English or
 * German half of a pair by the interface language.
 */
#include "model/ProblemText.h"

#include "model/Language.h"

QString problemText(NameMill::NameProblem problem) {
    using NameMill::NameProblem;
    switch (problem) {
        case NameProblem::empty:
            return tr2("The name would be empty.", "Der Name wäre leer.");
        case NameProblem::invalidCharacters:
            return tr2("The name contains “/” or “:”, which is not allowed.",
                       "Der Name enthält „/“ oder „:“ – das ist nicht erlaubt.");
        case NameProblem::tooLong:
            return tr2("The name is too long.", "Der Name ist zu lang.");
        case NameProblem::duplicate:
            return tr2("Several items would get this name.", "Mehrere Einträge bekämen diesen Namen.");
        case NameProblem::exists:
            return tr2("The folder already contains a file with this name.",
                       "Im Ordner gibt es schon eine Datei mit diesem Namen.");
    }
    // The switch has no default, so a compiler can warn about a problem without a text; a value
    // outside the enumeration gives an empty string.
    return {};
}
