/*
 * Gives Qt's own texts a German translation when the interface is German, by stacking a one-entry
 * translator for a key name on top of Qt's catalogue.
 */
#include "views/desktop/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "model/Language.h"

namespace {

// The German names of keys that Qt's German catalogue leaves in English ("Strg+Return").
class GermanKeyNames : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        if (qstrcmp(context, "QShortcut") == 0 && qstrcmp(sourceText, "Return") == 0) return QStringLiteral("Eingabe");
        // A null string means "no translation here", so Qt goes on to the catalogue installed
        // before this one.
        return {};
    }
    // No catalogue is loaded into this translator, so the base class would report it as empty.
    bool isEmpty() const override { return false; }
};

}  // namespace

bool installQtTranslations(QCoreApplication& app) {
    if (!isGerman()) return false;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Installed last, asked first.
    QCoreApplication::installTranslator(new GermanKeyNames(&app));
    return true;
}
