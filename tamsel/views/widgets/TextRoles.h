#pragma once

class QLabel;
class QString;
class QWidget;

// The text roles of the steps pane beside body text: row labels in the secondary colour, and
// hints and notes in the smaller caption font.
namespace TextRoles {

// Where a text stands: on a step card (the control background) or on the pane (the window's).
enum class Surface { card, pane };

// Row labels: secondary colour, body size.
void makeSecondary(QLabel* label, Surface surface = Surface::card);
// Hints and notes: caption size, secondary colour, wrapping to the available width.
void makeCaption(QLabel* label, Surface surface = Surface::card);
// A new caption label that takes a second line only when its width needs it.
QLabel* caption(const QString& text, QWidget* parent, Surface surface = Surface::card);

}  // namespace TextRoles
