#pragma once

#include "views/steps/StepEditor.h"

// The change-case step: the case style.
class CaseEditor : public StepEditor {
    Q_OBJECT
public:
    CaseEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
