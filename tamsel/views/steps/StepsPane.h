#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "NameMill/Uuid.h"

class AppModel;
struct Preset;
class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SavePresetPrompt;
class StepCard;

// The left pane of the main window: the title with the preset and add menus, the cards of the
// steps numbered from 1 (or the empty state), and the prompt for a preset's name.
//
// The pane shows the model's steps and presets and sends every choice to the model. It keeps one
// card per step id: cards are made, retired or reordered only when the ids or their order change,
// otherwise the new values go into the existing cards, so typing in a field is never disturbed.
class StepsPane : public QWidget {
    Q_OBJECT
public:
    explicit StepsPane(AppModel& model, QWidget* parent = nullptr);

    // The cards in step order.
    const std::vector<StepCard*>& cards() const { return cards_; }
    // The prompt while it is open, else null.
    SavePresetPrompt* presetPrompt() const;

private:
    QWidget* makeHeader();
    QWidget* makeEmptyState();
    QMenu* makeAddMenu();
    void showSteps();
    void showPresets();
    void retire(StepCard* card);
    void showWhole(StepCard* card);
    void askForPresetName();
    // The model's preset with this id; null when it is gone.
    const Preset* presetWithId(const NameMill::Uuid& id) const;

    AppModel& model_;
    QToolButton* presetButton_;
    QAction* saveAction_;
    QStackedWidget* stack_;
    QScrollArea* scroll_;
    QWidget* emptyState_;
    QVBoxLayout* column_;
    std::vector<StepCard*> cards_;
    QPointer<SavePresetPrompt> prompt_;
};
