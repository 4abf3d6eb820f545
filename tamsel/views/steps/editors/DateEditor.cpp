/*
 * Assembles a date step's form from the shared EditorRowGroups helpers, three of which the pattern
 * editor calls too.
 */
#include "views/steps/editors/DateEditor.h"

#include "views/steps/EditorRowGroups.h"

DateEditor::DateEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    EditorRowGroups::addDateSourceRow(*this);
    EditorRowGroups::addDateFormatRows(*this);
    EditorRowGroups::addPlaceRows(*this);
    EditorRowGroups::addCaptureHint(*this);
}
