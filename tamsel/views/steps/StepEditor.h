#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NameMill/RenameStep.h"
#include "NameMill/Uuid.h"
#include "views/steps/IntField.h"
#include "views/widgets/WrappingCheckBox.h"

class AppModel;
class QFormLayout;
class QLabel;

// One entry of a pop-up: the text shown and the value it stands for.
template <typename T>
struct PopUpOption {
    QString text;
    T value;
};

using StepCondition = std::function<bool(const NameMill::RenameStep&)>;

// The base of the editors of one step kind: a two-column form of labelled rows whose controls are
// bound to fields of one step. Controls write straight into the model's step (text on every
// keystroke); setStep() shows new values without emitting edits, touching only controls whose
// value differs, so a field being typed in keeps its cursor. The editor keeps only the step's id.
class StepEditor : public QWidget {
    Q_OBJECT
public:
    StepEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);

    // Shows the step's values and the rows its settings call for.
    void setStep(const NameMill::RenameStep& step);

    // Building blocks for the editors of each kind and the row groups they share. A row with an
    // empty label puts its content in the second column; `shownWhen` is checked on every setStep.
    // Each bound control is named after its field (`name`), so tests and tools find it.
    void addRow(const QString& label, QWidget* content, StepCondition shownWhen = {});
    QLineEdit* textField(const char* name, std::string NameMill::RenameStep::*field, const QString& placeholder = {});
    WrappingCheckBox* checkBox(const char* name, const QString& text, bool NameMill::RenameStep::*field);
    IntField* intField(const char* name, std::int64_t NameMill::RenameStep::*field, std::int64_t lowest,
                       std::int64_t highest);
    template <typename E>
    QComboBox* popUp(const char* name, E NameMill::RenameStep::*field, const std::vector<PopUpOption<E>>& options);
    // A caption-sized hint in the secondary colour that wraps.
    QLabel* caption(const QString& text);
    // Extra display logic run on every setStep, after the bound controls.
    void onStep(std::function<void(const NameMill::RenameStep&)> show);
    // Changes the model's current copy of this step; nothing is written when the change is none.
    void edit(const std::function<void(NameMill::RenameStep&)>& change);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* popUpOf(const char* name, const QStringList& texts,
                       std::function<int(const NameMill::RenameStep&)> indexOf,
                       std::function<void(NameMill::RenameStep&, int)> choose);

    struct Row {
        int index;
        StepCondition shownWhen;
        // What the row was last set to; none until the first setStep, which always sets it (a
        // row added to a visible editor is otherwise shown later by Qt, whatever it should be).
        std::optional<bool> shown;
    };

    AppModel& model_;
    NameMill::Uuid stepId_;
    QFormLayout* form_;
    std::vector<Row> rows_;
    std::vector<std::function<void(const NameMill::RenameStep&)>> shows_;
};

// Keeps a pop-up at the width of its longest entry, so no entry is ever cut off; in a narrow card
// its row moves under the label instead.
void keepWhole(QComboBox* popUp);
// Shows or hides a widget inside a row; does nothing when it is already explicitly in that state.
void setShown(QWidget* widget, bool shown);
// A row of widgets side by side, each at its natural width, the rest of the width left empty.
QWidget* controlRow(std::initializer_list<QWidget*> widgets);
// A column of widgets, 4 apart, aligned to the leading edge.
QWidget* controlColumn(std::initializer_list<QWidget*> widgets);

template <typename E>
QComboBox* StepEditor::popUp(const char* name, E NameMill::RenameStep::*field,
                             const std::vector<PopUpOption<E>>& options) {
    QStringList texts;
    for (const auto& option : options) texts << option.text;
    return popUpOf(
        name, texts,
        [field, options](const NameMill::RenameStep& step) {
            for (std::size_t i = 0; i < options.size(); ++i)
                if (options[i].value == step.*field) return static_cast<int>(i);
            return -1;
        },
        [field, options](NameMill::RenameStep& step, int index) {
            step.*field = options[static_cast<std::size_t>(index)].value;
        });
}
