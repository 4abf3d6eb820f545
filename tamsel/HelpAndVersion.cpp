/*
 * Scans the arguments for a help or version option and prints the matching text as UTF-8 to
 * standard output. The result tells main whether to end at once. main calls this before it creates
 * the QApplication, so the code here must work without one.
 */
#include "HelpAndVersion.h"

#include <cstdio>
#include <string_view>

#include "BuildInfo.h"
#include "model/Language.h"
#include "shared/VersionText.h"

namespace {

QString helpText() {
    // The .arg call binds to the second tr2 only, so the usage text above is never searched for
    // placeholders. %1 takes the website for the current language, %2 the contact address.
    return tr2("Usage: tamsel [OPTION]... [FILE]...\n"
               "Rename many files and folders at once: every new name is visible before anything moves.\n"
               "\n"
               "Opens the tamsel window and adds the FILEs (paths or file:// addresses) to its list.\n"
               "When a tamsel window is open already, the FILEs are added to that window instead.\n"
               "\n"
               "  -h, --help     show this help and exit\n"
               "  --version      show the version and license and exit\n"
               "\n"
               "A FILE whose name begins with \"-\" is given as ./NAME. The options of Qt applications are\n"
               "accepted as well. For scripts: tamsel-cli --help\n",
               "Aufruf: tamsel [OPTION]... [DATEI]...\n"
               "Viele Dateien und Ordner auf einmal umbenennen: jeder neue Name ist sichtbar, bevor sich etwas "
               "bewegt.\n"
               "\n"
               "Öffnet das Fenster von tamsel und fügt die DATEIen (Pfade oder file://-Adressen) der Liste hinzu.\n"
               "Ist schon ein Fenster von tamsel offen, kommen die DATEIen stattdessen dorthin.\n"
               "\n"
               "  -h, --help     diese Hilfe zeigen und beenden\n"
               "  --version      Version und Lizenz zeigen und beenden\n"
               "\n"
               "Eine DATEI, deren Name mit \"-\" beginnt, wird als ./NAME angegeben. Die Optionen von\n"
               "Qt-Anwendungen gelten ebenfalls. Für Skripte: tamsel-cli --help\n") +
           tr2("\nHelp and contact: %1 · %2\n", "\nHilfe und Kontakt: %1 · %2\n")
               .arg(QString::fromUtf8(isGerman() ? BuildInfo::websiteGerman : BuildInfo::website),
                    QString::fromUtf8(BuildInfo::contactEmail));
}

// Returns true whatever happens, so that printHelpOrVersion can print and report success in one
// return statement.
bool print(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return true;
}

}  // namespace

bool printHelpOrVersion(int argc, char** argv) {
    // Starts at 1 to pass over the program name. The first match wins, wherever it stands: "a.txt
    // --version --help" prints the version. Only exact spellings count, so "--help=x" is passed
    // over.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return print(helpText());
        if (arg == "--version") return print(QString::fromStdString(versionText("tamsel")));
    }
    return false;
}
