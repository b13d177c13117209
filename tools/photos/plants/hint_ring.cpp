// SPDX-License-Identifier: MIT
#include "hint_ring.h"

#include "picture_geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quillow::photos {

namespace {

struct Oval {
    QPointF centre;
    double rx;
    double ry;
};

constexpr double RedWidth = 4;
constexpr double ShadowWidth = 6.5;  // a dark edge under the red, to show on pale petals
// How far the red reaches beyond its line, antialiasing included: that much
// must stay clear of the frame for the ring to show whole.
constexpr double RedReach = RedWidth / 2 + 1;
// How far the dark edge reaches: that much must stay off the change.
constexpr double ShadowReach = ShadowWidth / 2 + 1.25;
// The first and last lines the ring's red may use.
constexpr double ShownLow = FrameWidth + RedReach;
constexpr double ShownHigh = LastShownPixel - RedReach;

// The hint is the right picture untouched beyond this distance from the
// change's centre: the ring belongs to the change, not to the picture.
double neighbourhood(const QRect& change)
{
    return std::max(change.width(), change.height()) * 1.1 + 20;
}

// How far from the change's centre a line of the ring may run: its dark edge
// and a pixel's own half width stay inside the neighbourhood.
double farthestLine(const QRect& change)
{
    return neighbourhood(change) - ShadowReach - 1;
}

// The oval the hints have always had: a little wider than the change, never
// much flatter than a circle.
Oval usualOval(const QRect& change)
{
    const double rx = change.width() / 2.0 * 1.35 + 8;
    const double ry = change.height() / 2.0 * 1.35 + 8;
    const double r = std::max(rx, ry);
    return {QRectF(change).center(), std::max(rx, r * 0.85), std::max(ry, r * 0.85)};
}

bool showsWhole(const Oval& oval)
{
    return oval.centre.x() - oval.rx >= ShownLow && oval.centre.x() + oval.rx <= ShownHigh &&
           oval.centre.y() - oval.ry >= ShownLow && oval.centre.y() + oval.ry <= ShownHigh;
}

// An oval is convex, so holding the four corners holds the whole rectangle.
bool encloses(const Oval& oval, const QRectF& area)
{
    const double dx = std::max(std::abs(area.left() - oval.centre.x()), std::abs(area.right() - oval.centre.x()));
    const double dy = std::max(std::abs(area.top() - oval.centre.y()), std::abs(area.bottom() - oval.centre.y()));
    return (dx / oval.rx) * (dx / oval.rx) + (dy / oval.ry) * (dy / oval.ry) <= 1;
}

double farthestFrom(const Oval& oval, QPointF point)
{
    double farthest = 0;
    for (int i = 0; i < 96; ++i) {
        const double angle = i * 2 * 3.14159265358979323846 / 96;
        const QPointF on = oval.centre + QPointF(std::cos(angle) * oval.rx, std::sin(angle) * oval.ry);
        farthest = std::max(farthest, std::hypot(on.x() - point.x(), on.y() - point.y()));
    }
    return farthest;
}

// The usual oval pressed against the frame: cut to the lines the ring may
// use and let grow along the frame until it goes round the change again with
// its stroke clear of it. Of those that stay near the change, the smallest.
std::optional<Oval> flattenedOval(const Oval& usual, const QRect& change)
{
    const QRectF clear = QRectF(change).adjusted(-ShadowReach, -ShadowReach, ShadowReach, ShadowReach);
    const auto cut = [&](double middle, double radius, double grow) {
        return std::pair(std::max(ShownLow, middle - radius * grow), std::min(ShownHigh, middle + radius * grow));
    };
    std::optional<Oval> best;
    for (int i = 0; i <= 30; ++i) {
        for (int j = 0; j <= 30; ++j) {
            const auto [left, right] = cut(usual.centre.x(), usual.rx, 1 + i * 0.05);
            const auto [top, bottom] = cut(usual.centre.y(), usual.ry, 1 + j * 0.05);
            if (right - left < 2 * ShadowReach || bottom - top < 2 * ShadowReach) continue;
            const Oval oval{QPointF((left + right) / 2, (top + bottom) / 2), (right - left) / 2, (bottom - top) / 2};
            if (!encloses(oval, clear) || farthestFrom(oval, usual.centre) > farthestLine(change)) continue;
            if (!best || oval.rx * oval.ry < best->rx * best->ry) best = oval;
        }
    }
    return best;
}

// Away from the frame the oval is cut by: into the picture along the
// cut axes, or towards its middle for a change too large to ring whole.
QPointF inwards(const Oval& oval)
{
    const auto away = [](double middle, double radius) {
        if (middle - radius < ShownLow) return 1.0;
        if (middle + radius > ShownHigh) return -1.0;
        return 0.0;
    };
    QPointF direction(away(oval.centre.x(), oval.rx), away(oval.centre.y(), oval.ry));
    if (direction.isNull()) direction = QPointF(PictureSize / 2.0, PictureSize / 2.0) - oval.centre;
    const double length = std::hypot(direction.x(), direction.y());
    return length > 0 ? direction / length : QPointF(0, -1);
}

// An arrow from inside the picture, its point on the ring and its line
// through the change's centre, as long as the change's neighbourhood leaves
// room for: beside a small change, no more than its head. The red it
// paints, as an outline to fill.
QPainterPath arrowAt(const Oval& usual, const QRect& change)
{
    constexpr double HeadLength = 10;
    constexpr double HeadHalfWidth = 5.5;
    const QPointF along = inwards(usual);
    const QPointF across(-along.y(), along.x());
    const double toRing = 1 / std::hypot(along.x() / usual.rx, along.y() / usual.ry);
    const QPointF tip = usual.centre + along * toRing;
    const QPointF headBase = tip + along * HeadLength;
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(headBase + across * HeadHalfWidth);
    arrow.lineTo(headBase - across * HeadHalfWidth);
    arrow.closeSubpath();
    const double tailDistance = farthestLine(change);
    if (tailDistance > toRing + HeadLength + 1) {
        QPainterPath shaft;
        shaft.moveTo(headBase - along);
        shaft.lineTo(usual.centre + along * tailDistance);
        QPainterPathStroker stroker;
        stroker.setWidth(RedWidth);
        stroker.setCapStyle(Qt::RoundCap);
        arrow = arrow.united(stroker.createStroke(shaft));
    }
    return arrow;
}

}  // namespace

