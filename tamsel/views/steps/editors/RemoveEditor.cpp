/*
 * Builds a remove step's form: the first character with the end it is counted from, and the count.
 * Both numbers start at 1, so the fields offer no empty run.
 */
#include "views/steps/editors/RemoveEditor.h"

#include "model/Language.h"
#include "views/steps/EditorRowGroups.h"
#include "views/steps/IntField.h"

using NameMill::RenameStep;

RemoveEditor::RemoveEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    addRow(tr2("From character", "Ab Zeichen"), controlRow({intField("removeFrom", &RenameStep::removeFrom, 1, 250),
                                                            EditorRowGroups::directionPicker(*this)}));
    addRow(tr2("Count", "Anzahl"), intField("removeCount", &RenameStep::removeCount, 1, 250));
}
