/*
 * Builds an insert step's form: the text, the place, and a position row that applies only when the
 * place is InsertPosition::index.
 */
#include "views/steps/editors/InsertEditor.h"

#include "model/Language.h"
#include "views/steps/EditorRowGroups.h"
#include "views/steps/IntField.h"

using NameMill::InsertPosition;
using NameMill::RenameStep;

InsertEditor::InsertEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    addRow(QStringLiteral("Text"), textField("text", &RenameStep::text));
    addRow(tr2("Where", "Wo"), popUp("insertPosition", &RenameStep::insertPosition,
                                     {{tr2("At the start", "Am Anfang"), InsertPosition::start},
                                      {tr2("At the end", "Am Ende"), InsertPosition::end},
                                      {tr2("At a position", "An bestimmter Stelle"), InsertPosition::index}}));
    // The position starts at 0 because the label reads "After character": 0 leaves no character
    // before the inserted text. RemoveEditor's field names a character itself and so starts at 1.
    addRow(tr2("After character", "Nach Zeichen"),
           controlRow({intField("index", &RenameStep::index, 0, 250), EditorRowGroups::directionPicker(*this)}),
           [](const RenameStep& step) { return step.insertPosition == InsertPosition::index; });
}
