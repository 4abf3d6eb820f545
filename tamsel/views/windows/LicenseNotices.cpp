/*
 * Parses in two levels: the collected text is first cut at its ruled lines, then each library's
 * part is cut into paragraphs of fields. Parts headed by a path are gathered before any library is
 * read, because the libraries' texts refer to them by that path. Lines that fit neither a field
 * nor its continuation are skipped without an error. The helpers pass values along and share no
 * changing state.
 */
#include "views/windows/LicenseNotices.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString rule = QStringLiteral("════════ ");

struct Field {
    QString name;
    QString firstLine;
    QStringList more;  // continuation lines, one leading space taken off, "." as an empty line
};

using Paragraph = QList<Field>;

// The collected text cut at its header lines: header → body, in order.
QList<std::pair<QString, QString>> sections(const QString& collected) {
    QList<std::pair<QString, QString>> result;
    for (const QString& line : collected.split(QLatin1Char('\n'))) {
        if (line.startsWith(rule) && line.endsWith(rule.trimmed())) {
            // The header sits between nine opening characters (bars and a space) and eight closing
            // bars. "════════ Qt · 6.4.2 ════════" has 28 characters, so this takes 28 - 18 + 1 =
            // 11 from index 9, and trimming removes the last space.
            result.append(std::pair{line.mid(rule.size(), line.size() - 2 * rule.size() + 1).trimmed(), QString()});
        } else if (!result.isEmpty()) {
            // Text ahead of the first header belongs to no part and is dropped.
            result.back().second += line + QLatin1Char('\n');
        }
    }
    return result;
}

QList<Paragraph> paragraphs(const QString& text) {
    QList<Paragraph> result{Paragraph()};
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            // Several blank lines in a row open only one new paragraph.
            if (!result.back().isEmpty()) result.append(Paragraph());
        } else if (line.front().isSpace()) {
            if (result.back().isEmpty()) continue;
            // Only one column is removed, so deeper indentation inside a license text survives.
            const QString content = line.mid(1);
            result.back().back().more.append(content.trimmed() == QLatin1String(".") ? QString() : content);
        } else {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon <= 0) continue;
            result.back().append(Field{line.left(colon), line.mid(colon + 1).trimmed(), {}});
        }
    }
    if (result.back().isEmpty()) result.removeLast();
    return result;
}

// Returns the first match or null. The pointer leads into the paragraph and is valid only while
// that list stays unchanged.
const Field* field(const Paragraph& paragraph, const char* name) {
    for (const Field& each : paragraph)
        if (each.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return &each;
    return nullptr;
}

bool onlyPackaging(const Field& files) {
    QStringList patterns = files.firstLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& line : files.more) patterns += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::ranges::all_of(patterns, [](const QString& pattern) { return pattern.startsWith("debian/"); });
}

// "LGPL-3 or GPL-2+" names two licenses, each with a text of its own.
QStringList licenseNames(const QString& expression) {
    // "A, B, or C" gives A, B and C: the first alternative takes the comma before "or" along with
    // it.
    static const QRegularExpression joins(QStringLiteral(",?\\s+(?:or|and)\\s+|,\\s*"));
    QStringList names = expression.split(joins, Qt::SkipEmptyParts);
    for (QString& name : names) name = name.trimmed();
    return names;
}

QString joined(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    return text.trimmed();
}

// A text that refers to a common license ("… can be found in /usr/share/common-licenses/GPL-3")
// is followed by that license.
QString withCommonTexts(const QString& text, const QMap<QString, QString>& common) {
    // The last character may not be a dot or hyphen, so a sentence ending in "GPL-3." yields the
    // path without its full stop.
    static const QRegularExpression reference(QStringLiteral("/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]"));
    QStringList referred;
    for (const auto& match : reference.globalMatch(text))
        if (common.contains(match.captured()) && !referred.contains(match.captured()))
            referred.append(match.captured());
    QString result = text;
    for (const QString& path : referred) result += QStringLiteral("\n\n") + common.value(path);
    return result;
}

LicenseNotice notice(const QString& header, const QString& body, const QMap<QString, QString>& common) {
    const qsizetype dot = header.lastIndexOf(QStringLiteral(" · "));
    LicenseNotice result{dot < 0 ? header : header.left(dot), dot < 0 ? QString() : header.mid(dot + 3), {}, {}, {}};
    const auto parts = paragraphs(body);
    if (parts.isEmpty() || !field(parts.front(), "Format")) {
        result.texts.append(LicenseNotice::Text{QString(), body.trimmed()});
        return result;
    }

    QMap<QString, QString> texts;  // license name → its text, from whichever paragraph has one
    for (const Paragraph& part : parts) {
        const Field* license = field(part, "License");
        if (!license) continue;
        const Field* files = field(part, "Files");
        if (!license->more.isEmpty() && !(files && onlyPackaging(*files)))
            texts.insert(license->firstLine, joined(license->more));
        // A License paragraph without Files has done its work by supplying a text; only paragraphs
        // with Files decide which licenses are listed.
        if (!files || onlyPackaging(*files)) continue;
        if (!result.licenses.contains(license->firstLine)) result.licenses.append(license->firstLine);
        const Field* copyright = field(part, "Copyright");
        if (result.copyright.isEmpty() && copyright) {
            QStringList holders{copyright->firstLine};
            for (const QString& line : copyright->more) holders.append(line.trimmed());
            result.copyright = holders.join(QLatin1Char('\n')).trimmed();
        }
    }
    for (const QString& expression : result.licenses) {
        for (const QString& name : licenseNames(expression)) {
            if (std::ranges::any_of(result.texts, [&](const LicenseNotice::Text& t) { return t.license == name; }))
                continue;
            // The map's keys are whole License lines, so a text given under "LGPL-3 or GPL-2+" is
            // found through the expression when the single name has none. A name without either
            // stays listed but gets no text.
            const QString text = texts.value(name, texts.value(expression));
            if (!text.isEmpty()) result.texts.append(LicenseNotice::Text{name, withCommonTexts(text, common)});
        }
    }
    return result;
}

}  // namespace

QList<LicenseNotice> parseLicenseNotices(const QString& collected) {
    const auto parts = sections(collected);
    QMap<QString, QString> common;
    for (const auto& [header, body] : parts)
        if (header.startsWith(QLatin1Char('/'))) common.insert(header, body.trimmed());
    QList<LicenseNotice> result;
    for (const auto& [header, body] : parts)
        if (!header.startsWith(QLatin1Char('/'))) result.append(notice(header, body, common));
    return result;
}
