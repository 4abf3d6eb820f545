/*
 * Turns a bundled one-colour SVG into an icon with normal and disabled pixmaps at six sizes.
 * symbolIcon picks the two colours and tintedPixmap renders each pixmap. The colours are baked in,
 * so a later palette change needs a new icon.
 */
#include "views/widgets/SymbolIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QPixmap tintedPixmap(QSvgRenderer& renderer, int size, qreal scale, const QColor& colour) {
    QPixmap pixmap(QSize(size, size) * scale);
    // Set before painting, so that drawing uses logical units: size 16 at scale 2 is a 32 by 32
    // pixel image painted as 0 to 16.
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The SVGs are drawn in one colour; paint the tint over their shape only.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), colour);
    return pixmap;
}

}  // namespace

QIcon symbolIcon(const QString& symbolName, const QColor& tint) {
    QSvgRenderer renderer(QStringLiteral(":/symbols/%1.svg").arg(symbolName));
    // An unknown symbol name gives a null icon.
    if (!renderer.isValid()) return {};
    const QColor normal = tint.isValid() ? tint : QApplication::palette().color(QPalette::WindowText);
    const QColor disabled = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 48, 64}) {
        icon.addPixmap(tintedPixmap(renderer, size, 2.0, normal), QIcon::Normal);
        icon.addPixmap(tintedPixmap(renderer, size, 2.0, disabled), QIcon::Disabled);
    }
    return icon;
}