void ringChange(QImage& hint, const QRect& change)
{
    QPainter p(&hint);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QPen shadow(QColor(40, 0, 0, 110), ShadowWidth);
    const QPen red(QColor(232, 22, 22), RedWidth);
    const Oval usual = usualOval(change);
    if (showsWhole(usual)) {
        p.setPen(shadow);
        p.drawEllipse(usual.centre, usual.rx, usual.ry);
        p.setPen(red);
        p.drawEllipse(usual.centre, usual.rx, usual.ry);
        return;
    }
    if (const auto flattened = flattenedOval(usual, change)) {
        p.setPen(shadow);
        p.drawEllipse(flattened->centre, flattened->rx, flattened->ry);
        p.setPen(red);
        p.drawEllipse(flattened->centre, flattened->rx, flattened->ry);
        return;
    }
    // The arc and the arrow are filled as one outline, its dark edge grown
    // round it, so that where they meet nothing is laid twice.
    QPainterPath arc;
    arc.addEllipse(usual.centre, usual.rx, usual.ry);
    QPainterPathStroker line;
    line.setWidth(RedWidth);
    const QPainterPath marks = line.createStroke(arc).united(arrowAt(usual, change));
    QPainterPathStroker edge;
    edge.setWidth(ShadowWidth - RedWidth);
    edge.setJoinStyle(Qt::RoundJoin);
    p.setPen(Qt::NoPen);
    p.fillPath(edge.createStroke(marks).united(marks), shadow.color());
    p.fillPath(marks, red.color());
}

}  // namespace quillow::photos
