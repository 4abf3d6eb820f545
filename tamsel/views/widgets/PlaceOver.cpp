/*
 * Centres the dialog's frame on the anchor's top-level window, then shifts it into the screen area
 * free of panels before moving it.
 */
#include "views/widgets/PlaceOver.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

void placeOver(QWidget* dialog, const QWidget* anchor) {
    const QWidget* window = anchor->window();
    QRect frame(QPoint(), dialog->frameGeometry().size().expandedTo(dialog->size()));
    frame.moveCenter(window->frameGeometry().center());
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        // right() is left + width - 1, hence the + 1: a room from 0 to 1919 and a frame 400 wide
        // allow a left edge up to 1520. A frame wider than the room starts at the room's left, as
        // std::clamp needs bounds in order.
        frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1)));
    }
    dialog->move(frame.topLeft());
}
