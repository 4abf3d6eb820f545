#pragma once

#include <string>
#include <string_view>

// The model's own user-visible texts, English and German, chosen by isGerman().
namespace ModelTexts {

// The open panel of "Add".
std::string addPrompt();
std::string addMessage();

// Lead texts of the error alert; each ends with a blank line before the error's description.
std::string renameFailedNotRestored();
std::string nothingRenamed();
std::string undoStopped();
std::string undoFailed();

// Why a renaming that would move the folder of its own write-ahead journal along is refused.
std::string stateFolderMoved(std::string_view stateFolder, std::string_view renamedFolder);

// The tooltip of a name that waits for its capture date.
std::string awaitingCaptureDate();

// Lead text of the error alert when the settings cannot be written; the reason follows.
std::string settingsNotSaved();

// Shown for a replace step whose expression ran out of its work budget and so changed no name.
std::string expressionStopped();

// The pattern of a new pattern step, with the placeholder words of the interface language.
std::string newPatternStepPattern();

}  // namespace ModelTexts
