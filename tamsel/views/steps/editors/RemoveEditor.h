#pragma once

#include "views/steps/StepEditor.h"

// The remove step: where the run of characters starts, from which end, and how many.
class RemoveEditor : public StepEditor {
    Q_OBJECT
public:
    RemoveEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
