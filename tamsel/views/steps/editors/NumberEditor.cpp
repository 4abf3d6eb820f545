/*
 * Builds a number step's form: three bounded integer fields, the shared place rows and the
 * per-folder switch.
 */
#include "views/steps/editors/NumberEditor.h"

#include "model/Language.h"
#include "views/steps/EditorRowGroups.h"
#include "views/steps/IntField.h"
#include "views/widgets/WrappingCheckBox.h"

using NameMill::RenameStep;

NumberEditor::NumberEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    addRow(tr2("Start at", "Beginnen bei"), intField("start", &RenameStep::start, 0, 999999));
    // The lower bound of 1 keeps the field from offering 0, with which every file would get the
    // same number.
    addRow(tr2("Increment", "Schrittweite"), intField("increment", &RenameStep::increment, 1, 1000));
    addRow(tr2("Digits", "Stellen"), intField("digits", &RenameStep::digits, 1, 8));
    EditorRowGroups::addPlaceRows(*this);
    addRow({}, checkBox("perFolder", tr2("Restart in each folder", "In jedem Ordner neu beginnen"),
                        &RenameStep::perFolder));
}
