#include "model/VersionText.h"

#include "BuildInfo.h"
#include "model/Language.h"

QString versionText(const QString& program) {
    // Another program name is followed by the package it belongs to: “tamsel-cli” becomes
    // “tamsel-cli (tamsel)”.
    const QString name = program == QLatin1String("tamsel") ? program : program + QStringLiteral(" (tamsel)");
    return name + QLatin1Char(' ') + QString::fromUtf8(BuildInfo::version) + QStringLiteral("\nCopyright ") +
           QString::fromUtf8(BuildInfo::copyright) + QLatin1Char('\n') +
           tr2("License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n",
               "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
               "Dies ist freie Software: du darfst sie ändern und weitergeben.\n"
               "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
}
