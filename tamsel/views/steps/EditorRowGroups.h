#pragma once

#include "views/steps/StepEditor.h"

class QComboBox;

// Rows that several step editors share: where a number or date goes, which date, its format, the
// capture-date hint, and the direction of a character position. Each group adds its rows to the
// editor; `shownWhen` limits them further (the pattern editor shows the date rows only while its
// pattern uses the date).
namespace EditorRowGroups {

// "Where" (before, after, instead of the name) and "Separator" (hidden while replacing the name).
void addPlaceRows(StepEditor& editor);
// The "Date" pop-up: which date of the file.
void addDateSourceRow(StepEditor& editor, StepCondition shownWhen = {});
// The "Format" pop-up of the offered patterns, with today as example, and the custom format field
// with its legend and example while a custom format is chosen.
void addDateFormatRows(StepEditor& editor, const StepCondition& shownWhen = {});
// The note that a missing capture date falls back to the creation date.
void addCaptureHint(StepEditor& editor, const StepCondition& shownWhen = {});
// "from start" / "from end", bound to fromEnd.
QComboBox* directionPicker(StepEditor& editor);

}  // namespace EditorRowGroups
