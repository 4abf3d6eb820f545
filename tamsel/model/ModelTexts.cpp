/*
 * Supplies fixed wording in English or German, chosen by isGerman() on each call. The texts that
 * end in a blank line are openings, with details to be appended by the caller; the others stand
 * alone.
 */
#include "model/ModelTexts.h"

#include "model/Language.h"

namespace ModelTexts {

QString addPrompt() {
    return tr2("Add", "Hinzufügen");
}

QString addMessage() {
    return tr2("Choose files or folders to rename", "Dateien oder Ordner zum Umbenennen auswählen");
}

// Ends in a colon, so the places of the files have to follow directly.
QString renameFailedNotRestored() {
    return tr2("Renaming failed, and not all files could be renamed back. No file is lost; these are now here:\n\n",
               "Das Umbenennen ist fehlgeschlagen, und nicht alle Dateien ließen sich zurückbenennen. Keine Datei ist "
               "verloren; diese liegen jetzt hier:\n\n");
}

QString nothingRenamed() {
    return tr2("Nothing was renamed.\n\n", "Es wurde nichts umbenannt.\n\n");
}

QString awaitingCaptureDate() {
    return tr2("The new name follows once the capture date is read.",
               "Der neue Name folgt, sobald das Aufnahmedatum gelesen ist.");
}

QString settingsNotSaved() {
    return tr2(
        "Your settings cannot be saved: saved presets and the current steps will be gone at the next "
        "start.\n\n",
        "Die Einstellungen lassen sich nicht sichern: gesicherte Vorlagen und die aktuellen Schritte fehlen "
        "beim nächsten Start.\n\n");
}

QString expressionStopped() {
    return tr2("The expression takes too long on these names, so this step changes nothing.",
               "Der Ausdruck braucht für diese Namen zu lange, daher ändert dieser Schritt nichts.");
}

// Promises that "Undo" can continue, so it fits only while the moves still to be undone are kept;
// undoFailed makes no such promise.
QString undoStopped() {
    return tr2(
        "The renaming could not be undone completely. Once that is fixed, “Undo” continues from here.\n\n",
        "Die Umbenennung ließ sich nicht vollständig zurücknehmen. Nach dem Beheben setzt „Rückgängig“ an dieser "
        "Stelle fort.\n\n");
}

QString undoFailed() {
    return tr2("The renaming could not be undone completely.\n\n",
               "Die Umbenennung ließ sich nicht vollständig zurücknehmen.\n\n");
}

// The placeholder word itself depends on the language, so a pattern made from this keeps the
// language of the moment it was created.
std::string newPatternStepPattern() {
    return isGerman() ? "{name}_{nummer}" : "{name}_{number}";
}

}  // namespace ModelTexts
