#include "views/widgets/TextRoles.h"

#include <QLabel>
#include <algorithm>

#include "views/widgets/ViewColours.h"
#include "views/widgets/WrappingLabel.h"

namespace TextRoles {

namespace {

QColor secondaryOn(const QPalette& palette, Surface surface) {
    switch (surface) {
        case Surface::card:
            return ViewColours::secondary(palette);
        case Surface::pane:
            return ViewColours::secondary(palette, QPalette::WindowText, QPalette::Window);
    }
    return {};
}

}  // namespace

void makeSecondary(QLabel* label, Surface surface) {
    QPalette palette = label->palette();
    const QColor colour = secondaryOn(palette, surface);
    // The disabled group keeps its own colour, so a dimmed editor still looks inactive.
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label->setPalette(palette);
}

void makeCaption(QLabel* label, Surface surface) {
    QFont font = label->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() * 0.85));
    else
        font.setPixelSize(std::max(9, font.pixelSize() * 85 / 100));
    label->setFont(font);
    label->setWordWrap(true);
    // At caption size the font's ascent is rounded down, and the dots of a capital umlaut on the
    // first line would be cut off at the label's top edge.
    label->setContentsMargins(0, 2, 0, 0);
    makeSecondary(label, surface);
}

QLabel* caption(const QString& text, QWidget* parent, Surface surface) {
    auto* label = new WrappingLabel(text, parent);
    makeCaption(label, surface);
    return label;
}

}  // namespace TextRoles
