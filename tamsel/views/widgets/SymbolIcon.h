#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// Icons by the symbol names the interface uses ("plus.rectangle.on.folder", "minus.circle", …).
// Each symbol is an SVG bundled in the resources as :/symbols/<name>.svg, so every icon shows on
// a bare machine. Without a tint the symbol takes the palette's text colour.
QIcon symbolIcon(const QString& symbolName, const QColor& tint = QColor());
