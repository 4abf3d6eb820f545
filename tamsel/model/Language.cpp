/*
 * Picks German or English from the system's first interface language, once per process; an empty
 * list counts as German.
 */
#include "model/Language.h"

#include <QLocale>
#include <QStringList>

bool isGerman() {
    static const bool german = [] {
        const QStringList languages = QLocale::system().uiLanguages();
        const QString first = languages.isEmpty() ? QStringLiteral("de") : languages.first();
        return first.startsWith(QLatin1String("de"));
    }();
    return german;
}
