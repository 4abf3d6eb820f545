#pragma once

#include "views/steps/StepEditor.h"

// The date step: which date, its format, where it goes, and the capture-date hint.
class DateEditor : public StepEditor {
    Q_OBJECT
public:
    DateEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
