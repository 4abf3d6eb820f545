/*
 * Words counts as short English or German texts for the status line, for running work and for
 * finished renamings. Small helpers each word one part, with forms of their own where the grammar
 * changes at zero or one, and the public functions join these parts. Only the progress texts group
 * their digits: 1200 items read “1200 items” in the status, but “1,200” while work runs.
 */
#include "shared/CountTexts.h"

#include "shared/Language.h"

namespace CountTexts {

namespace {

std::string itemPart(std::size_t count) {
    if (count == 1) return localized("1 item", "1 Eintrag");
    return std::to_string(count) + localized(" items", " Einträge");
}

std::string changedPart(std::size_t count) {
    if (count == 0) return localized("none will be renamed", "keiner wird umbenannt");
    if (count == 1) return localized("1 will be renamed", "1 wird umbenannt");
    return std::to_string(count) + localized(" will be renamed", " werden umbenannt");
}

// Has no form for zero, because status() leaves this part out when there are no problems.
std::string problemPart(std::size_t count) {
    if (count == 1) return localized("1 problem – fix it before renaming", "1 Problem – erst beheben, dann umbenennen");
    return std::to_string(count) +
           localized(" problems – fix them before renaming", " Probleme – erst beheben, dann umbenennen");
}

// With thousands separators, as people read long counts: "1,200" / "1.200".
std::string grouped(std::size_t count) {
    std::string digits = std::to_string(count);
    const char separator = isGerman() ? '.' : ',';
    // Goes from right to left, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 at 4, then 1,234,567 at 1. The position is signed because it drops below
    // zero at the end, and stopping at 0 keeps 123 from becoming “,123”.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, separator);
    return digits;
}

std::string ofTotal(std::size_t done, std::size_t total) {
    return grouped(done) + localized(" of ", " von ") + grouped(total);
}

}  // namespace

// An empty list has a text of its own and the other two counts are then ignored.
std::string status(std::size_t itemCount, std::size_t changedCount, std::size_t problemCount) {
    if (itemCount == 0) return localized("No items in the list", "Keine Einträge in der Liste");
    std::string text = itemPart(itemCount) + " · " + changedPart(changedCount);
    if (problemCount > 0) text += " · " + problemPart(problemCount);
    return text;
}

std::string progress(WorkKind kind, std::size_t done, std::size_t total) {
    switch (kind) {
        case WorkKind::renaming:
            return localized("Renaming: ", "Umbenennen: ") + ofTotal(done, total);
        case WorkKind::undoing:
            return localized("Undoing: ", "Rückgängig machen: ") + ofTotal(done, total);
        case WorkKind::recovering:
            return localized("Restoring names: ", "Namen wiederherstellen: ") + ofTotal(done, total);
        case WorkKind::adding:
            // A total of zero means here that the folders are still being listed; “0 of 0” would
            // tell the user nothing.
            if (total == 0) return localized("Listing folders …", "Ordner werden gelesen …");
            return localized("Adding files: ", "Dateien hinzufügen: ") + ofTotal(done, total);
    }
    return {};
}

std::string captureDateProgress(std::size_t done, std::size_t total) {
    return localized("Reading capture dates: ", "Aufnahmedaten werden gelesen: ") + ofTotal(done, total);
}

std::string renamedCount(std::size_t count) {
    if (count == 1) return localized("1 item renamed", "1 Eintrag umbenannt");
    return std::to_string(count) + localized(" items renamed", " Einträge umbenannt");
}

}  // namespace CountTexts
