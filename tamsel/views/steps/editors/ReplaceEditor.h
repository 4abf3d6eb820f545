#pragma once

#include "views/steps/StepEditor.h"

// The replace step: find, replacement, the three matching options and the live error line of an expression that does
// not compile.
class ReplaceEditor : public StepEditor {
    Q_OBJECT
public:
    ReplaceEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
