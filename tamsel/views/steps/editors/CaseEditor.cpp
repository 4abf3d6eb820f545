/*
 * Builds the one settings row of a change-case step: a pop-up tied to the step's caseStyle field
 * through a member pointer.
 */
#include "views/steps/editors/CaseEditor.h"

#include "model/Language.h"

using NameMill::CaseStyle;
using NameMill::RenameStep;

// The first two labels stay German in both interface languages; the last two go through tr2.
CaseEditor::CaseEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    // Each option is written in the case it stands for.
    addRow(tr2("Style", "Schreibweise"),
           popUp("caseStyle", &RenameStep::caseStyle,
                 {{QStringLiteral("kleinbuchstaben"), CaseStyle::lower},
                  {QStringLiteral("GROSSBUCHSTABEN"), CaseStyle::upper},
                  {tr2("Every Word Capitalized", "Jedes Wort Groß"), CaseStyle::title},
                  {tr2("Only the first letter", "Nur der erste buchstabe groß"), CaseStyle::sentence}}));
}
