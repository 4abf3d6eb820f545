#pragma once

#include "views/steps/StepEditor.h"

// The insert step: the text, where it goes, and the character position while inserting at one.
class InsertEditor : public StepEditor {
    Q_OBJECT
public:
    InsertEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
