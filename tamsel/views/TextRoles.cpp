/*
 * Restyles an existing label by altering copies of its palette and font and setting them back. A
 * caption is a smaller, wrapping label that also gets the secondary colour.
 */
#include "views/TextRoles.h"

#include <QLabel>
#include <algorithm>

#include "views/ViewColours.h"

namespace TextRoles {

void makeSecondary(QLabel* label, Surface surface) {
    QPalette palette = label->palette();
    const QColor colour = surface == Surface::card
                              ? ViewColours::secondary(palette)
                              : ViewColours::secondary(palette, QPalette::WindowText, QPalette::Window);
    // The disabled group keeps its own colour, so a dimmed editor still looks inactive.
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
}

void makeCaption(QLabel* label, Surface surface) {
    QFont font = label->font();
    // The point size is -1 for a font set in pixels, hence the second branch. A 10 pt font becomes
    // 8.5 pt, while 8 pt would give 6.8 and stops at 7.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() * 0.85));
    else
        font.setPixelSize(std::max(9, font.pixelSize() * 85 / 100));
    label->setFont(font);
    label->setWordWrap(true);
    makeSecondary(label, surface);
}

}  // namespace TextRoles
