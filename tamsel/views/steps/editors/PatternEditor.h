#pragma once

#include "views/steps/StepEditor.h"

// The pattern step: the pattern, buttons that append placeholders, and the number and date settings while the pattern
// uses them.
class PatternEditor : public StepEditor {
    Q_OBJECT
public:
    PatternEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
