/*
 * Builds the messages about interrupted renamings, from the waiting journals before a recovery and
 * from its reports afterwards. The question and the refusal share one opening sentence, which adds
 * up the entries of the waiting renamings and lists their folders; they differ in what they tell
 * the user to do next. The report sums up the results of the journals in one sentence, then adds a
 * paragraph of paths for each kind of trouble that occurred. The functions only put text together
 * and change no files.
 */
#include "model/RecoveryTexts.h"

#include <QStringList>

#include <algorithm>
#include <set>

#include "model/Language.h"

namespace RecoveryTexts {

namespace {

// Keeps the sentence short when many folders are involved; those beyond this number are only
// counted.
constexpr std::size_t shownFolders = 5;

QString number(std::size_t count) {
    return QString::number(static_cast<qulonglong>(count));
}

// After "of" / "von", which takes the dative in German.
QString ofEntries(std::size_t count) {
    if (count == 1) return tr2("1 entry", "1 Eintrag");
    return number(count) + tr2(" entries", " Einträgen");
}

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// "“/a”, “/b” and 3 more folders", the first few in the interface language's quotation marks.
QString folderList(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    // A set, so that a folder named by several journals is listed and counted once. It also sorts
    // the paths, so which ones are shown does not depend on the order of the journals.
    std::set<std::filesystem::path> folders;
    for (const auto& renaming : waiting) folders.insert(renaming.folders.begin(), renaming.folders.end());
    QStringList shown;
    for (const auto& folder : folders) {
        if (shown.size() == static_cast<qsizetype>(shownFolders)) break;
        shown << (isGerman() ? QStringLiteral("„%1“") : QStringLiteral("“%1”")).arg(pathText(folder));
    }
    QString text = shown.join(QStringLiteral(", "));
    // With 8 folders, five are named and “ and 3 more folders” follows. The number is filled in
    // before this part is appended, so a “%1” in a folder's own name stays untouched.
    if (folders.size() > shownFolders)
        text += tr2(" and %1 more folders", " und %1 weiteren Ordnern").arg(number(folders.size() - shownFolders));
    return text;
}

std::size_t entriesOf(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    std::size_t count = 0;
    for (const auto& renaming : waiting) count += renaming.entryCount;
    return count;
}

QString what(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    // One interrupted undo among several renamings is enough for the wording that covers both.
    const bool anyUndo = std::any_of(waiting.begin(), waiting.end(), [](const auto& renaming) {
        return renaming.action == NameMill::JournalAction::undo;
    });
    const QString count = ofEntries(entriesOf(waiting));
    // Without entries there is nothing to count and perhaps no folder to name, so this sentence
    // has no placeholders.
    if (entriesOf(waiting) == 0) return tr2("A renaming was interrupted.", "Eine Umbenennung wurde unterbrochen.");
    // Both values go in with one call, which fills the placeholders in a single pass: a “%2”
    // inside a folder name is not taken for one.
    return (anyUndo ? tr2("Renaming or undoing %1 in %2 was interrupted.",
                          "Das Umbenennen oder Zurücknehmen von %1 in %2 wurde unterbrochen.")
                    : tr2("Renaming %1 in %2 was interrupted.", "Das Umbenennen von %1 in %2 wurde unterbrochen."))
        .arg(count, folderList(waiting));
}

// Adds nothing for an empty list, so a lead never stands without paths below it. Otherwise a blank
// line separates the paragraph from earlier text, and each path gets a line of its own.
void appendPaths(QString& text, const QString& lead, const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) return;
    if (!text.isEmpty()) text += QStringLiteral("\n\n");
    text += lead;
    for (const auto& path : paths) text += QStringLiteral("\n") + pathText(path);
}

}  // namespace

QString question(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    return what(waiting) + QStringLiteral("\n\n") +
           tr2("Restore the names they had before? If you leave them as they are, the journal is kept and "
               "“tamsel-cli recover” can restore them later.",
               "Sollen sie ihre vorherigen Namen zurückbekommen? Bleibt alles, wie es ist, wird das Protokoll "
               "aufbewahrt, und „tamsel-cli recover“ kann sie später wiederherstellen.");
}

QString restoreButton() {
    return tr2("Restore Old Names", "Alte Namen wiederherstellen");
}

QString leaveButton() {
    return tr2("Leave as They Are", "So lassen");
}

QString waiting(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    return what(waiting) + QStringLiteral(" ") +
           tr2("Run “tamsel-cli recover” first.", "Zuerst „tamsel-cli recover“ ausführen.");
}

// The lead ends by asking the user to remove the journal, so `reason` has to tell which file that
// is.
QString journalNotRemoved(const QString& reason) {
    return tr2("The renaming is done, but its journal could not be removed; the next start would offer to turn "
               "it back. Please remove it:\n\n",
               "Die Umbenennung ist erledigt, aber ihr Protokoll ließ sich nicht entfernen; beim nächsten Start "
               "würde angeboten, sie zurückzunehmen. Bitte entfernen:\n\n") +
           reason;
}

QString report(const std::vector<NameMill::RecoveryReport>& reports) {
    if (reports.empty()) return tr2("Nothing to recover.", "Nichts wiederherzustellen.");
    std::size_t restored = 0;
    std::vector<std::filesystem::path> unrestored, missing, unreadable;
    for (const auto& report : reports) {
        // What is neither unrestored nor missing counts as restored: 5 entries with 1 unrestored
        // and 1 missing add 3. The counts are unsigned, so the two lists together must not be
        // longer than entryCount.
        restored += report.entryCount - report.unrestored.size() - report.missing.size();
        unrestored.insert(unrestored.end(), report.unrestored.begin(), report.unrestored.end());
        missing.insert(missing.end(), report.missing.begin(), report.missing.end());
        // Only the journal's path is listed, not what the failure says. The journal's entries
        // still take part in the sums above.
        if (report.failure) unreadable.push_back(report.file);
    }
    // Only the plural text has a placeholder, so arg() belongs to that branch alone. Zero takes
    // the plural as well.
    QString text = restored == 1
                       ? tr2("The interrupted renaming was turned back: 1 entry has its name from before again.",
                             "Die unterbrochene Umbenennung wurde zurückgenommen: 1 Eintrag trägt wieder seinen "
                             "Namen von vorher.")
                       : tr2("The interrupted renaming was turned back: %1 entries have their names from before again.",
                             "Die unterbrochene Umbenennung wurde zurückgenommen: %1 Einträge tragen wieder ihre "
                             "Namen von vorher.")
                             .arg(number(restored));
    appendPaths(text,
                tr2("Not all files could get their names back. No file is lost; these are now here:",
                    "Nicht alle Dateien bekamen ihre Namen zurück. Keine Datei ist verloren; diese liegen jetzt hier:"),
                unrestored);
    appendPaths(text,
                tr2("These were not found where the journal expected them (their names before):",
                    "Diese fanden sich nicht dort, wo das Protokoll sie erwartete (ihre Namen von vorher):"),
                missing);
    appendPaths(text,
                tr2("These journals could not be read or removed and were kept:",
                    "Diese Protokolle ließen sich nicht lesen oder entfernen und wurden aufbewahrt:"),
                unreadable);
    return text;
}

}  // namespace RecoveryTexts
