/*
 * Builds an extension step's form: a pop-up for the mode, and two rows whose conditions look at
 * the mode chosen there.
 */
#include "views/steps/editors/ExtensionEditor.h"

#include <QLabel>

#include "model/Language.h"

using NameMill::ExtensionMode;
using NameMill::RenameStep;

ExtensionEditor::ExtensionEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    addRow(tr2("Extension", "Erweiterung"),
           popUp("extensionMode", &RenameStep::extensionMode,
                 {{tr2("lowercase (.jpg)", "klein schreiben (.jpg)"), ExtensionMode::lower},
                  {tr2("uppercase (.JPG)", "groß schreiben (.JPG)"), ExtensionMode::upper},
                  {tr2("replace with…", "ersetzen durch …"), ExtensionMode::replace},
                  {tr2("remove", "entfernen"), ExtensionMode::remove}}));
    // The condition reads the step itself, not the pop-up, so it also holds when the step is
    // changed elsewhere. "jpg" is only passed as an extra text to the field; it is not written to
    // newExtension here.
    addRow(tr2("New", "Neu"), textField("newExtension", &RenameStep::newExtension, QStringLiteral("jpg")),
           [](const RenameStep& step) { return step.extensionMode == ExtensionMode::replace; });
    QLabel* note =
        caption(tr2("Changes only the name, not the file format.", "Ändert nur den Namen, nicht das Dateiformat."));
    note->setObjectName(QStringLiteral("extensionNote"));
    // The note belongs to the two modes that can make the extension disagree with the content;
    // changing its case cannot.
    addRow({}, note, [](const RenameStep& step) {
        return step.extensionMode == ExtensionMode::replace || step.extensionMode == ExtensionMode::remove;
    });
}
