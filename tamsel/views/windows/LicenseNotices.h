#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One included library as the licenses window shows it, read from its package's machine-readable
// copyright file: the packaging's own paragraphs (debian/*) and the format's headers are left out.
struct LicenseNotice {
    struct Text {
        QString license;  // the short name, as "BSD-3-clause"
        QString text;     // paragraphs separated by empty lines, without the file's indentation

        bool operator==(const Text&) const = default;
    };

    QString software;      // "Qt"
    QString version;       // the upstream version, as "6.4.2"
    QStringList licenses;  // the licenses of its files, those of the main files first
    QString copyright;     // the holders of the main files
    QList<Text> texts;     // each license's text once, followed by the common text it refers to

    bool operator==(const LicenseNotice&) const = default;
};

// The collected text: for each library a line "════════ <software> · <version> ════════" and its
// copyright file, then for each common license a file refers to a line "════════ <path> ════════"
// and that file. A library whose file is not in the machine-readable format keeps its whole text.
QList<LicenseNotice> parseLicenseNotices(const QString& collected);
