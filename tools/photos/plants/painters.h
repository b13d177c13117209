// SPDX-License-Identifier: MIT
#pragma once

// The painters of the single item kinds, used by paintItem.

#include "scene.h"

#include <QPainter>

namespace quillow::photos::plants {

void paintStem(QPainter& p, const Item& item, const Scene& scene);
void paintSupport(QPainter& p, const Item& item, const Scene& scene);
void paintTendril(QPainter& p, const Item& item, const Scene& scene);
void paintThorn(QPainter& p, const Item& item, const Scene& scene);
void paintLeaf(QPainter& p, const Item& item, const Scene& scene);
void paintBlade(QPainter& p, const Item& item, const Scene& scene);
void paintFlower(QPainter& p, const Item& item, const Scene& scene);
// A face-view flower whose petals are laid out round it, as many as its
// count (and countChange) says.
bool petalsByCount(Flower type);
void paintBud(QPainter& p, const Item& item, const Scene& scene);
void paintPetal(QPainter& p, const Item& item, const Scene& scene);
void paintFruit(QPainter& p, const Item& item, const Scene& scene);
void paintInsect(QPainter& p, const Item& item, const Scene& scene);

// Shared pieces.
// A simple leaf blade along +x from the origin: length, width, outline kind.
void paintSimpleBlade(QPainter& p, double length, double width, Leaf shape, const QColor& color, const Item& item,
                      const Scene& scene, Random& random, double worldAngle);
// How a petal ends; Pinwheel sweeps the tip to one side.
enum class PetalTip : std::uint8_t { Round, Pointed, Notched, Fringed, Ruffled, Pinwheel };
// A petal shape along +x from the origin.
QPainterPath petalPath(double length, double width, double baseWidth, PetalTip tip, Random& random);
// A shaded ball, lit from the scene light, with a highlight as strong as gloss (none at 0).
void paintBall(QPainter& p, QPointF centre, double rx, double ry, const QColor& color, const Scene& scene,
               double gloss);
// 1 when the upper (-y) side of something pointing along worldAngle faces the light, -1 when its under side does.
int litSide(const Scene& scene, double worldAngle);
// How squarely a surface whose outward normal points along the given world angle
// faces the light: the cosine of the angle between them, from -1 to 1.
double facing(const Scene& scene, double normalAngle);

}  // namespace quillow::photos::plants
