#pragma once

class QAbstractButton;
class QAction;

// A control with a label of its own (the bottom bar's buttons, a context menu's entry) that stands
// for a shared command: it is enabled (or, with `hideWhenDisabled`, shown) exactly while the
// command is, and using it triggers the command.
void followCommand(QAbstractButton* button, QAction* command, bool hideWhenDisabled = false);
void followCommand(QAction* entry, QAction* command);
