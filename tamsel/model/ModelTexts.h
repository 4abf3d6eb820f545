#pragma once

#include <QString>
#include <string>

// The model's own user-visible texts, English and German, chosen by isGerman().
namespace ModelTexts {

// The open panel of "Add".
QString addPrompt();
QString addMessage();

// Lead texts of the error alert; each ends with a blank line before the error's description.
QString renameFailedNotRestored();
QString nothingRenamed();
QString undoStopped();
QString undoFailed();

// The tooltip of a name that waits for its capture date.
QString awaitingCaptureDate();

// Lead text of the error alert when the settings cannot be written; the reason follows.
QString settingsNotSaved();

// Shown for a replace step whose expression ran out of its work budget and so changed no name.
QString expressionStopped();

// The pattern of a new pattern step, with the placeholder words of the interface language.
std::string newPatternStepPattern();

}  // namespace ModelTexts
