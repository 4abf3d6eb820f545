/*
 * Composes the version notice from the build information, with the license part in the interface
 * language.
 */
#include "shared/VersionText.h"

#include "BuildInfo.h"
#include "shared/Language.h"

std::string versionText(const std::string& program) {
    // A program with another name also shows what it belongs to: "tamsel-cli" becomes "tamsel-cli
    // (tamsel)", while "tamsel" stands alone.
    const std::string name = program == "tamsel" ? program : program + " (tamsel)";
    return name + ' ' + BuildInfo::version + "\nCopyright " + BuildInfo::copyright + '\n' +
           localized(
               "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n",
               "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
               "Dies ist freie Software: du darfst sie ändern und weitergeben.\n"
               "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
}
