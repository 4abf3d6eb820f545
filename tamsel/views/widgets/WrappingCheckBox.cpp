/*
 * Pairs a checkbox without text with a wrapping label and turns left clicks on the label into
 * clicks on the box. The label's events arrive through an event filter, and the text is kept only
 * in the label and the box's accessible name.
 */
#include "views/widgets/WrappingCheckBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "views/widgets/WrappingLabel.h"

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QWidget(parent) {
    box_ = new QCheckBox(this);
    box_->setAccessibleName(text);
    label_ = new WrappingLabel(text, this);
    label_->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(box_, 0, Qt::AlignTop);
    layout->addWidget(label_, 1, Qt::AlignTop);
}

QString WrappingCheckBox::text() const {
    return label_->text();
}

bool WrappingCheckBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the label, after dragging off it, does not toggle, as with an ordinary
        // button.
        if (mouse->button() == Qt::LeftButton && label_->rect().contains(mouse->position().toPoint()) &&
            box_->isEnabled()) {
            // click() rather than setChecked(), so that clicked is emitted as well as toggled.
            box_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
