#pragma once

class QWidget;

// Centres a dialog on the window of `anchor`, kept wholly on that window's screen, so it never
// opens where the window manager last put something else.
void placeOver(QWidget* dialog, const QWidget* anchor);
