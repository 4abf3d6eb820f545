#pragma once

#include "views/steps/StepEditor.h"

// The clean-up step: the four clean-up options and what becomes of spaces.
class CleanEditor : public StepEditor {
    Q_OBJECT
public:
    CleanEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
