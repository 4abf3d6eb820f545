/*
 * Builds the texts about interrupted renamings, both for those still waiting and for the reports
 * of a finished recovery. question() and waiting() share one opening sentence, which what() makes
 * from the entry count and the folder list. report() adds several reports up into one lead
 * sentence, followed by up to three lists of paths. The functions keep no state and only return
 * text.
 */
#include "shared/RecoveryTexts.h"

#include <algorithm>
#include <set>

#include "NameMill/Utf8.h"
#include "shared/Language.h"
#include "shared/Placeholders.h"

namespace RecoveryTexts {

namespace {

// Limits how many folders are named, so that the sentence stays readable when many are involved.
constexpr std::size_t shownFolders = 5;

// After "of" / "von", which takes the dative in German.
std::string ofEntries(std::size_t count) {
    if (count == 1) return localized("1 entry", "1 Eintrag");
    return std::to_string(count) + localized(" entries", " Einträgen");
}

// Bytes that are not UTF-8 are shown as \xHH, so the name can still be told apart.
std::string pathText(const std::filesystem::path& path) {
    return NameMill::escapedUtf8(path.native());
}

// "“/a”, “/b” and 3 more folders", the first few in the interface language's quotation marks.
std::string folderList(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    // The set names a folder once even if several renamings touched it, and sorts the folders, so
    // the text does not depend on the order of the journals.
    std::set<std::filesystem::path> folders;
    for (const auto& renaming : waiting) folders.insert(renaming.folders.begin(), renaming.folders.end());
    std::string text;
    std::size_t shown = 0;
    for (const auto& folder : folders) {
        if (shown == shownFolders) break;
        // The old value is compared before the increment, so the first folder gets no comma in
        // front.
        if (shown++ > 0) text += ", ";
        text += filled(isGerman() ? "„%1“" : "“%1”", {pathText(folder)});
    }
    // Seven different folders give five names and then " and 2 more folders".
    if (folders.size() > shownFolders)
        text += filled(localized(" and %1 more folders", " und %1 weiteren Ordnern"),
                       {std::to_string(folders.size() - shownFolders)});
    return text;
}

std::size_t entriesOf(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    std::size_t count = 0;
    for (const auto& renaming : waiting) count += renaming.entryCount;
    return count;
}

std::string what(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    // One waiting undo is enough to make the sentence speak of renaming or undoing.
    const bool anyUndo = std::any_of(waiting.begin(), waiting.end(), [](const auto& renaming) {
        return renaming.action == NameMill::JournalAction::undo;
    });
    // Covers an empty list as well as journals without entries, where a count and a folder list
    // would say nothing useful.
    if (entriesOf(waiting) == 0)
        return localized("A renaming was interrupted.", "Eine Umbenennung wurde unterbrochen.");
    // The folder list goes in as a value and is not scanned again, so a folder whose name contains
    // "%1" keeps it.
    return filled(
        anyUndo ? localized("Renaming or undoing %1 in %2 was interrupted.",
                            "Das Umbenennen oder Zurücknehmen von %1 in %2 wurde unterbrochen.")
                : localized("Renaming %1 in %2 was interrupted.", "Das Umbenennen von %1 in %2 wurde unterbrochen."),
        {ofEntries(entriesOf(waiting)), folderList(waiting)});
}

// Adds nothing for an empty list, so a lead never stands without paths. Otherwise the block is set
// off from earlier text by a blank line, with each path on its own line.
void appendPaths(std::string& text, const std::string& lead, const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) return;
    if (!text.empty()) text += "\n\n";
    text += lead;
    for (const auto& path : paths) text += "\n" + pathText(path);
}

}  // namespace

std::string question(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    return what(waiting) + "\n\n" +
           localized(
               "Restore the names they had before? If you leave them as they are, the journal is kept and "
               "“tamsel-cli recover” can restore them later.",
               "Sollen sie ihre vorherigen Namen zurückbekommen? Bleibt alles, wie es ist, wird das Protokoll "
               "aufbewahrt, und „tamsel-cli recover“ kann sie später wiederherstellen.");
}

std::string restoreButton() {
    return localized("Restore Old Names", "Alte Namen wiederherstellen");
}

std::string leaveButton() {
    return localized("Leave as They Are", "So lassen");
}

std::string waiting(const std::vector<NameMill::InterruptedRenaming>& waiting) {
    return what(waiting) + " " + localized("Run “tamsel-cli recover” first.", "Zuerst „tamsel-cli recover“ ausführen.");
}

// The reason is appended exactly as the caller gives it, after the blank line that ends the lead
// text.
std::string journalNotRemoved(const std::string& reason) {
    return localized(
               "The renaming is done, but its journal could not be removed; the next start would offer to turn "
               "it back. Please remove it:\n\n",
               "Die Umbenennung ist erledigt, aber ihr Protokoll ließ sich nicht entfernen; beim nächsten Start "
               "würde angeboten, sie zurückzunehmen. Bitte entfernen:\n\n") +
           reason;
}

std::string report(const std::vector<NameMill::RecoveryReport>& reports) {
    // Without this early return, an empty list would be reported as a renaming that was turned
    // back.
    if (reports.empty()) return localized("Nothing to recover.", "Nichts wiederherzustellen.");
    std::size_t restored = 0;
    std::vector<std::filesystem::path> unrestored, missing, unreadable;
    for (const auto& report : reports) {
        // Whatever is neither unrestored nor missing counts as restored: 10 entries with 2
        // unrestored and 1 missing add 7. The numbers are unsigned, so the two lists together must
        // not be longer than entryCount, or the sum wraps around.
        restored += report.entryCount - report.unrestored.size() - report.missing.size();
        unrestored.insert(unrestored.end(), report.unrestored.begin(), report.unrestored.end());
        missing.insert(missing.end(), report.missing.begin(), report.missing.end());
        // A failure adds the journal's own path to the last list; the entries of the same report
        // are still counted above.
        if (report.failure) unreadable.push_back(report.file);
    }
    // Only exactly 1 takes the singular; 0 uses the plural text.
    std::string text =
        restored == 1 ? localized("The interrupted renaming was turned back: 1 entry has its name from before again.",
                                  "Die unterbrochene Umbenennung wurde zurückgenommen: 1 Eintrag trägt wieder seinen "
                                  "Namen von vorher.")
                      : filled(localized("The interrupted renaming was turned back: %1 entries have their names "
                                         "from before again.",
                                         "Die unterbrochene Umbenennung wurde zurückgenommen: %1 Einträge tragen "
                                         "wieder ihre Namen von vorher."),
                               {std::to_string(restored)});
    // The lead text is already there, so each block that follows begins with a blank line.
    appendPaths(
        text,
        localized("Not all files could get their names back. No file is lost; these are now here:",
                  "Nicht alle Dateien bekamen ihre Namen zurück. Keine Datei ist verloren; diese liegen jetzt hier:"),
        unrestored);
    appendPaths(text,
                localized("These were not found where the journal expected them (their names before):",
                          "Diese fanden sich nicht dort, wo das Protokoll sie erwartete (ihre Namen von vorher):"),
                missing);
    appendPaths(text,
                localized("These journals could not be read or removed and were kept:",
                          "Diese Protokolle ließen sich nicht lesen oder entfernen und wurden aufbewahrt:"),
                unreadable);
    return text;
}

}  // namespace RecoveryTexts
