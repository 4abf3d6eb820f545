/*
 * Builds a replace step's form and keeps its error line current. The line has two sources: the
 * step's own compile error, and the model's list of steps whose expression was stopped. The onStep
 * callback weighs both, and a change of the list sends the step through setStep so that the
 * callback judges it again.
 */
#include "views/steps/editors/ReplaceEditor.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

#include "model/AppModel.h"
#include "model/Language.h"
#include "shared/ModelTexts.h"
#include "views/main/MainSymbols.h"
#include "views/widgets/SymbolIcon.h"
#include "views/widgets/TextRoles.h"
#include "views/widgets/ViewColours.h"
#include "views/widgets/WrappingCheckBox.h"

using NameMill::RenameStep;

namespace {

// The red line under the options while the expression does not compile.
QWidget* regexErrorLine(StepEditor& editor, QLabel*& text) {
    useMainSymbols();  // the warning triangle is the main window's
    auto* line = new QWidget(&editor);
    line->setObjectName(QStringLiteral("regexError"));
    const QColor red = ViewColours::problem(editor.palette());
    text = editor.caption({});
    QPalette palette = text->palette();
    // Only the active and inactive groups turn red; a disabled line keeps its usual grey.
    palette.setColor(QPalette::Active, QPalette::WindowText, red);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, red);
    text->setPalette(palette);
    auto* icon = new QLabel(line);
    const int size = text->fontMetrics().height() - 2;
    icon->setPixmap(symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), red).pixmap(size, size));

    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(icon, 0, Qt::AlignTop);
    // The layout makes the text a child of the line, so showing or hiding the line covers both
    // icon and text.
    layout->addWidget(text, 1);
    return line;
}

}  // namespace

ReplaceEditor::ReplaceEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    addRow(tr2("Find", "Suchen"), textField("find", &RenameStep::find));
    addRow(tr2("Replace with", "Ersetzen durch"),
           textField("replacement", &RenameStep::replacement, tr2("empty = delete", "leer = löschen")));

    // Made before the check boxes because the callback needs both pointers, though the line is
    // placed below them.
    QLabel* errorText = nullptr;
    QWidget* errorLine = regexErrorLine(*this, errorText);
    // An expression that compiles can still give up on the names in the list.
    onStep([&model, errorLine, errorText](const RenameStep& step) {
        // A compile error takes precedence; the stopped list is consulted only when there is none.
        std::optional<QString> error;
        if (const auto compileError = step.regexError())
            error = QString::fromStdString(*compileError);
        else if (std::ranges::count(model.stoppedSteps(), step.id) > 0)
            error = QString::fromStdString(ModelTexts::expressionStopped());
        // The text is touched only when it differs. When the error goes away the old text stays in
        // the hidden line.
        if (error && errorText->text() != *error) errorText->setText(*error);
        setShown(errorLine, error.has_value());
    });
    // The stopped list lives in the model, not in the step, so a change to it leaves the step's
    // values as they were and needs this connection of its own.
    connect(&model, &AppModel::stoppedStepsChanged, this, [this, &model, stepId] {
        const auto found = std::ranges::find(model.steps(), stepId, &RenameStep::id);
        // The step may already have been removed from the model; then there is nothing to update.
        if (found != model.steps().end()) setStep(*found);
    });
    addRow(
        {},
        controlColumn({
            checkBox("caseSensitive", tr2("Match case", "Groß-/Kleinschreibung beachten"), &RenameStep::caseSensitive),
            checkBox("firstOnly", tr2("First occurrence only", "Nur das erste Vorkommen"), &RenameStep::firstOnly),
            checkBox("useRegex", tr2("Regular expression", "Regulärer Ausdruck"), &RenameStep::useRegex),
            errorLine,
        }));
}
