/*
 * Assembles the editor of a date step entirely in the constructor, from row groups that fill the
 * editor passed in.
 */
#include "views/DateEditor.h"

#include "views/EditorRowGroups.h"

DateEditor::DateEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    EditorRowGroups::addDateSourceRow(*this);
    EditorRowGroups::addDateFormatRows(*this);
    EditorRowGroups::addPlaceRows(*this);
    EditorRowGroups::addCaptureHint(*this);
}
