// SPDX-License-Identifier: MIT
#include "transport_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quillow {

namespace {

// One ink colour for every symbol, so the icons look alike on the strip's grey face.
const QColor Ink(40, 40, 40);

// Draws the symbol on a 16-unit square.
void drawSymbol(QPainter& painter, TransportSymbol symbol)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    // Coordinates are in a 16-unit square; symbolPixmap's scale maps them onto the pixmap's real
    // size.
    switch (symbol) {
    case TransportSymbol::Play:
        painter.drawPolygon(QPolygonF({{4.0, 2.5}, {13.5, 8.0}, {4.0, 13.5}}));
        break;
    case TransportSymbol::Pause:
        painter.drawRect(QRectF(3.5, 3.0, 3.5, 10.0));
        painter.drawRect(QRectF(9.0, 3.0, 3.5, 10.0));
        break;
    case TransportSymbol::Stop:
        painter.drawRect(QRectF(3.5, 3.5, 9.0, 9.0));
        break;
    case TransportSymbol::Volume:
    case TransportSymbol::Muted: {
        // Volume and Muted share the speaker body; Volume adds two sound arcs, and Muted adds a
        // cross.
        painter.drawPolygon(QPolygonF({{1.5, 6.0}, {4.5, 6.0}, {8.5, 2.5}, {8.5, 13.5}, {4.5, 10.0}, {1.5, 10.0}}));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Ink, 1.3, Qt::SolidLine, Qt::RoundCap));
        if (symbol == TransportSymbol::Volume) {
            // Angles are in sixteenths of a degree, so each arc runs from −55° to +55° and opens
            // to the right.
            painter.drawArc(QRectF(6.0, 5.0, 6.0, 6.0), -55 * 16, 110 * 16);
            painter.drawArc(QRectF(5.0, 2.5, 10.0, 11.0), -55 * 16, 110 * 16);
        } else {
            painter.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 10.5));
            painter.drawLine(QPointF(14.5, 5.5), QPointF(10.5, 10.5));
        }
        break;
    }
    }
}

QPixmap symbolPixmap(TransportSymbol symbol, int scale)
{
    QPixmap pixmap(16 * scale, 16 * scale);
    // A transparent fill means only the symbol shows on the button's face.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    drawSymbol(painter, symbol);
    return pixmap;
}

}  // namespace

QIcon transportIcon(TransportSymbol symbol)
{
    QIcon icon;
    // Icons at 16 and 32 pixels, drawn from the same shapes, let the icon pick the sharper one on
    // high-density screens.
    icon.addPixmap(symbolPixmap(symbol, 1));
    icon.addPixmap(symbolPixmap(symbol, 2));
    return icon;
}

}  // namespace quillow
