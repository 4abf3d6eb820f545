/*
 * Turns counts into English or German texts, with tr2 choosing the language. The list summary is
 * joined from separate parts, each with its own singular, while the progress texts share one "done
 * of total" form. Summaries print plain digits; progress numbers get thousands separators.
 */
#include "model/CountTexts.h"

#include "model/Language.h"

namespace CountTexts {

namespace {

// Plain decimal, never grouped.
QString number(std::size_t count) {
    return QString::number(static_cast<qulonglong>(count));
}

QString itemPart(std::size_t count) {
    if (count == 1) return tr2("1 item", "1 Eintrag");
    return number(count) + tr2(" items", " Einträge");
}

QString changedPart(std::size_t count) {
    if (count == 0) return tr2("none will be renamed", "keiner wird umbenannt");
    // One needs its own text because the German verb changes with the number: "wird", then
    // "werden".
    if (count == 1) return tr2("1 will be renamed", "1 wird umbenannt");
    return number(count) + tr2(" will be renamed", " werden umbenannt");
}

QString problemPart(std::size_t count) {
    if (count == 1) return tr2("1 problem – fix it before renaming", "1 Problem – erst beheben, dann umbenennen");
    return number(count) + tr2(" problems – fix them before renaming", " Probleme – erst beheben, dann umbenennen");
}

// With thousands separators, as people read long counts: "1,200" / "1.200".
QString grouped(std::size_t count) {
    QString digits = number(count);
    const QChar separator = isGerman() ? QLatin1Char('.') : QLatin1Char(',');
    // Works from the right, so an insertion never shifts a position still to come: "1234567" gets
    // separators at 4 and then at 1, giving "1,234,567". With three digits or fewer `at` starts at
    // 0 or below and nothing is inserted.
    for (auto at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
    return digits;
}

QString ofTotal(std::size_t done, std::size_t total) {
    return grouped(done) + tr2(" of ", " von ") + grouped(total);
}

}  // namespace

QString status(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount) {
    // An empty list hides the other two counts, whatever they are.
    if (itemCount == 0) return tr2("No items in the list", "Keine Einträge in der Liste");
    QString text = itemPart(itemCount) + QStringLiteral(" · ") + changedPart(changedCount);
    if (problemCount > 0) text += QStringLiteral(" · ") + problemPart(problemCount);
    return text;
}

QString progress(WorkKind kind, std::size_t done, std::size_t total) {
    switch (kind) {
        case WorkKind::renaming:
            return tr2("Renaming: ", "Umbenennen: ") + ofTotal(done, total);
        case WorkKind::undoing:
            return tr2("Undoing: ", "Rückgängig machen: ") + ofTotal(done, total);
        case WorkKind::recovering:
            return tr2("Restoring names: ", "Namen wiederherstellen: ") + ofTotal(done, total);
        case WorkKind::adding:
            // Without a total there is nothing to count against, so this avoids "0 of 0"; the
            // other kinds do show it.
            if (total == 0) return tr2("Listing folders …", "Ordner werden gelesen …");
            return tr2("Adding files: ", "Dateien hinzufügen: ") + ofTotal(done, total);
    }
    // Reached only by a value outside the cases above.
    return {};
}

QString captureDateProgress(std::size_t done, std::size_t total) {
    return tr2("Reading capture dates: ", "Aufnahmedaten werden gelesen: ") + ofTotal(done, total);
}

QString renamedCount(std::size_t count) {
    if (count == 1) return tr2("1 item renamed", "1 Eintrag umbenannt");
    return number(count) + tr2(" items renamed", " Einträge umbenannt");
}

}  // namespace CountTexts
