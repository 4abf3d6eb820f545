#include "views/steps/editors/ReplaceEditor.h"

#include <QHBoxLayout>
#include <QLabel>

#include "model/Language.h"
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
    layout->addWidget(text, 1);
    return line;
}

}  // namespace

ReplaceEditor::ReplaceEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    addRow(tr2("Find", "Suchen"), textField("find", &RenameStep::find));
    addRow(tr2("Replace with", "Ersetzen durch"),
           textField("replacement", &RenameStep::replacement, tr2("empty = delete", "leer = löschen")));

    QLabel* errorText = nullptr;
    QWidget* errorLine = regexErrorLine(*this, errorText);
    onStep([errorLine, errorText](const RenameStep& step) {
        const auto error = step.regexError();
        if (error && errorText->text() != QString::fromStdString(*error))
            errorText->setText(QString::fromStdString(*error));
        setShown(errorLine, error.has_value());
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
