/*
 * Holds the fixed sentences of the window in both languages, without Qt types. Each call chooses
 * the language anew through isGerman(), whose answer stays the same within a process. Texts that
 * end with a blank line are leads and expect the caller to append the details; the others stand
 * alone.
 */
#include "shared/ModelTexts.h"

#include "shared/Language.h"
#include "shared/Placeholders.h"

namespace ModelTexts {

std::string addPrompt() {
    return localized("Add", "Hinzufügen");
}

std::string addMessage() {
    return localized("Choose files or folders to rename", "Dateien oder Ordner zum Umbenennen auswählen");
}

// Announces a list, so the present locations of the files have to follow.
std::string renameFailedNotRestored() {
    return localized(
        "Renaming failed, and not all files could be renamed back. No file is lost; these are now here:\n\n",
        "Das Umbenennen ist fehlgeschlagen, und nicht alle Dateien ließen sich zurückbenennen. Keine Datei ist "
        "verloren; diese liegen jetzt hier:\n\n");
}

std::string nothingRenamed() {
    return localized("Nothing was renamed.\n\n", "Es wurde nichts umbenannt.\n\n");
}

// Both languages name the folders in the same order: %1 is the state folder and %2 the folder
// around it that would be renamed, which would move the journal's place during the renaming.
std::string stateFolderMoved(std::string_view stateFolder, std::string_view renamedFolder) {
    return filled(localized("The folder “%1”, which keeps the journal of a renaming while it runs, lies inside “%2”, "
                            "which is to be renamed.",
                            "Der Ordner „%1“, der das Protokoll einer laufenden Umbenennung aufnimmt, liegt in „%2“, "
                            "das umbenannt werden soll."),
                  {stateFolder, renamedFolder});
}

std::string awaitingCaptureDate() {
    return localized("The new name follows once the capture date is read.",
                     "Der neue Name folgt, sobald das Aufnahmedatum gelesen ist.");
}

std::string settingsNotSaved() {
    return localized(
        "Your settings cannot be saved: saved presets and the current steps will be gone at the next "
        "start.\n\n",
        "Die Einstellungen lassen sich nicht sichern: gesicherte Vorlagen und die aktuellen Schritte fehlen "
        "beim nächsten Start.\n\n");
}

std::string expressionStopped() {
    return localized("The expression takes too long on these names, so this step changes nothing.",
                     "Der Ausdruck braucht für diese Namen zu lange, daher ändert dieser Schritt nichts.");
}

// Promises that “Undo” goes on from where it stopped, so it fits only where the remaining steps
// are kept; undoFailed() makes no such promise.
std::string undoStopped() {
    return localized(
        "The renaming could not be undone completely. Once that is fixed, “Undo” continues from here.\n\n",
        "Die Umbenennung ließ sich nicht vollständig zurücknehmen. Nach dem Beheben setzt „Rückgängig“ an dieser "
        "Stelle fort.\n\n");
}

std::string undoFailed() {
    return localized("The renaming could not be undone completely.\n\n",
                     "Die Umbenennung ließ sich nicht vollständig zurücknehmen.\n\n");
}

// The language decides the pattern itself and not just its display: a step made under a German
// interface holds “{nummer}” where an English one holds “{number}”.
std::string newPatternStepPattern() {
    return isGerman() ? "{name}_{nummer}" : "{name}_{number}";
}

}  // namespace ModelTexts
