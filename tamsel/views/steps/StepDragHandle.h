#pragma once

#include <QPoint>
#include <QWidget>

#include "NameMill/StepType.h"
#include "NameMill/Uuid.h"

class QLabel;

// The title area of a step card: the kind's icon, "<number>. <title>", and a grip. Its whole
// rectangle starts a drag whose payload is the text "step:" and the step's id, upper case.
class StepDragHandle : public QWidget {
    Q_OBJECT
public:
    StepDragHandle(const NameMill::Uuid& stepId, NameMill::StepType type, QWidget* parent = nullptr);

    void setNumber(int number);
    QString title() const;

    // The payload of a drag of this step.
    static QString payload(const NameMill::Uuid& stepId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void startDrag();
    // The kind's title with its icon on a small rounded plate.
    QPixmap dragPreview() const;

    NameMill::Uuid stepId_;
    NameMill::StepType type_;
    QLabel* title_;
    QPoint pressedAt_;
    bool pressed_ = false;
};
