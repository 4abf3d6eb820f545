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

// The pattern of a new pattern step, with the placeholder words of the interface language.
std::string newPatternStepPattern();

}  // namespace ModelTexts
