/*
 * Keeps a control in step with a shared action in both directions: the action's enabled state
 * flows to the control, and clicks flow back as triggers.
 */
#include "views/main/FollowCommand.h"

#include <QAbstractButton>
#include <QAction>

void followCommand(QAbstractButton* button, QAction* command, bool hideWhenDisabled) {
    const auto follow = [button, command, hideWhenDisabled] {
        if (hideWhenDisabled)
            button->setVisible(command->isEnabled());
        else
            button->setEnabled(command->isEnabled());
    };
    QObject::connect(command, &QAction::enabledChanged, button, follow);
    QObject::connect(button, &QAbstractButton::clicked, command, &QAction::trigger);
    // The signal reports changes alone, so the present state is copied once by hand.
    follow();
}

void followCommand(QAction* entry, QAction* command) {
    entry->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::enabledChanged, entry, &QAction::setEnabled);
    QObject::connect(entry, &QAction::triggered, command, &QAction::trigger);
}
