/*
 * Builds a pattern step's form around one text, the pattern. Buttons append placeholders to it,
 * and the number and date rows depend on what the step says the pattern uses. A click therefore
 * goes through the step: the edit changes the pattern, and the row conditions are judged from the
 * changed step.
 */
#include "views/steps/editors/PatternEditor.h"

#include <QLabel>
#include <QToolButton>
#include <array>

#include "model/Language.h"
#include "views/steps/EditorRowGroups.h"
#include "views/steps/FlowLayout.h"
#include "views/steps/IntField.h"
#include "views/widgets/WrappingCheckBox.h"

using NameMill::RenameStep;

namespace {

// Index 0 and 1 follow the argument order of tr2, which picks one of each pair.
struct PlaceholderButton {
    const char* token[2];  // English, German
    const char* help[2];
};

// In the order of the buttons; the engine knows both languages' words whatever the interface's.
constexpr std::array<PlaceholderButton, 4> placeholders{{
    {{"{name}", "{name}"}, {"The current name without its extension", "Der bisherige Name ohne Erweiterung"}},
    {{"{number}", "{nummer}"}, {"Running number", "Fortlaufende Nummer"}},
    {{"{date}", "{datum}"}, {"The file's date", "Datum der Datei"}},
    {{"{folder}", "{ordner}"}, {"Name of the folder containing the file", "Name des Ordners, in dem die Datei liegt"}},
}};

// A plain function, so the same condition can be handed to several rows.
bool usesNumber(const RenameStep& step) {
    return step.usesNumber();
}

bool usesDate(const RenameStep& step) {
    return step.usesDate();
}

}  // namespace

PatternEditor::PatternEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent)
    : StepEditor(model, stepId, parent) {
    addRow(tr2("Pattern", "Muster"), textField("pattern", &RenameStep::pattern));

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 4);
    QFont small = font();
    // A font sized in pixels reports a point size of -1, which must not be scaled and set; the
    // buttons then keep the normal size. A 10 point font becomes 9.
    if (small.pointSizeF() > 0) small.setPointSizeF(small.pointSizeF() * 0.9);
    for (const auto& placeholder : placeholders) {
        const QString token = tr2(placeholder.token[0], placeholder.token[1]);
        auto* button = new QToolButton(buttons);
        button->setObjectName(QStringLiteral("placeholderButton"));
        button->setText(token);
        button->setFont(small);
        button->setToolTip(tr2(placeholder.help[0], placeholder.help[1]));
        // The token is captured by value because the loop's variable is gone by the time of a
        // click. It goes to the end of the pattern, not to the cursor: "IMG_" becomes
        // "IMG_{number}" in English.
        connect(button, &QToolButton::clicked, this,
                [this, token] { edit([&](RenameStep& step) { step.pattern += token.toStdString(); }); });
        flow->addWidget(button);
    }
    addRow({}, controlColumn({caption(tr2("Append a placeholder:", "Platzhalter anhängen:")), buttons}));

    // These rows edit the same fields with the same ranges as NumberEditor; keep the two in step.
    addRow(tr2("Number from", "Nummer ab"), intField("start", &RenameStep::start, 0, 999999), usesNumber);
    addRow(tr2("Digits", "Stellen"), intField("digits", &RenameStep::digits, 1, 8), usesNumber);
    addRow({},
           checkBox("perFolder", tr2("Restart in each folder", "In jedem Ordner neu beginnen"), &RenameStep::perFolder),
           usesNumber);
    EditorRowGroups::addDateSourceRow(*this, usesDate);
    EditorRowGroups::addDateFormatRows(*this, usesDate);
    EditorRowGroups::addCaptureHint(*this, usesDate);
}
