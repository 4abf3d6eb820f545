#pragma once

#include <QWidget>

#include "NameMill/RenameStep.h"

class AppModel;
class QCheckBox;
class QToolButton;
class StepDragHandle;
class StepEditor;

// The card of one step in the steps pane: a header (on/off, the draggable title, move up and down,
// delete) over the editor of the step's kind. A card stands for one step id and one kind for its
// whole life; setStep() shows new values in place. Every action goes to the model; the whole card
// takes drops (steps, files) and hands them to the model with its step id.
class StepCard : public QWidget {
    Q_OBJECT
public:
    StepCard(AppModel& model, const NameMill::RenameStep& step, QWidget* parent = nullptr);

    const NameMill::Uuid& stepId() const { return stepId_; }
    NameMill::StepType type() const { return type_; }
    // Shows the step as number `number` of `count`.
    void setStep(const NameMill::RenameStep& step, int number, int count);
    bool isDropTarget() const { return dropTarget_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropTarget(bool target);
    void setEditorActive(bool active);

    AppModel& model_;
    NameMill::Uuid stepId_;
    NameMill::StepType type_;
    QCheckBox* enabledBox_;
    StepDragHandle* handle_;
    QToolButton* up_;
    QToolButton* down_;
    StepEditor* editor_;
    bool dropTarget_ = false;
};
