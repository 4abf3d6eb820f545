#pragma once

class QWidget;

// The steps pane is scrolled with the pointer over its cards all the time: a pop-up under the
// pointer changes with the wheel only while it has the keyboard focus; otherwise the wheel goes
// on to the pane.
void changeByWheelOnlyWithFocus(QWidget* control);
