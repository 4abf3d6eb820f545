/*
 * Builds a clean-up step's form in two rows: a column of check boxes, each tied to its own flag in
 * the step, and a pop-up for the spaces.
 */
#include "views/steps/editors/CleanEditor.h"

#include "model/Language.h"
#include "views/widgets/WrappingCheckBox.h"

using NameMill::RenameStep;
using NameMill::SpaceHandling;

CleanEditor::CleanEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    // The four flags are independent, so they are check boxes and can be combined freely. The
    // empty label leaves the column without a heading of its own.
    addRow(
        {},
        controlColumn({
            checkBox("trim", tr2("Trim spaces at the ends", "Leerzeichen am Rand entfernen"), &RenameStep::trim),
            checkBox("collapseSpaces", tr2("Collapse repeated spaces", "Mehrfache Leerzeichen zusammenfassen"),
                     &RenameStep::collapseSpaces),
            checkBox("transliterate",
                     tr2("Resolve umlauts and accents (ä → ae, é → e)", "Umlaute und Akzente auflösen (ä → ae, é → e)"),
                     &RenameStep::transliterate),
            checkBox("removeSpecial", tr2("Remove special characters", "Sonderzeichen entfernen"),
                     &RenameStep::removeSpecial),
        }));
    // The step holds a single SpaceHandling value, so the choices exclude each other: spaces
    // cannot be replaced and removed at once.
    addRow(tr2("Spaces", "Leerzeichen"), popUp("spaces", &RenameStep::spaces,
                                               {{tr2("keep", "lassen"), SpaceHandling::keep},
                                                {tr2("replace with _", "durch _ ersetzen"), SpaceHandling::underscore},
                                                {tr2("replace with -", "durch - ersetzen"), SpaceHandling::hyphen},
                                                {tr2("remove", "entfernen"), SpaceHandling::remove}}));
}
