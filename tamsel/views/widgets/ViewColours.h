#pragma once

#include <QColor>
#include <QPalette>

// The few colours the views add to the palette, each readable on light and dark palettes.
namespace ViewColours {

inline bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightnessF() < 0.5;
}

// Problems: warning symbols and names that cannot be used.
inline QColor problem(const QPalette& palette) {
    return isDark(palette) ? QColor(0xff, 0x6b, 0x63) : QColor(0xc8, 0x1e, 0x1e);
}

// A finished renaming.
inline QColor success(const QPalette& palette) {
    return isDark(palette) ? QColor(0x4c, 0xd9, 0x64) : QColor(0x22, 0x9a, 0x3c);
}

// Text between the normal text and the background, by weight: secondary, then tertiary.
inline QColor faded(const QPalette& palette, qreal weight, QPalette::ColorRole text = QPalette::Text,
                    QPalette::ColorRole background = QPalette::Base) {
    const QColor fore = palette.color(text);
    const QColor back = palette.color(background);
    return QColor::fromRgbF(fore.redF() * weight + back.redF() * (1 - weight),
                            fore.greenF() * weight + back.greenF() * (1 - weight),
                            fore.blueF() * weight + back.blueF() * (1 - weight));
}

inline QColor secondary(const QPalette& palette, QPalette::ColorRole text = QPalette::Text,
                        QPalette::ColorRole background = QPalette::Base) {
    return faded(palette, 0.62, text, background);
}

inline QColor tertiary(const QPalette& palette, QPalette::ColorRole text = QPalette::Text,
                       QPalette::ColorRole background = QPalette::Base) {
    return faded(palette, 0.42, text, background);
}

}  // namespace ViewColours
