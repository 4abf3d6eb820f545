#pragma once

#include "views/steps/StepEditor.h"

// The number step: start, increment, digits, where the number goes, and per-folder counting.
class NumberEditor : public StepEditor {
    Q_OBJECT
public:
    NumberEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
