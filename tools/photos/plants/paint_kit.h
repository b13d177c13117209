// SPDX-License-Identifier: MIT
#pragma once

// Small painting helpers shared by the plant painters: colours, blurs,
// paths. All of it is pure: no state outside the arguments.

#include "random.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <cmath>
#include <cstdint>
#include <vector>

namespace quillow::photos::plants {

inline constexpr double Pi = 3.14159265358979323846;

inline double clamp01(double v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

inline QColor rgb(std::uint32_t value)
{
    return QColor(static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
                  static_cast<int>(value & 0xff));
}

QColor mix(const QColor& a, const QColor& b, double t);
// Multiplies red, green and blue by factor (clamped).
QColor scaled(const QColor& c, double factor);
QColor lighten(const QColor& c, double t);  // towards white
QColor darken(const QColor& c, double t);   // towards black
QColor alpha(const QColor& c, int a);
// A small random change of brightness, hue and saturation.
QColor vary(const QColor& c, Random& random, double amount);
// The same colour with its hue turned by degrees (saturation kept).
QColor turned(const QColor& c, double degrees);
double luminance(const QColor& c);

inline QPointF polar(double angle, double radius)
{
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}
// Turns angle a towards target by fraction f, the short way round.
inline double towards(double a, double target, double f)
{
    double d = target - a;
    while (d > Pi) d -= 2 * Pi;
    while (d < -Pi) d += 2 * Pi;
    return a + d * f;
}
inline double length(QPointF v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}
inline QPointF unit(QPointF v)
{
    const double l = length(v);
    return l > 1e-9 ? v / l : QPointF(1, 0);
}
inline double degrees(double radians)
{
    return radians * 180.0 / Pi;
}

// Points along a cubic Bezier curve, both ends included.
std::vector<QPointF> cubic(QPointF a, QPointF b, QPointF c, QPointF d, int segments);
// A smooth closed path through the points (Catmull-Rom).
QPainterPath smoothClosed(const std::vector<QPointF>& points);
QPainterPath smoothOpen(const std::vector<QPointF>& points);
// A filled outline around a polyline whose width goes from startWidth to endWidth, with a rounded tip.
QPainterPath taperedStroke(const std::vector<QPointF>& points, double startWidth, double endWidth);

// Box blur in place, three passes approximate a gaussian. Works on RGB32 and
// ARGB32_Premultiplied images; integer arithmetic only.
void blur(QImage& image, int radius, int passes = 3);
// Draws image scaled down by factor, blurs it and scales it back: a soft,
// cheap, deterministic large blur.
QImage softened(const QImage& image, int factor, int radius);

// A deterministic hash of integer coordinates, for grain.
inline std::uint32_t hash2(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

}  // namespace quillow::photos::plants
