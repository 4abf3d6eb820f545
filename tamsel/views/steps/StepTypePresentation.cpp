/*
 * Maps each step kind to its title and its symbol name through two switches that need a matching
 * case for every kind. The titles pass through tr2() on each call, and callers store the result in
 * labels and menu entries. The symbol names are keys for symbolIcon().
 */
#include "views/steps/StepTypePresentation.h"

#include "model/Language.h"

using NameMill::StepType;

namespace StepTypePresentation {

QString title(StepType type) {
    switch (type) {
        case StepType::replace:
            return tr2("Replace", "Ersetzen");
        case StepType::insert:
            return tr2("Insert Text", "Text einfügen");
        case StepType::remove:
            return tr2("Remove Characters", "Zeichen entfernen");
        case StepType::number:
            return tr2("Number", "Nummerieren");
        case StepType::date:
            return tr2("Insert Date", "Datum einfügen");
        case StepType::pattern:
            return tr2("New Name from Pattern", "Neuer Name nach Muster");
        case StepType::changeCase:
            return tr2("Change Case", "Groß-/Kleinschreibung");
        case StepType::clean:
            return tr2("Clean Up", "Bereinigen");
        case StepType::fileExtension:
            return tr2("Change Extension", "Erweiterung ändern");
    }
    // Reached just for a value outside the listed kinds; a card header would then show its number
    // with no title.
    return {};
}

// A name returned here must be one that symbolIcon() can find among the registered symbols, so a
// new kind also needs its picture there.
QString symbolName(StepType type) {
    switch (type) {
        case StepType::replace:
            return QStringLiteral("arrow.left.arrow.right");
        case StepType::insert:
            return QStringLiteral("text.insert");
        case StepType::remove:
            return QStringLiteral("delete.left");
        case StepType::number:
            return QStringLiteral("number");
        case StepType::date:
            return QStringLiteral("calendar");
        case StepType::pattern:
            return QStringLiteral("curlybraces");
        case StepType::changeCase:
            return QStringLiteral("textformat");
        case StepType::clean:
            return QStringLiteral("sparkles");
        case StepType::fileExtension:
            return QStringLiteral("doc.badge.ellipsis");
    }
    return {};
}

}  // namespace StepTypePresentation
