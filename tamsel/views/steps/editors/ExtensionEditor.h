#pragma once

#include "views/steps/StepEditor.h"

// The extension step: what happens to the extension, the new one, and the note that the format stays.
class ExtensionEditor : public StepEditor {
    Q_OBJECT
public:
    ExtensionEditor(AppModel& model, const NameMill::Uuid& stepId, QWidget* parent = nullptr);
};
