// SPDX-License-Identifier: MIT
// Flowers, inflorescences, buds and loose petals.
//
// A flower item: pos is its centre (face views) or its base (side views and
// inflorescences), angle its "up" (the axis from the base to the opening, or
// up the inflorescence), size its radius or length, tilt the foreshortening
// of a face view, flower its kind (and spike a spike's shape), count its
// petals (florets of a spurred raceme), color the petal colour and eye the
// centre, throat or second colour.

#include "painters.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

namespace quillow::photos::plants {

namespace {

// Blends the plant's leaf colour half and half with a fixed green; stalks, calyces, axes and
// sepals across this file take their green from here so they match the plant's leaves.
QColor greenOf(const Scene& scene)
{
    return mix(rgb(scene.plant->leafColor), QColor(110, 150, 60), 0.5);
}

// A radial fill from the flower centre: eye colour at the base of the
// petals, the petal colour further out, paler at the tips.
QRadialGradient petalFill(double radius, const QColor& petal, const QColor& eye, double eyeReach, double shade)
{
    QRadialGradient gradient(QPointF(0, 0), radius);
    // shade scales the petal colour before every stop, so one factor brightens or darkens the
    // whole petal by how it faces the light.
    const QColor body = scaled(petal, shade);
    gradient.setColorAt(0, mix(eye, body, 0.15));
    // The eye stop sits at eyeReach clamped to 0.05..0.8 and the plain body colour 0.2 further
    // out, clamped to 0.1..0.9, so both stay inside the gradient's 0..1 range; eyeReach 0.2 gives
    // stops at 0, 0.2, 0.4 and 1.
    gradient.setColorAt(std::clamp(eyeReach, 0.05, 0.8), mix(eye, body, 0.55));
    gradient.setColorAt(std::clamp(eyeReach + 0.2, 0.1, 0.9), body);
    gradient.setColorAt(1, lighten(body, 0.12));
    return gradient;
}

void petalVeins(QPainter& p, double length, double width, const QColor& color, int veins, int alphaValue)
{
    p.setBrush(Qt::NoBrush);
    // The vein pen is 2.5 percent of the petal's width, kept between 0.4 and 0.9 pixels.
    p.setPen(QPen(alpha(color, alphaValue), std::clamp(width * 0.025, 0.4, 0.9)));
    for (int i = 0; i < veins; ++i) {
        // Veins fan evenly across the petal from -0.5 to 0.5 of its width; three veins sit at
        // -0.5, 0 and 0.5, and a single vein takes the midline, which also avoids dividing by
        // zero.
        const double across = veins == 1 ? 0 : -0.5 + static_cast<double>(i) / (veins - 1);
        QPainterPath vein;
        vein.moveTo(length * 0.08, 0);
        vein.quadTo(length * 0.45, across * width * 0.35, length * 0.82, across * width * 0.6);
        p.drawPath(vein);
    }
}

void stamenBoss(QPainter& p, double radius, const QColor& anther, int count, Random& random, double reach)
{
    // Filaments radiating from the centre, each with an anther.
    p.setPen(QPen(QColor(240, 236, 200, 200), std::max(0.5, radius * 0.015)));
    // Tips are collected so every anther is drawn after all filaments, keeping each anther on top
    // of any filament crossing it.
    std::vector<QPointF> tips;
    for (int i = 0; i < count; ++i) {
        // Filaments are spaced evenly round the full circle with a small jitter, each reaching 70
        // to 100 percent of radius times reach.
        const double angle = 2 * Pi * i / count + random.uniform(-0.15, 0.15);
        const double filament = radius * reach * random.uniform(0.7, 1.0);
        const QPointF tip = polar(angle, filament);
        p.drawLine(polar(angle, radius * 0.05), tip);
        tips.push_back(tip);
    }
    p.setPen(Qt::NoPen);
    const double dot = std::max(0.9, radius * 0.045);
    for (const QPointF& tip : tips) {
        p.setBrush(darken(anther, 0.2));
        p.drawEllipse(tip, dot * 1.1, dot * 1.1);
        p.setBrush(lighten(anther, 0.2));
        // A small lighter dot offset up and left on each darker anther gives it a highlight.
        p.drawEllipse(tip - QPointF(dot * 0.3, dot * 0.3), dot * 0.5, dot * 0.5);
    }
}

void disc(QPainter& p, double radius, const QColor& color, Random& random, int dots)
{
    // The gradient centre sits up and to the left of the disc and reaches 1.3 radii, so the disc
    // reads as a lit dome darkening toward the lower right.
    QRadialGradient gradient(QPointF(-radius * 0.3, -radius * 0.3), radius * 1.3);
    gradient.setColorAt(0, lighten(color, 0.25));
    gradient.setColorAt(0.6, color);
    gradient.setColorAt(1, darken(color, 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.setBrush(alpha(darken(color, 0.35), 150));
    for (int i = 0; i < dots; ++i) {
        // Florets in a sunflower spiral.
        const double along = (i + 0.5) / dots;
        // Each floret turns by the same step, about 137.5 degrees, while its distance grows with
        // the square root of its rank, so the dots fill the disc out to 92 percent of its radius
        // with a roughly even density.
        const double angle = i * 2.39996;
        const double out = radius * 0.92 * std::sqrt(along);
        p.drawEllipse(polar(angle, out), radius * 0.06, radius * 0.06);
    }
    (void)random;
}

// ---- Face views ------------------------------------------------------------

// How the petals of a face-view flower are cut and laid out.
struct PetalLayout {
    int count;
    double widthFactor;  // petal width against the flower's radius
    PetalTip tip;
    double baseWidth;    // petal width at the centre against the flower's radius
    double eyeReach;     // how far out along a petal the eye colour reaches
};

PetalLayout petalLayout(Flower type, const Item& item, const Scene& scene)
{
    // Starts from the item's petal count, at least 4, with width by count: 4 or fewer petals get
    // 1.0, five get 0.86, more get 0.7; eye reach 0.2 and base width 0.18 hold unless the type
    // changes them.
    PetalLayout layout{std::max(4, item.count), 1.0, PetalTip::Round, 0.18, 0.2};
    layout.widthFactor = layout.count <= 4 ? 1.0 : (layout.count == 5 ? 0.86 : 0.7);
    const auto set = [&layout](double widthFactor, PetalTip tip, int count) {
        layout.widthFactor = widthFactor;
        layout.tip = tip;
        layout.count = count;
    };
    // Named types override tip, width and count whatever the item's count was: a star always
    // starts from five narrow pointed petals, a poppy from four broad ruffled ones.
    switch (type) {
    case Flower::Star: set(0.36, PetalTip::Pointed, 5); break;
    case Flower::Fringed:
        set(1.0, PetalTip::Fringed, 5);
        layout.baseWidth = 0.1;
        layout.eyeReach = 0.42;
        break;
    case Flower::Poppy: set(1.35, PetalTip::Ruffled, 4); layout.eyeReach = 0.25; break;
    case Flower::Mallow: set(1.15, PetalTip::Ruffled, 5); layout.eyeReach = 0.3; break;
    case Flower::Violet: set(0.7, PetalTip::Round, 5); break;
    case Flower::Balloon: set(1.05, PetalTip::Pointed, 5); layout.eyeReach = 0.15; break;
    default: break;
    }
    // A plant whose flower look is a pinwheel keeps its count but gets swept pinwheel petals at
    // width 0.62, over any type's own tip.
    if (scene.plant->flowerLook.pinwheel) {
        layout.tip = PetalTip::Pinwheel;
        layout.widthFactor = 0.62;
    }
    // The item's countChange is added last, after every override, so it also alters fixed counts;
    // the result never goes below 3, e.g. a star with countChange -3 gets max(3, 2) = 3 petals.
    layout.count = std::max(3, layout.count + item.countChange);
    return layout;
}

// A face-view flower as its petals and its centre see it.
struct FaceFlower {
    Flower type;
    double radius;
    QColor petal;
    QColor eye;
    PetalLayout layout;
    double up;    // the item's angle in the scene, to shade the petals from the light
    double turn;  // the random turn of the petals about the centre
};

// A petal's angle about the flower centre and its length, in the flower's own rotated and tilted
// frame.
struct PetalPlace {
    double angle;
    double length;
};

std::vector<PetalPlace> placePetals(const FaceFlower& flower, Random& random)
{
    const int count = flower.layout.count;
    std::vector<PetalPlace> places;
    for (int i = 0; i < count; ++i) {
        // Petals spread evenly from the random turn with a jitter of up to 0.08 radians, each 92
        // to 105 percent of the radius long.
        double angle = flower.turn + 2 * Pi * i / count + random.uniform(-0.08, 0.08);
        double length = flower.radius * random.uniform(0.92, 1.05);
        // A violet's petals take fixed places by index instead of even spacing; the random draws
        // above are still taken and then overwritten.
        if (flower.type == Flower::Violet) {
            // Two upper, two lateral, one larger lower petal (down = -up).
            static constexpr double Place[5] = {-0.45, 0.45, -1.7, 1.7, Pi};
            angle = Pi + Place[i];  // local +x is up, so Pi is down
            // Index 4, the lower petal, is 1.1 radii long and the others 0.85.
            length = flower.radius * (i == 4 ? 1.1 : 0.85);
        }
        places.push_back({angle, length});
    }
    return places;
}

// Petals are painted from the back: the ones facing away from the light first.
std::vector<int> backToFront(const FaceFlower& flower, const std::vector<PetalPlace>& places)
{
    std::vector<int> order(places.size());
    // Starts in index order; a violet keeps that order so its lower petal, index 4, is painted
    // last and overlaps the rest.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (flower.type == Flower::Violet) return order;
    const auto depth = [&](int index) {
        // Depth is the sine of the petal's angle less half the flower's turn; petals with lower
        // values are painted first and covered by later ones, and stable_sort keeps index order
        // among equal depths.
        return std::sin(places[static_cast<std::size_t>(index)].angle - flower.turn * 0.5);
    };
    std::stable_sort(order.begin(), order.end(), [&](int first, int second) { return depth(first) < depth(second); });
    return order;
}

void paintFacePetal(QPainter& p, const FaceFlower& flower, const Scene& scene, Random& random, int index,
                    const PetalPlace& place)
{
    const Flower type = flower.type;
    const QColor& petal = flower.petal;
    const QColor& eye = flower.eye;
    // The violet's lower petal is drawn 25 percent wider and filled from a near-white eye instead
    // of the flower's eye.
    const bool lowerViolet = type == Flower::Violet && index == 4;
    const double length = place.length;
    const double width = flower.radius * flower.layout.widthFactor * (lowerViolet ? 1.25 : 1.0);
    // The light factor is 0.07 times facing for the petal's direction in the scene, the item's
    // angle plus the petal's own.
    const double shade = 1.0 + 0.07 * facing(scene, flower.up + place.angle);
    p.save();
    // Each petal is drawn along +x after turning to its place; save and restore keep that turn
    // from reaching the next petal.
    p.rotate(degrees(place.angle));
    const QPainterPath path =
        petalPath(length, width, flower.radius * flower.layout.baseWidth, flower.layout.tip, random);
    // Mallow, poppy and fringed petals take the true eye colour at the layout's reach; other types
    // blend the eye with the petal colour first, by 0.6 when the eye is dark (luminance below
    // 0.35), else by 0.3.
    if (type == Flower::Mallow || type == Flower::Poppy || type == Flower::Fringed) {
        p.setPen(Qt::NoPen);
        p.fillPath(path, petalFill(length, petal, eye, flower.layout.eyeReach, shade));
    } else if (lowerViolet) {
        p.fillPath(path, petalFill(length, petal, QColor(250, 250, 250), 0.35, shade));
    } else {
        const bool darkEye = luminance(eye) < 0.35;
        p.fillPath(path, petalFill(length, petal, mix(eye, petal, darkEye ? 0.6 : 0.3), flower.layout.eyeReach, shade));
    }
    // Mallows get seven strong veins in a darkened eye colour, violets four, others three faint
    // ones at alpha 45.
    const int veinCount = type == Flower::Mallow ? 7 : (type == Flower::Violet ? 4 : 3);
    const QColor veinColor = type == Flower::Mallow ? darken(eye, 0.2) : darken(petal, 0.35);
    petalVeins(p, length, width, veinColor, veinCount, type == Flower::Mallow || type == Flower::Violet ? 120 : 45);
    if (type == Flower::Poppy) {
        // Silky crinkles.
        p.setPen(QPen(alpha(lighten(petal, 0.3), 70), 0.6));
        // Four translucent lighter strokes cross the poppy petal at random points between 35 and
        // 85 percent of its length.
        for (int k = 0; k < 4; ++k) {
            QPainterPath crinkle;
            const double x = length * random.uniform(0.35, 0.85);
            crinkle.moveTo(x, -width * 0.35);
            crinkle.quadTo(x + random.uniform(-4, 4), 0, x + random.uniform(-3, 3), width * 0.35);
            p.drawPath(crinkle);
        }
    }
    p.setBrush(Qt::NoBrush);
    // A faint darker outline is drawn last, over fill and veins, so overlapping petals stay apart.
    p.setPen(QPen(alpha(darken(petal, 0.3), 70), 0.6));
    p.drawPath(path);
    p.restore();
}

// A star flower's centre: the anthers pressed into a cone.
void antherCone(QPainter& p, double radius, const QColor& eye, Random& random)
{
    QPainterPath cone;
    // A narrow triangle from just behind the centre to 0.42 radii out, turned by up to 0.6
    // radians, light along one edge and dark along the other.
    cone.moveTo(-radius * 0.12, -radius * 0.16);
    cone.lineTo(radius * 0.42, 0);
    cone.lineTo(-radius * 0.12, radius * 0.16);
    cone.closeSubpath();
    p.save();
    p.rotate(degrees(random.uniform(-0.6, 0.6)));
    QLinearGradient gradient(0, -radius * 0.16, 0, radius * 0.16);
    gradient.setColorAt(0, lighten(eye, 0.3));
    gradient.setColorAt(1, darken(eye, 0.25));
    p.setPen(Qt::NoPen);
    p.fillPath(cone, gradient);
    p.restore();
}

void poppyCentre(QPainter& p, double radius, const QColor& eye, const Scene& scene, Random& random)
{
    // A light eye becomes a ring of 30 stamens; only a dark eye (luminance below 0.35) gets the
    // blotch and seed head.
    if (luminance(eye) >= 0.35) {
        stamenBoss(p, radius, eye, 30, random, 0.4);
        return;
    }
    // A dark blotch around the seed head with its rayed lid.
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(eye, 220));
    p.drawEllipse(QPointF(0, 0), radius * 0.42, radius * 0.42);
    // The seed head is a shaded ball with gloss 0.3, then eight rays over it every 45 degrees.
    paintBall(p, QPointF(0, 0), radius * 0.22, radius * 0.22, QColor(120, 150, 110), scene, 0.3);
    p.setPen(QPen(QColor(60, 40, 60, 200), 0.8));
    for (int k = 0; k < 8; ++k) p.drawLine(QPointF(0, 0), polar(k * Pi / 4, radius * 0.2));
}

void plainCentre(QPainter& p, const FaceFlower& flower, Random& random)
{
    const double radius = flower.radius;
    const int count = flower.layout.count;
    p.setPen(Qt::NoPen);
    // Near-white petals (luminance above 0.8) or six or more petals get a pale centre and a full
    // boss, 40 stamens for many petals and 22 otherwise; other flowers get a small dark centre
    // with eight short stamens.
    if (luminance(flower.petal) > 0.8 || count >= 6) {
        p.setBrush(alpha(QColor(200, 210, 120), 200));
        p.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
        stamenBoss(p, radius, flower.eye, count >= 6 ? 40 : 22, random, count >= 6 ? 0.42 : 0.38);
    } else {
        p.setBrush(darken(flower.eye, 0.1));
        p.drawEllipse(QPointF(0, 0), radius * 0.14, radius * 0.14);
        stamenBoss(p, radius, flower.eye, 8, random, 0.25);
    }
}

void paintFaceCentre(QPainter& p, const FaceFlower& flower, const Scene& scene, Random& random)
{
    const double radius = flower.radius;
    // Centres are painted after all petals so they cover the petals' bases.
    switch (flower.type) {
    case Flower::Star: antherCone(p, radius, flower.eye, random); break;
    case Flower::Poppy: poppyCentre(p, radius, flower.eye, scene, random); break;
    case Flower::Mallow:
        // The staminal column seen end on.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 246, 225));
        p.drawEllipse(QPointF(0, 0), radius * 0.14, radius * 0.14);
        p.setBrush(QColor(245, 230, 170));
        // Ten dots on a tiny circle at steps of 0.63 radians, about one full turn in all.
        for (int k = 0; k < 10; ++k) p.drawEllipse(polar(k * 0.63, radius * 0.08), radius * 0.035, radius * 0.035);
        break;
    case Flower::Fringed:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 240, 245));
        for (int k = 0; k < 5; ++k) {
            // Five dots at steps of 1.2566 radians, a fifth of a turn each, turned with the
            // petals.
            p.drawEllipse(polar(flower.turn + k * 1.2566, radius * 0.12), radius * 0.04, radius * 0.04);
        }
        break;
    case Flower::Violet:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 245, 200));
        p.drawEllipse(QPointF(0, 0), radius * 0.1, radius * 0.1);
        break;
    case Flower::Balloon:
        // A short round-capped pale stroke from the centre, splitting into five short rays at its
        // end.
        p.setPen(QPen(QColor(250, 250, 255), std::max(1.0, radius * 0.06), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 0), QPointF(radius * 0.25, 0));
        for (int k = 0; k < 5; ++k) {
            p.drawLine(QPointF(radius * 0.25, 0), QPointF(radius * 0.25, 0) + polar(k * 1.2566, radius * 0.1));
        }
        break;
    default: plainCentre(p, flower, random); break;
    }
}

void petalFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const Flower type = item.flower;
    const PetalLayout layout = petalLayout(type, item, scene);
    // The face flower comes straight from the item except its turn, a random draw that placePetals
    // and the fringed centre both use.
    const FaceFlower flower{type, item.size, item.color, item.eye, layout, item.angle, random.uniform(0, 2 * Pi)};
    const std::vector<PetalPlace> places = placePetals(flower, random);
    // The draw order is fixed: the turn, then placePetals per petal, then each petal's path and
    // crinkles, then the centre, all from one generator; petalLayout draws nothing.
    for (const int i : backToFront(flower, places)) {
        paintFacePetal(p, flower, scene, random, i, places[static_cast<std::size_t>(i)]);
    }
    paintFaceCentre(p, flower, scene, random);
}

// How the rays of a daisy-like head are laid out.
struct RayLayout {
    int layers = 1;
    int rays = 14;
    double rayWidth = 0.26;    // against the head's radius
    double discRadius = 0.3;   // against the head's radius
};

RayLayout rayLayout(Flower type, const Scene& scene, Random& random)
{
    RayLayout layout;
    // The ray count is drawn before the type overrides, so every daisy-like head takes this draw
    // even when the Chrysanth or Dandelion layout replaces it.
    layout.rays = 14 + random.between(0, 6);
    if (type == Flower::Chrysanth) {
        // Chrysanth: five layers of 18 rays, narrow rays of 0.16 and a small 0.12 disc; Dandelion:
        // six layers of 26 thinner rays around a 0.1 disc.
        layout = {5, 18, 0.16, 0.12};
    } else if (type == Flower::Dandelion) {
        layout = {6, 26, 0.12, 0.1};
    } else if (scene.plant->flowerLook.fewBroadRays) {
        layout.rays = 5 + random.between(0, 2);
        layout.rayWidth = 0.5;
        layout.discRadius = 0.36;
    }
    return layout;
}

// One ray floret along +x, shaded by how it faces the light.
void paintRay(QPainter& p, Flower type, const QColor& ray, const QPainterPath& path, double length, double light)
{
    // A gradient along the ray from a darker base to a lighter tip, every stop scaled by the same
    // light factor.
    QLinearGradient gradient(0, 0, length, 0);
    gradient.setColorAt(0, scaled(darken(ray, 0.15), light));
    gradient.setColorAt(0.5, scaled(ray, light));
    gradient.setColorAt(1, scaled(lighten(ray, 0.1), light));
    p.setPen(QPen(alpha(darken(ray, 0.35), 90), 0.5));
    p.setBrush(gradient);
    p.drawPath(path);
    // Chrysanth rays get a midline groove from 15 to 85 percent of their length.
    if (type == Flower::Chrysanth) {
        p.setPen(QPen(alpha(darken(ray, 0.3), 80), 0.6));
        p.drawLine(QPointF(length * 0.15, 0), QPointF(length * 0.85, 0));
    }
}

void compositeFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const Flower type = item.flower;
    const double radius = item.size;
    const QColor ray = item.color;
    const QColor centre = item.eye;
    const RayLayout layout = rayLayout(type, scene, random);
    const int layers = layout.layers;
    // Dandelion rays end fringed, Chrysanth rays round, and all other composite heads notched.
    const PetalTip tip = type == Flower::Dandelion ? PetalTip::Fringed
                                                   : (type == Flower::Chrysanth ? PetalTip::Round : PetalTip::Notched);
    for (int layer = 0; layer < layers; ++layer) {
        // Each later layer is shorter and fewer and is painted over the earlier ones: with five
        // Chrysanth layers, reach goes 1.0, 0.83, 0.66, 0.49, 0.32 and count 18, 16, 14, 12, 10,
        // never below 8.
        const double reach = layers == 1 ? 1.0 : 1.0 - 0.17 * layer;
        const int count = layers == 1 ? layout.rays : std::max(8, layout.rays - layer * 2);
        const double offset = random.uniform(0, 2 * Pi);
        // Outer layers, painted first, are darker: for a five-layer Chrysanth the first is scaled
        // by 1 - 0.06 * 4 * 1.2 = 0.712 and the last by 1.0; a single layer keeps 1.0.
        const double shade = 1.0 - 0.06 * (layers - 1 - layer) * (type == Flower::Chrysanth ? 1.2 : 0.6);
        // Width grows by 0.3 * layer / layers, so the last of five layers is 1.24 times as wide as
        // the first.
        const double width = radius * layout.rayWidth * (layers > 1 ? 1.0 + 0.3 * layer / layers : 1.0);
        for (int i = 0; i < count; ++i) {
            const double angle = offset + 2 * Pi * i / count + random.uniform(-0.06, 0.06);
            const double length = radius * reach * random.uniform(0.9, 1.04);
            p.save();
            p.rotate(degrees(angle));
            const QPainterPath path = petalPath(length, width, radius * 0.05, tip, random);
            // The layer's shade is multiplied by a light factor from the ray's own direction in
            // the scene.
            paintRay(p, type, ray, path, length, shade * (1.0 + 0.06 * facing(scene, item.angle + angle)));
            p.restore();
        }
    }
    // A Dandelion centre is a plain dark dot; other heads get a dotted disc, 10 florets for
    // Chrysanth and 40 otherwise.
    if (type == Flower::Dandelion) {
        p.setPen(Qt::NoPen);
        p.setBrush(darken(centre, 0.1));
        p.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
    } else {
        disc(p, radius * layout.discRadius, centre, random, type == Flower::Chrysanth ? 10 : 40);
    }
}

void doubleFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double radius = item.size;
    const QColor petal = item.color;
    const bool rose = item.flower == Flower::Rose;
    // Rose: three rings of five petals shrinking 1.0, 0.76, 0.52; other doubles: four rings of 6,
    // 7, 8 and 9 petals shrinking 1.0, 0.8, 0.6, 0.4, each inner ring painted over the outer ones.
    const int rings = rose ? 3 : 4;
    for (int ring = 0; ring < rings; ++ring) {
        const double shrink = 1.0 - ring * (rose ? 0.24 : 0.2);
        const int count = rose ? 5 : 6 + ring;
        const double offset = random.uniform(0, 2 * Pi);
        // Shade rises 0.06 per ring, from 0.88 for the outer ring to 1.06 for a double's fourth,
        // so inner petals look lighter.
        const double shade = 0.88 + 0.06 * ring;
        for (int i = 0; i < count; ++i) {
            const double angle = offset + 2 * Pi * i / count;
            const double length = radius * shrink * random.uniform(0.9, 1.05);
            p.save();
            p.rotate(degrees(angle));
            const QPainterPath path =
                petalPath(length, length * (rose ? 1.05 : 0.95), radius * 0.2, PetalTip::Ruffled, random);
            // Dark at the petal base, the plain colour lit by its scene direction at 55 percent,
            // lightest near 85 percent and slightly darker again at the rim.
            QRadialGradient gradient(QPointF(0, 0), length);
            gradient.setColorAt(0, scaled(darken(petal, 0.25), shade));
            gradient.setColorAt(0.55, scaled(petal, shade * (1.0 + 0.05 * facing(scene, item.angle + angle))));
            gradient.setColorAt(0.85, scaled(lighten(petal, 0.18), shade));
            gradient.setColorAt(1, scaled(lighten(petal, 0.08), shade * 0.95));
            p.setPen(QPen(alpha(darken(petal, 0.3), 110), 0.7));
            p.setBrush(gradient);
            p.drawPath(path);
            // The cupped rim catches the light.
            p.setPen(QPen(alpha(lighten(petal, 0.45), 110), std::max(0.8, radius * 0.025)));
            p.setBrush(Qt::NoBrush);
            // Qt arc angles are in sixteenths of a degree: this draws 120 degrees centred on +x,
            // the petal's outer end, in the box from 55 to 95 percent of its length.
            p.drawArc(QRectF(length * 0.55, -length * 0.4, length * 0.4, length * 0.8), -60 * 16, 120 * 16);
            p.restore();
        }
    }
    // A closed rose hides its centre under five chords, each 0.075 radii smaller and darker than
    // the last, from 0.42 down to 0.12 radii, each spanning 200 degrees from a random start; a
    // 270-degree dark curl then marks the middle.
    if (rose && !item.open) {
        // A tight spiral of inner petals.
        for (int k = 0; k < 5; ++k) {
            const double floretRadius = radius * (0.42 - k * 0.075);
            const double start = random.uniform(0, 360);
            p.setPen(QPen(darken(petal, 0.25 + k * 0.06), std::max(1.0, radius * 0.035), Qt::SolidLine, Qt::RoundCap));
            p.setBrush(alpha(scaled(petal, 0.95 - k * 0.05), 255));
            p.drawChord(QRectF(-floretRadius, -floretRadius * 0.9, 2 * floretRadius, 1.8 * floretRadius),
                        static_cast<int>(start * 16), 200 * 16);
        }
        p.setPen(QPen(darken(petal, 0.5), std::max(1.0, radius * 0.03)));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-radius * 0.08, -radius * 0.08, radius * 0.16, radius * 0.16), 0, 270 * 16);
    } else {
        // An open rose or any other double shows a pale centre with 40 or 50 stamens.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 210, 120));
        p.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
        stamenBoss(p, radius, item.eye, rose ? 40 : 50, random, rose ? 0.3 : 0.28);
    }
}

// ---- Side views ------------------------------------------------------------

void cupFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Magnolia: a goblet of long tepals, dark outside, pale inside.
    const double radius = item.size;
    const QColor outside = item.color;
    const QColor inside = item.eye;
    // An unopened cup closes every tepal's angle to 45 percent, narrowing the goblet.
    const double open = item.open ? 1.0 : 0.45;
    struct Tepal {
        double angle;
        bool front;
    };
    // The first three tepals are the back ones and are painted first, so the four front tepals
    // cover them.
    const Tepal tepals[] = {{-0.42, false}, {0.42, false}, {0.0, false}, {-0.55, true},
                            {0.55, true},   {-0.16, true}, {0.2, true}};
    for (const Tepal& tepal : tepals) {
        const double tepalAngle = tepal.angle * open + random.uniform(-0.05, 0.05);
        const double length = radius * 2.0 * random.uniform(0.92, 1.05) * (tepal.front ? 1.0 : 0.95);
        const double width = radius * (tepal.front ? 0.72 : 0.62);
        p.save();
        p.rotate(degrees(tepalAngle));
        QPainterPath path;
        path.moveTo(0, -width * 0.12);
        path.cubicTo(length * 0.35, -width * 0.62, length * 0.85, -width * 0.55, length, 0);
        path.cubicTo(length * 0.85, width * 0.55, length * 0.35, width * 0.62, 0, width * 0.12);
        path.closeSubpath();
        QLinearGradient gradient(0, 0, length, 0);
        if (tepal.front) {
            // Only front tepals are lit, from a direction a quarter turn from the tepal's own;
            // back tepals show the pale inner colour with no light factor.
            const double light = 1.0 + 0.08 * facing(scene, item.angle + tepalAngle + Pi / 2);
            gradient.setColorAt(0, scaled(darken(outside, 0.25), light));
            gradient.setColorAt(0.55, scaled(outside, light));
            gradient.setColorAt(1, scaled(mix(outside, inside, 0.55), light));
        } else {
            gradient.setColorAt(0, mix(inside, outside, 0.5));
            gradient.setColorAt(0.6, inside);
            gradient.setColorAt(1, lighten(inside, 0.2));
        }
        p.setPen(Qt::NoPen);
        p.fillPath(path, gradient);
        p.setPen(QPen(alpha(darken(outside, 0.4), 60), 0.7));
        // Three veins per tepal, at -0.2, 0 and 0.2 of its width, converging toward the tip.
        for (int k = -1; k <= 1; ++k) {
            QPainterPath vein;
            vein.moveTo(length * 0.05, 0);
            vein.quadTo(length * 0.5, k * width * 0.2, length * 0.9, k * width * 0.12);
            p.drawPath(vein);
        }
        p.setPen(QPen(alpha(lighten(outside, 0.4), 60), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.restore();
    }
    // Green-brown receptacle and sepals at the base.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 60));
    // The receptacle is drawn last, covering where every tepal starts.
    p.drawEllipse(QPointF(radius * 0.05, 0), radius * 0.16, radius * 0.22);
}

// A funnel-shaped flower seen from the side: a tube widening to a five-lobed
// mouth. The plant's form picks the variant.
struct Trumpet {
    double radius;
    QColor petal;
    QColor throat;
    bool datura;     // long and white, the lobes drawn out to points
    bool rehmannia;  // hairy, the tube coloured like the lobes, the throat spotted
    double tube;     // length of the tube
    double mouthRx;  // the mouth seen at an angle: an ellipse
    double mouthRy;
};

Trumpet trumpetOf(const Item& item, const Plant& plant)
{
    const double radius = item.size;
    // The plant's form picks the variant: Herb gives datura, Rosette rehmannia and Creeper a
    // shallow saucer; any other form gets the plain trumpet.
    const bool datura = plant.form == Form::Herb;
    const bool rehmannia = plant.form == Form::Rosette;
    const bool saucer = plant.form == Form::Creeper;
    // Tube length against the radius: 1.8 for datura, 1.2 for rehmannia, 0.35 for a saucer, 0.9
    // otherwise; with radius 10 a datura's tube is 18 long.
    const double tube = radius * (datura ? 1.8 : (rehmannia ? 1.2 : (saucer ? 0.35 : 0.9)));
    // The mouth is an ellipse squashed across by tilt, 0.75 radii for a saucer and 0.42 otherwise,
    // times tilt, while its other half-axis is the full radius; radius 10 and tilt 0.5 give 2.1 by
    // 10 for a datura.
    const double mouthRx = radius * (saucer ? 0.75 : 0.42) * (item.tilt);
    return {radius, item.color, item.eye, datura, rehmannia, tube, mouthRx, radius};
}

void trumpetTube(QPainter& p, const Trumpet& trumpet, Random& random)
{
    const double radius = trumpet.radius;
    const double tube = trumpet.tube;
    QPainterPath funnel;
    funnel.moveTo(0, -radius * 0.1);
    // The funnel widens from 0.1 radii at the base to 92 percent of the mouth's height at its end,
    // so the mouth painted afterwards slightly overhangs it.
    funnel.cubicTo(tube * 0.5, -radius * 0.14, tube * 0.8, -radius * 0.3, tube, -trumpet.mouthRy * 0.92);
    funnel.lineTo(tube, trumpet.mouthRy * 0.92);
    funnel.cubicTo(tube * 0.8, radius * 0.3, tube * 0.5, radius * 0.14, 0, radius * 0.1);
    funnel.closeSubpath();
    QLinearGradient gradient(0, -radius * 0.4, 0, radius * 0.4);
    // Datura tubes are a fixed pale colour, rehmannia tubes the petal colour, others the petal
    // colour paled toward white.
    const QColor tubeColor = trumpet.datura ? QColor(236, 240, 222)
                                            : (trumpet.rehmannia ? trumpet.petal
                                                                 : mix(trumpet.petal, QColor(250, 250, 255), 0.55));
    gradient.setColorAt(0, lighten(tubeColor, 0.15));
    gradient.setColorAt(0.5, tubeColor);
    gradient.setColorAt(1, darken(tubeColor, 0.2));
    p.setPen(Qt::NoPen);
    p.fillPath(funnel, gradient);
    if (trumpet.datura) {
        p.setPen(QPen(QColor(170, 190, 150, 140), 0.8));
        // Five faint ribs fan from near the base to the mouth's edge.
        for (int k = -2; k <= 2; ++k) {
            p.drawLine(QPointF(radius * 0.1, k * radius * 0.04), QPointF(tube, k * trumpet.mouthRy * 0.35));
        }
    }
    if (trumpet.rehmannia) {
        // Fine hairs on the tube.
        p.setPen(QPen(QColor(255, 230, 240, 90), 0.5));
        // Fourteen short light strokes at random places on the tube.
        for (int k = 0; k < 14; ++k) {
            const QPointF at(random.uniform(0.1, 0.9) * tube, random.uniform(-0.2, 0.2) * radius);
            p.drawLine(at, at + QPointF(random.uniform(-2, 2), random.uniform(-2, 2)));
        }
    }
}

QPainterPath trumpetRim(const Trumpet& trumpet, int lobes)
{
    std::vector<QPointF> rim;
    for (int i = 0; i < 60; ++i) {
        const double angle = 2 * Pi * i / 60;
        // wave repeats lobes times round the rim, peaking once per lobe; each variant turns it
        // into how far that rim point reaches.
        const double wave = std::abs(std::cos(angle * lobes / 2.0));
        double reach = 1.0;
        // Datura: high powers of the wave make sharp points, from 0.86 between lobes to 1.12 at
        // each tip; rehmannia: round lobes between 0.7 and 1.0, shifted by 0.3; otherwise shallow
        // scallops between 0.93 and 1.0.
        if (trumpet.datura) reach = 0.86 + 0.14 * std::pow(wave, 8) + 0.12 * std::pow(wave, 40);
        else if (trumpet.rehmannia) reach = 0.7 + 0.3 * std::abs(std::cos(angle * lobes / 2.0 + 0.3));
        else reach = 0.93 + 0.07 * wave;
        // Sixty points scaled to the mouth's ellipse, smoothed into one closed outline.
        rim.emplace_back(std::cos(angle) * trumpet.mouthRx * reach, std::sin(angle) * trumpet.mouthRy * reach);
    }
    return smoothClosed(rim);
}

// The mouth, in a frame whose origin is its centre.
void trumpetMouth(QPainter& p, const Trumpet& trumpet, Random& random)
{
    const int lobes = 5;
    const QColor& petal = trumpet.petal;
    const QColor& throat = trumpet.throat;
    const double mouthRx = trumpet.mouthRx;
    const double mouthRy = trumpet.mouthRy;
    const QPainterPath mouth = trumpetRim(trumpet, lobes);
    QRadialGradient face(QPointF(0, 0), mouthRy);
    // Darkened throat at the centre, the throat colour at 22 percent, a blend at 50 percent for
    // rehmannia or 42 for others, then the petal colour from 70 percent to a lighter rim.
    face.setColorAt(0, darken(throat, 0.1));
    face.setColorAt(0.22, throat);
    face.setColorAt(trumpet.rehmannia ? 0.5 : 0.42,
                    trumpet.rehmannia ? mix(throat, petal, 0.5) : mix(throat, petal, 0.6));
    face.setColorAt(0.7, petal);
    face.setColorAt(1, lighten(petal, 0.1));
    p.setPen(Qt::NoPen);
    p.fillPath(mouth, face);
    // Five bands from the throat to the rim.
    p.setPen(QPen(alpha(lighten(petal, trumpet.datura ? 0.0 : 0.35), trumpet.datura ? 70 : 110),
                  std::max(0.8, trumpet.radius * 0.05), Qt::SolidLine, Qt::RoundCap));
    // Five bands, one per lobe, run from 20 to 92 percent of the way to the rim, turned together
    // by a random angle up to 1.2 radians; datura bands are not lightened and fainter, alpha 70
    // against 110.
    const double turn = random.uniform(0, 1.2);
    for (int k = 0; k < lobes; ++k) {
        const double angle = turn + 2 * Pi * k / lobes;
        p.drawLine(QPointF(std::cos(angle) * mouthRx * 0.2, std::sin(angle) * mouthRy * 0.2),
                   QPointF(std::cos(angle) * mouthRx * 0.92, std::sin(angle) * mouthRy * 0.92));
    }
    if (trumpet.rehmannia) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 40, 70, 150));
        // Ten dark spots scattered over the middle of a rehmannia's mouth.
        for (int k = 0; k < 10; ++k) {
            p.drawEllipse(QPointF(random.uniform(-0.3, 0.3) * mouthRx, random.uniform(-0.4, 0.4) * mouthRy), 1.0, 1.0);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(alpha(darken(petal, 0.3), 90), 0.7));
    p.drawPath(mouth);
}

void trumpetCalyx(QPainter& p, const Trumpet& trumpet, const Scene& scene)
{
    const double radius = trumpet.radius;
    const double tube = trumpet.tube;
    p.setPen(Qt::NoPen);
    p.setBrush(greenOf(scene));
    QPainterPath calyx;
    // The calyx is drawn after tube and mouth so it covers the tube's base; it reaches farther
    // along a datura, 35 against 22 percent of the tube.
    calyx.moveTo(-radius * 0.05, -radius * 0.14);
    calyx.lineTo(tube * (trumpet.datura ? 0.35 : 0.22), -radius * 0.16);
    calyx.lineTo(tube * (trumpet.datura ? 0.3 : 0.18), 0);
    calyx.lineTo(tube * (trumpet.datura ? 0.35 : 0.22), radius * 0.16);
    calyx.lineTo(-radius * 0.05, radius * 0.14);
    calyx.closeSubpath();
    p.drawPath(calyx);
}

void trumpetFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const Trumpet trumpet = trumpetOf(item, *scene.plant);
    // Tube first, then the mouth in a frame moved to the tube's end, then the calyx back in the
    // original frame over the base.
    trumpetTube(p, trumpet, random);
    p.save();
    p.translate(trumpet.tube, 0);
    trumpetMouth(p, trumpet, random);
    p.restore();
    trumpetCalyx(p, trumpet, scene);
}

void lilyFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Six tepals flaring from a trumpet, tips curled back, stamens showing.
    const double radius = item.size;
    const QColor petal = item.color;
    const QColor flush = item.eye;
    // A Rosette plant draws the narrower hosta form: tepals fanned at 0.6 of the angles, shorter,
    // narrower and less curled, with no flush.
    const bool hosta = scene.plant->form == Form::Rosette;
    // The first three angles are back tepals, painted first and shaded 0.86; the last three front
    // ones are lit by their direction.
    const double angles[6] = {-0.46, 0.46, 0.02, -0.24, 0.24, -0.03};
    for (int i = 0; i < 6; ++i) {
        const bool back = i < 3;
        const double angle = angles[i] * (hosta ? 0.6 : 1.0) + random.uniform(-0.04, 0.04);
        const double length = radius * (hosta ? 1.7 : 1.85) * random.uniform(0.94, 1.04);
        const double width = radius * (hosta ? 0.5 : 0.66);
        p.save();
        p.rotate(degrees(angle));
        QPainterPath path;
        // Curl bends each tip outward to the tepal's own side; tepals within 0.01 radians of
        // straight pick a side by index parity, odd ones toward +y.
        const double out = angle < -0.01 ? -1 : (angle > 0.01 ? 1 : (i % 2 ? 1 : -1));
        const double curl = out * width * (hosta ? 0.55 : 1.15);
        path.moveTo(0, -width * 0.1);
        path.cubicTo(length * 0.45, -width * 0.32, length * 0.72, -width * 0.62 + curl * 0.25, length * 0.98, curl);
        path.cubicTo(length * 0.8, width * 0.5 + curl * 0.3, length * 0.45, width * 0.32, 0, width * 0.1);
        path.closeSubpath();
        QLinearGradient gradient(0, 0, length, 0);
        const double shade = back ? 0.86 : 1.0 + 0.05 * facing(scene, item.angle + angle);
        gradient.setColorAt(0, scaled(mix(QColor(200, 220, 150), petal, 0.4), shade));
        gradient.setColorAt(0.35, scaled(petal, shade));
        gradient.setColorAt(1, scaled(lighten(petal, 0.1), shade));
        p.setPen(Qt::NoPen);
        p.fillPath(path, gradient);
        if (!hosta) {
            // A flush along the outer midrib.
            p.setPen(QPen(alpha(flush, back ? 60 : 90), width * 0.18, Qt::SolidLine, Qt::RoundCap));
            QPainterPath mid;
            mid.moveTo(length * 0.1, 0);
            mid.quadTo(length * 0.55, -width * 0.1, length * 0.85, curl * 0.8);
            p.drawPath(mid);
        }
        p.setPen(QPen(alpha(darken(petal, 0.25), 80), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.restore();
    }
    // Stamens and style.
    for (int k = 0; k < 6; ++k) {
        const double angle = -0.3 + 0.12 * k + random.uniform(-0.04, 0.04);
        const QPointF tip = polar(angle, radius * (hosta ? 1.9 : 1.55));
        p.setPen(QPen(QColor(235, 235, 200), std::max(0.7, radius * 0.03)));
        p.drawLine(QPointF(radius * 0.3, 0), tip);
        p.setPen(Qt::NoPen);
        p.setBrush(hosta ? QColor(240, 220, 120) : QColor(120, 60, 30));
        p.drawEllipse(tip, radius * 0.06, radius * 0.035);
    }
}

void bellFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // A hanging bell on a short stalk: +x points down the stalk to the mouth.
    const double length = item.size;
    const QColor petal = item.color;
    const bool narrow = scene.plant->flowerLook.narrowBells;
    // Narrow bells are 0.34 times as wide as long, others 0.55.
    const double width = length * (narrow ? 0.34 : 0.55);
    p.setPen(QPen(greenOf(scene), std::max(0.7, length * 0.05)));
    p.drawLine(QPointF(0, 0), QPointF(length * 0.35, 0));
    // The bell starts where its stalk ends; this translate is not undone here, but paintFlower's
    // save and restore bound it.
    p.translate(length * 0.35, 0);
    QPainterPath bell;
    bell.moveTo(0, -width * 0.3);
    // The sides flare from 0.3 of the width at the stalk to 0.62 at the mouth, whose rim has three
    // small lobes.
    bell.cubicTo(length * 0.3, -width * 0.55, length * 0.7, -width * 0.5, length, -width * 0.62);
    bell.quadTo(length * 1.05, -width * 0.35, length * 0.98, -width * 0.2);
    bell.quadTo(length * 1.04, 0, length * 0.98, width * 0.2);
    bell.quadTo(length * 1.05, width * 0.35, length, width * 0.62);
    bell.cubicTo(length * 0.7, width * 0.5, length * 0.3, width * 0.55, 0, width * 0.3);
    bell.closeSubpath();
    QLinearGradient gradient(0, -width * 0.6, 0, width * 0.6);
    gradient.setColorAt(0, lighten(petal, 0.15));
    gradient.setColorAt(0.5, petal);
    gradient.setColorAt(1, darken(petal, 0.18));
    p.setPen(Qt::NoPen);
    p.fillPath(bell, gradient);
    // Green tips of the lobes.
    p.setBrush(alpha(item.eye, 200));
    // Three tips in the eye colour along the mouth, at the middle and 0.45 of the width either
    // side.
    for (const double y : {-0.45, 0.0, 0.45}) {
        p.drawEllipse(QPointF(length * 0.95, y * width), length * 0.06, width * 0.12);
    }
    p.setPen(QPen(alpha(darken(petal, 0.3), 80), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bell);
    (void)random;
}

void tubularPair(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Honeysuckle: two slender tubes from one point, each opening into an
    // upper lip and a narrow lower lip, long stamens beyond.
    const double length = item.size;
    const QColor petal = item.color;
    // Two tubes, one turned each way by a random 0.18 to 0.32 radians, each in its own saved
    // frame.
    for (const int side : {-1, 1}) {
        p.save();
        p.rotate(degrees(side * random.uniform(0.18, 0.32)));
        // The tube is 58 percent of the item's size; both lips and the stamens start at its end.
        const double tube = length * 0.58;
        QPainterPath tubePath;
        tubePath.moveTo(0, -length * 0.025);
        tubePath.quadTo(tube * 0.6, -length * 0.035, tube, -length * 0.05);
        tubePath.lineTo(tube, length * 0.05);
        tubePath.quadTo(tube * 0.6, length * 0.035, 0, length * 0.025);
        tubePath.closeSubpath();
        QLinearGradient gradient(0, -length * 0.05, 0, length * 0.05);
        gradient.setColorAt(0, lighten(petal, 0.2));
        gradient.setColorAt(1, darken(petal, 0.15));
        p.setPen(Qt::NoPen);
        p.fillPath(tubePath, gradient);
        // Upper lip: a broad four-toothed flap curling up; lower lip: a strap curling down.
        QPainterPath upper;
        upper.moveTo(tube, -length * 0.05);
        upper.cubicTo(tube + length * 0.12, -length * 0.1, tube + length * 0.28, -length * 0.2, tube + length * 0.26,
                      -length * 0.3);
        upper.lineTo(tube + length * 0.18, -length * 0.26);
        upper.lineTo(tube + length * 0.16, -length * 0.32);
        upper.lineTo(tube + length * 0.1, -length * 0.24);
        upper.cubicTo(tube + length * 0.06, -length * 0.12, tube + length * 0.03, -length * 0.05, tube, length * 0.02);
        upper.closeSubpath();
        // The upper lip is lit by the item's direction less a quarter turn; the lower lip is a
        // flat, slightly darker fill.
        p.fillPath(upper, scaled(petal, 1.0 + 0.04 * facing(scene, item.angle - Pi / 2)));
        QPainterPath lower;
        lower.moveTo(tube, length * 0.03);
        lower.cubicTo(tube + length * 0.12, length * 0.06, tube + length * 0.22, length * 0.14, tube + length * 0.2,
                      length * 0.24);
        lower.quadTo(tube + length * 0.14, length * 0.14, tube, length * 0.06);
        lower.closeSubpath();
        p.fillPath(lower, darken(petal, 0.05));
        p.setPen(QPen(alpha(darken(petal, 0.3), 90), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tubePath);
        p.drawPath(upper);
        // Stamens.
        for (int k = 0; k < 5; ++k) {
            const QPointF from(tube, 0);
            const QPointF to(tube + length * random.uniform(0.3, 0.42), -length * 0.04 + k * length * 0.025);
            p.setPen(QPen(alpha(lighten(petal, 0.1), 230), 0.6));
            p.drawLine(from, to);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(235, 190, 60));
            p.drawEllipse(to, 1.3, 0.8);
        }
        p.restore();
    }
    // A green dot where the two tubes meet, drawn after both.
    p.setPen(Qt::NoPen);
    p.setBrush(greenOf(scene));
    p.drawEllipse(QPointF(0, 0), length * 0.05, length * 0.05);
}

void irisFlower(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double radius = item.size;
    const QColor petal = item.color;
    const QColor signal = item.eye;
    // Three standards up (behind), three falls hanging down (in front).
    for (const double angle : {-0.5, 0.5, 0.0}) {
        p.save();
        p.rotate(degrees(angle + random.uniform(-0.05, 0.05)));
        const QPainterPath path = petalPath(radius * 0.95, radius * 0.55, radius * 0.12, PetalTip::Ruffled, random);
        p.setPen(Qt::NoPen);
        p.fillPath(path, petalFill(radius, lighten(petal, 0.08), darken(petal, 0.2), 0.1, 0.95));
        petalVeins(p, radius * 0.95, radius * 0.55, darken(petal, 0.35), 5, 70);
        p.restore();
    }
    for (const double angle : {Pi - 1.15, Pi + 1.15, Pi}) {
        p.save();
        p.rotate(degrees(angle + random.uniform(-0.05, 0.05)));
        // The middle fall is 1.15 radii long, the side falls 1.05.
        const double length = radius * (angle == Pi ? 1.15 : 1.05);
        const QPainterPath path = petalPath(length, radius * 0.75, radius * 0.2, PetalTip::Round, random);
        p.setPen(Qt::NoPen);
        p.fillPath(path, petalFill(length, petal, petal, 0.1, 1.0 + 0.05 * facing(scene, item.angle + angle)));
        // Signal patch and dark veining.
        p.setBrush(alpha(signal, 230));
        p.drawEllipse(QPointF(length * 0.38, 0), length * 0.22, radius * 0.07);
        petalVeins(p, length, radius * 0.75, darken(petal, 0.45), 7, 110);
        p.setPen(QPen(alpha(darken(petal, 0.3), 90), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.restore();
    }
    // Style arms over the falls.
    for (const double angle : {Pi - 1.1, Pi + 1.1, Pi}) {
        p.save();
        p.rotate(degrees(angle));
        const QPainterPath arm = petalPath(radius * 0.55, radius * 0.22, radius * 0.1, PetalTip::Notched, random);
        p.setPen(Qt::NoPen);
        p.fillPath(arm, lighten(petal, 0.3));
        p.restore();
    }
}

void thistleHead(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // A scaly green involucre with a brush of purple florets on top (+x up).
    const double radius = item.size;
    const QColor green = greenOf(scene);
    const QColor floret = item.color;
    p.setPen(QPen(floret, std::max(0.8, radius * 0.05), Qt::SolidLine, Qt::RoundCap));
    // 46 floret strands fan out from the top of the head; each third strand, k divisible by 3,
    // takes a lightened eye colour.
    for (int k = 0; k < 46; ++k) {
        const double angle = random.uniform(-0.85, 0.85);
        const double from = radius * 0.45;
        const QPointF start(from, angle * radius * 0.45);
        const QPointF end = start + polar(angle * 0.9, radius * random.uniform(0.55, 0.8));
        p.setPen(
            QPen(k % 3 ? floret : lighten(item.eye, 0.1), std::max(0.8, radius * 0.05), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(start, end);
    }
    // The involucre is painted after the strands so it covers their bases.
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), radius * 0.55, radius * 0.5);
    QRadialGradient gradient(QPointF(-radius * 0.1, -radius * 0.2), radius * 0.7);
    gradient.setColorAt(0, lighten(green, 0.2));
    gradient.setColorAt(1, darken(green, 0.3));
    p.setPen(Qt::NoPen);
    p.fillPath(head, gradient);
    p.setPen(QPen(alpha(darken(green, 0.45), 160), 0.7));
    p.setBrush(Qt::NoBrush);
    // Four rows of five scale marks, each row 0.2 radii further up and slightly closer together.
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 5; ++k) {
            const double x = -radius * 0.35 + row * radius * 0.2;
            const double y = (k - 2) * radius * 0.18 * (1.0 - row * 0.1);
            QPainterPath scale;
            scale.moveTo(x - radius * 0.08, y - radius * 0.07);
            scale.quadTo(x + radius * 0.06, y, x - radius * 0.08, y + radius * 0.07);
            p.drawPath(scale);
        }
    }
}

// ---- Inflorescences along an axis (+x up the axis from the base) -----------

void axis(QPainter& p, double length, double width, const QColor& color)
{
    // A round-capped line from the base along +x; inflorescences draw it first so their florets
    // lie over it.
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(length, 0));
}

void tinyStar(QPainter& p, QPointF at, double radius, int petals, const QColor& color, const QColor& eye, double turn)
{
    // Petal circles of half the radius, centred 0.55 radii out, overlap into one path filled at
    // once, then the eye covers the middle.
    QPainterPath path;
    for (int k = 0; k < petals; ++k) {
        const double angle = turn + 2 * Pi * k / petals;
        path.addEllipse(at + polar(angle, radius * 0.55), radius * 0.5, radius * 0.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.setBrush(eye);
    p.drawEllipse(at, radius * 0.28, radius * 0.28);
}

void whorls(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double length = item.size;
    const QColor green = greenOf(scene);
    axis(p, length, std::max(1.2, length * 0.025), green);
    // One node per whole 40 pixels of length on top of four: length 100 gives 6 nodes.
    const int nodes = 4 + static_cast<int>(length / 40);
    for (int k = 0; k < nodes; ++k) {
        // Nodes run from 15 percent of the length to the tip; raising along to 0.85 spaces them
        // wider near the base, and spread shrinks from 0.13 * 1.075 of the length at the first
        // node to 0.13 * 0.65 at the tip.
        const double along = 0.15 + 0.85 * k / std::max(1, nodes - 1);
        const double x = length * std::pow(along, 0.85);
        const double spread = length * 0.13 * (1.15 - 0.5 * along);
        // Bract leaves.
        p.setPen(Qt::NoPen);
        p.setBrush(darken(green, 0.1));
        for (const int side : {-1, 1}) {
            QPainterPath bract;
            bract.moveTo(x, 0);
            bract.quadTo(x + spread * 0.2, side * spread * 0.8, x - spread * 0.15, side * spread * 1.5);
            bract.quadTo(x - spread * 0.1, side * spread * 0.5, x, 0);
            p.drawPath(bract);
        }
        const int florets = 9;
        for (int i = 0; i < florets; ++i) {
            // Nine florets ring each node; the cosine of their angle is their depth, which shifts
            // front florets along the axis and brightens them from 0.82 to 1.0.
            const double angle = 2 * Pi * i / florets + random.uniform(-0.2, 0.2);
            const double y = std::sin(angle) * spread;
            const double depth = std::cos(angle);  // > 0 in front
            const QPointF at(x + depth * spread * 0.25, y);
            const QColor color = scaled(item.color, 0.82 + 0.18 * (depth + 1) / 2);
            p.setBrush(color);
            p.drawEllipse(at, spread * 0.28, spread * 0.2);
            p.setBrush(alpha(item.eye, 220));
            // Each floret's eye-coloured lip is offset outward from the axis, to the side its y
            // lies on.
            p.drawEllipse(at + QPointF(-spread * 0.08, (y > 0 ? 1 : -1) * spread * 0.14), spread * 0.16, spread * 0.12);
        }
    }
}

void spike(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double length = item.size;
    const SpikeShape shape = item.spike;
    const QColor green = greenOf(scene);
    // An ovoid head runs its axis only to 30 percent, where the head starts; other shapes run it
    // to the tip.
    axis(p, length * (shape == SpikeShape::Ovoid ? 0.3 : 1.0), std::max(1.0, length * 0.02), green);
    const double start =
        shape == SpikeShape::Ovoid ? length * 0.3 : (shape == SpikeShape::Cylinder ? length * 0.35 : length * 0.15);
    const double span = length - start;
    // Floret counts by shape: 14 sparse, 70 ovoid, 110 cylinder, 160 for cone and whorled.
    const int florets = shape == SpikeShape::Sparse
        ? 14
        : (shape == SpikeShape::Ovoid ? 70 : (shape == SpikeShape::Cylinder ? 110 : 160));
    const double floretSize =
        shape == SpikeShape::Sparse ? length * 0.035 : (shape == SpikeShape::Ovoid ? length * 0.045 : length * 0.025);
    for (int i = 0; i < florets; ++i) {
        // Sparse florets are spaced evenly; all other shapes place theirs at random.
        const double along = shape == SpikeShape::Sparse ? (i + 0.5) / florets : random.unit();
        // Whorled skips florets whose along * 7 has a fractional part above 0.55, leaving seven
        // bands with gaps between them.
        if (shape == SpikeShape::Whorled && std::fmod(along * 7, 1.0) > 0.55) continue;
        double half;
        switch (shape) {
        // A cone tapers from 0.14 of the span at its base toward the tip, plus one floret so the
        // tip keeps some width.
        case SpikeShape::Cone: half = span * 0.14 * std::pow(1 - along, 0.7) + floretSize; break;
        case SpikeShape::Cylinder: half = span * 0.04 + floretSize * 0.5; break;
        case SpikeShape::Ovoid:
            // Ovoid half-width follows an ellipse: zero at both ends and 0.28 of the span at the
            // middle, plus one floret.
            half = span * 0.28 * std::sqrt(std::max(0.0, 1 - std::pow(2 * along - 1, 2))) + floretSize;
            break;
        case SpikeShape::Sparse: half = floretSize * 1.5; break;
        case SpikeShape::Whorled:
        default: half = span * 0.08 + floretSize; break;
        }
        // A random sideways place; depth from it, largest on the axis, shades florets from 1.05
        // there down to 0.75 at the edges.
        const double side = random.uniform(-1, 1);
        const double depth = std::sqrt(std::max(0.0, 1 - side * side));
        const QPointF at(start + span * along, side * half);
        const QColor base =
            mix(item.eye, item.color, shape == SpikeShape::Cone ? std::pow(along, 1.3) : along * 0.5 + 0.25);
        const QColor color = scaled(base, 0.75 + 0.3 * depth);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Sparse florets are small six-petalled stars on their own stalks from the axis; the
        // others are plain ovals.
        if (shape == SpikeShape::Sparse) {
            p.setPen(QPen(green, 0.6));
            p.drawLine(QPointF(at.x(), 0), at);
            p.setPen(Qt::NoPen);
            tinyStar(p, at, floretSize * 1.4, 6, color, darken(color, 0.3), random.uniform(0, 1));
        } else {
            p.drawEllipse(at, floretSize * 1.2, floretSize);
        }
    }
    if (shape == SpikeShape::Cylinder) {
        // Little white anthers on the plantain spike.
        p.setBrush(QColor(245, 240, 220, 200));
        // 24 anther dots within the lower 60 percent of a cylinder's span.
        for (int i = 0; i < 24; ++i) {
            p.drawEllipse(QPointF(start + span * random.unit() * 0.6, random.uniform(-1, 1) * span * 0.06), 0.9, 0.9);
        }
    }
}

// A hood over two round side sepals, opening towards side.
void helmetFloret(QPainter& p, QPointF at, double size, double side, const QColor& color)
{
    p.save();
    p.translate(at);
    QRadialGradient gradient(QPointF(size * 0.2, -size * 0.3), size * 1.4);
    gradient.setColorAt(0, lighten(color, 0.25));
    gradient.setColorAt(1, darken(color, 0.3));
    p.setBrush(gradient);
    QPainterPath hood;
    // Hood and side sepals mirror by the sign of side, so a floret on either side of the axis
    // opens away from it.
    hood.moveTo(-size * 0.4, side * size * 0.1);
    hood.cubicTo(size * 0.4, -side * size * 0.2 * 0, size * 1.3, side * size * 0.1, size * 1.1, side * size * 0.8);
    hood.cubicTo(size * 0.6, side * size * 1.0, size * 0.1, side * size * 0.8, -size * 0.4, side * size * 0.1);
    p.drawPath(hood);
    p.drawEllipse(QPointF(size * 0.1, side * size * 0.95), size * 0.55, size * 0.45);
    p.setBrush(darken(color, 0.15));
    p.drawEllipse(QPointF(-size * 0.2, side * size * 1.2), size * 0.35, size * 0.3);
    p.restore();
}

// A slender tube with a spur behind and a lip in front.
void spurredFloret(QPainter& p, QPointF at, double size, double side, const QColor& color, const QColor& lip)
{
    p.save();
    p.translate(at);
    // The floret turns 0.9 radians toward its side.
    p.rotate(degrees(side * 0.9));
    QPainterPath body;
    body.moveTo(-size * 0.9, 0);
    body.cubicTo(-size * 0.5, -size * 0.25, size * 0.4, -size * 0.3, size * 0.9, -size * 0.35);
    body.quadTo(size * 1.15, 0, size * 0.9, size * 0.35);
    body.cubicTo(size * 0.4, size * 0.3, -size * 0.5, size * 0.25, -size * 0.9, 0);
    QLinearGradient gradient(0, -size * 0.3, 0, size * 0.3);
    gradient.setColorAt(0, lighten(color, 0.2));
    gradient.setColorAt(1, darken(color, 0.15));
    p.setBrush(gradient);
    p.drawPath(body);
    p.setBrush(lip);
    p.drawEllipse(QPointF(size * 0.75, 0), size * 0.15, size * 0.3);
    p.restore();
}

// Five round petals around an eye, or a bud, squeezed a little along the axis.
void openFloret(QPainter& p, QPointF at, double size, bool bud, const QColor& color, const QColor& eye,
                const Scene& scene, Random& random)
{
    p.save();
    p.translate(at);
    p.scale(0.85, 1);
    // A bud is a small shaded ball; an open floret is five round petals 72 degrees apart, each a
    // little lighter, with the eye on top.
    if (bud) {
        paintBall(p, QPointF(0, 0), size * 0.55, size * 0.45, lighten(color, 0.1), scene, 0.2);
    } else {
        for (int k = 0; k < 5; ++k) {
            p.save();
            p.rotate(72.0 * k + 10);
            QPainterPath petal = petalPath(size, size * 0.8, size * 0.2, PetalTip::Round, random);
            p.fillPath(petal, scaled(color, 0.95 + 0.05 * k / 5.0));
            p.setPen(QPen(alpha(darken(color, 0.3), 80), 0.5));
            p.drawPath(petal);
            p.setPen(Qt::NoPen);
            p.restore();
        }
        p.setBrush(eye);
        p.drawEllipse(QPointF(0, 0), size * 0.28, size * 0.28);
    }
    p.restore();
}

// Florets on short stalks alternating along an axis, buds at the tip.
void raceme(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double length = item.size;
    const QColor green = greenOf(scene);
    const FlowerLook& look = scene.plant->flowerLook;
    const bool dense = look.dense;
    const bool spurred = item.flower == Flower::Spurred;
    const bool helmet = item.flower == Flower::Helmet;
    axis(p, length, std::max(0.8, length * (dense ? 0.012 : 0.02)),
         look.racemeAxisColor ? rgb(*look.racemeAxisColor) : green);
    // Spurred racemes take the item's count, at least one; dense ones have 60 florets, helmets 6,
    // others 9.
    const int florets = spurred ? std::max(1, item.count) : (dense ? 60 : (helmet ? 6 : 9));
    const double floretSize =
        dense ? length * 0.035 : (helmet ? length * 0.1 : (spurred ? length * 0.16 : length * 0.07));
    for (int i = 0; i < florets; ++i) {
        // A single spurred floret sits at 90 percent; otherwise florets run evenly from 12 to 98
        // percent of the axis.
        const double along = spurred && florets == 1 ? 0.9 : 0.12 + 0.86 * i / std::max(1, florets - 1);
        // Florets alternate sides; dense ones stand out a random 20 to 100 percent, and only dense
        // racemes take side and colour draws here.
        const double side = (i % 2 ? 1 : -1) * (dense ? random.uniform(0.2, 1.0) : 1.0);
        // Stalks shorten toward the tip by 1.1 - 0.4 * along, from about 1.05 at the base to 0.71
        // at the tip.
        const double reach = (dense ? length * 0.05 : floretSize * 1.2) * (1.1 - 0.4 * along);
        const QPointF base(length * along, 0);
        const QPointF at = base + QPointF(-reach * 0.3, side * reach);
        // With nine florets the last two, at 87 and 98 percent, are buds; spurred racemes have
        // none.
        const bool bud = along > 0.86 && !spurred;
        const QColor color = scaled(item.color, dense ? random.uniform(0.85, 1.05) : 1.0);
        p.setPen(QPen(green, 0.7));
        p.drawLine(base, at);
        p.setPen(Qt::NoPen);
        // Dense racemes use five-petalled stars, smaller for buds; helmet and spurred florets take
        // the item's plain colour.
        if (dense) {
            tinyStar(p, at, floretSize * (bud ? 0.7 : 1.0), 5, color, darken(color, 0.15), random.uniform(0, 1));
        } else if (helmet) {
            helmetFloret(p, at, floretSize, side, item.color);
        } else if (spurred) {
            spurredFloret(p, at, floretSize, side, item.color, item.eye);
        } else {
            openFloret(p, at, floretSize, bud, color, item.eye, scene, random);
        }
    }
}

void panicle(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // A cone of tiny flowers on short side branches, buds at the tip.
    const double length = item.size;
    const QColor green = greenOf(scene);
    const bool airy = scene.plant->flowerLook.airyPanicle;
    const bool tubes = scene.plant->flowerLook.tubularFlorets;
    axis(p, length * 0.95, std::max(0.9, length * 0.02), green);
    const int branches = 7;
    p.setPen(QPen(green, 0.8));
    for (int b = 0; b < branches; ++b) {
        // Seven side branches from 10 to about 79 percent up, alternating sides, each shorter
        // toward the tip.
        const double along = 0.1 + 0.8 * b / branches;
        const double reach = length * 0.32 * (1.0 - along) * (airy ? 1.2 : 1.0);
        const double side = b % 2 ? 1 : -1;
        p.drawLine(QPointF(length * along, 0), QPointF(length * along + reach * 0.5, side * reach));
    }
    const int florets = airy ? 90 : 150;
    // Floret size is 2.8 percent of the length, 3.5 for tubular florets, kept between 1.6 and 5
    // pixels.
    const double floretSize = std::clamp(length * (tubes ? 0.035 : 0.028), 1.6, 5.0);
    for (int i = 0; i < florets; ++i) {
        // Raising the draw to 0.8 shifts florets toward the tip, while the half-width shrinks with
        // along so they fill a cone.
        const double along = std::pow(random.unit(), 0.8);
        const double half = length * 0.3 * (1.0 - along) * (airy ? 1.15 : 1.0) + floretSize;
        const double side = random.uniform(-1, 1);
        const double depth = std::sqrt(std::max(0.0, 1 - side * side));
        const QPointF at(length * (0.08 + 0.9 * along) + random.uniform(-1, 1) * floretSize,
                         side * half * (airy ? random.uniform(0.5, 1.0) : 1.0));
        const QColor color = scaled(item.color, 0.72 + 0.32 * depth * random.uniform(0.9, 1.05));
        // Florets past 90 percent are plain bud dots; airy panicles use round dots, others
        // four-petalled stars.
        if (along > 0.9) {
            p.setPen(Qt::NoPen);
            p.setBrush(darken(color, 0.08));
            p.drawEllipse(at, floretSize * 0.6, floretSize * 0.6);
        } else if (airy) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(at, floretSize * 0.7, floretSize * 0.7);
        } else {
            tinyStar(p, at, floretSize, 4, color, tubes ? item.eye : darken(color, 0.12), random.uniform(0, 1.6));
        }
    }
}

void umbel(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Rays from the base (origin) to a flat dome of tiny flowers; a lacecap
    // adds a ring of large sterile flowers.
    const double length = item.size;
    const QColor green = greenOf(scene);
    const bool lace = item.flower == Flower::Lacecap;
    const bool dense = scene.plant->flowerLook.dense;
    // A dense umbel sets its dome close to the base, at 0.2 of the length with radius 0.55; others
    // at 0.62 with 0.48.
    const double domeX = length * (dense ? 0.2 : 0.62);
    const double domeR = length * (dense ? 0.55 : 0.48);
    p.setPen(QPen(green, 0.8));
    const int rays = 9;
    for (int k = 0; k < rays; ++k) {
        // Nine rays fan evenly to the dome from -0.9 to 0.9 of its radius; outer rays end short,
        // pulled back by 0.15 of their height.
        const double y = domeR * (-0.9 + 1.8 * k / (rays - 1));
        p.drawLine(QPointF(0, 0), QPointF(domeX + std::abs(y) * -0.15, y));
    }
    const int florets = dense ? 60 : 90;
    const double floretSize = std::clamp(length * 0.05, 1.6, 4.5);
    for (int i = 0; i < florets; ++i) {
        const double y = random.uniform(-1, 1);
        const double depth = random.uniform(-1, 1);
        const double dome = std::sqrt(std::max(0.0, 1 - y * y));
        // Florets lie on the dome's face; depth moves front ones forward by up to 0.28 of the
        // radius and lightens them from 0.78 to 1.0.
        const QPointF at(domeX + dome * domeR * 0.28 * (0.6 + 0.4 * depth), y * domeR);
        const QColor color = scaled(item.color, 0.78 + 0.22 * (depth + 1) / 2);
        tinyStar(p, at, floretSize, 5, color, item.eye, random.uniform(0, 1.2));
    }
    if (lace) {
        for (int k = 0; k < 7; ++k) {
            const double y = domeR * 1.12 * std::cos(Pi * (k + 0.5) / 7 - Pi / 2 + Pi / 2);
            // Seven sterile flowers form an arc beyond the dome, spanning about ±0.99 radii across
            // and bulging out by sin(Pi * along) * 0.42 radii at the middle.
            const double along = (k + 0.5) / 7.0;
            const QPointF at(domeX - domeR * 0.15 + std::sin(Pi * along) * domeR * 0.42,
                             domeR * 1.15 * (2 * along - 1));
            p.save();
            p.translate(at);
            p.scale(0.8, 1);
            const double floretRadius = length * 0.14;
            for (int j = 0; j < 5; ++j) {
                p.save();
                // Each flower's five petals turn a further 20 degrees per flower so neighbours
                // don't line up.
                p.rotate(72.0 * j + 20 * k);
                const QPainterPath petal =
                    petalPath(floretRadius, floretRadius * 0.95, floretRadius * 0.2, PetalTip::Round, random);
                p.setPen(QPen(alpha(darken(item.color, 0.25), 90), 0.5));
                p.setBrush(scaled(item.color, 0.95 + 0.05 * std::cos(j)));
                p.drawPath(petal);
                p.restore();
            }
            p.restore();
            (void)y;
        }
    }
}

void puff(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Silk tree: a fan of fine stamens, white at the base, pink at the tips.
    const double radius = item.size;
    const int threads = 70;
    for (int i = 0; i < threads; ++i) {
        // 70 threads fan within ±1.35 radians of +x, each 75 to 105 percent of the radius, bent by
        // a random offset.
        const double angle = random.uniform(-1.35, 1.35);
        const double length = radius * random.uniform(0.75, 1.05);
        const QPointF tip = polar(angle, length);
        // Each thread fades from near white at the base through the eye colour to the item colour
        // at its tip, where a light bead ends it.
        QLinearGradient gradient(QPointF(0, 0), tip);
        gradient.setColorAt(0, QColor(250, 250, 245, 220));
        gradient.setColorAt(0.5, alpha(item.eye, 220));
        gradient.setColorAt(1, alpha(item.color, 240));
        p.setPen(QPen(QBrush(gradient), 0.8));
        QPainterPath thread;
        thread.moveTo(0, 0);
        thread.quadTo(polar(angle * 0.8, length * 0.5) + QPointF(0, random.uniform(-2, 2)), tip);
        p.drawPath(thread);
        p.setPen(Qt::NoPen);
        p.setBrush(lighten(item.color, 0.2));
        p.drawEllipse(tip, 0.9, 0.9);
    }
    p.setBrush(greenOf(scene));
    p.drawEllipse(QPointF(0, 0), radius * 0.06, radius * 0.05);
}

void pompom(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double radius = item.size;
    for (int i = 0; i < 42; ++i) {
        const double along = (i + 0.5) / 42;
        // 42 tiny stars on a spiral with a fixed angle step and square-root spacing, inner ones
        // lighter (about 1.05 at the centre down to 0.85 at the rim) and every fifth darker.
        const QPointF at = polar(i * 2.39996, radius * 0.88 * std::sqrt(along));
        const QColor color = scaled(item.color, 0.85 + 0.2 * (1 - along));
        tinyStar(p, at, radius * 0.14, 5, i % 5 == 0 ? darken(color, 0.15) : color, lighten(item.eye, 0.2),
                 random.uniform(0, 1.2));
    }
    (void)scene;
}

void catkin(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double length = item.size;
    const double width = length * 0.11;
    for (int i = 0; i < 26; ++i) {
        const double along = (i + 0.5) / 26;
        // 26 rows of paired scales; the half-width follows sin(Pi * min(1, along * 1.1 + 0.08)),
        // widest near 38 percent and closing to a point at about 84 percent.
        const double half = width * std::sin(Pi * std::min(1.0, along * 1.1 + 0.08));
        for (const int side : {-1, 1}) {
            const QPointF at(length * along, side * half * 0.55 + random.uniform(-0.6, 0.6));
            p.setPen(Qt::NoPen);
            // The +y scale of each pair is darker, 0.82, the -y one 1.05, giving the catkin a
            // shaded side.
            p.setBrush(scaled(item.color, side > 0 ? 0.82 : 1.05));
            p.drawEllipse(at, width * 0.45, width * 0.5);
            p.setBrush(alpha(lighten(item.color, 0.35), 200));
            p.drawEllipse(at + QPointF(width * 0.1, -width * 0.1), width * 0.14, width * 0.14);
        }
    }
    (void)scene;
}

void plume(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Cogon grass: a silky white spindle on a thin stalk.
    const double length = item.size;
    const double start = length * 0.45;
    // The stalk runs to 45 percent of the length plus 2 pixels, into the base of the spindle.
    axis(p, start + 2, 1.2, mix(greenOf(scene), QColor(160, 140, 90), 0.5));
    const double span = length - start;
    // A haze of silk round the spindle. The gradient is squeezed with the
    // oval so that it fades to nothing at the oval's edge on every side; a
    // round gradient in a narrow oval is cut off by the oval's long sides.
    p.save();
    p.translate(start + span * 0.5, 0);
    // The haze is a circle of 0.6 spans squashed to 0.2 spans across.
    p.scale(1, 0.2 / 0.6);
    QRadialGradient glow(QPointF(0, 0), span * 0.6);
    glow.setColorAt(0, alpha(item.color, 115));
    glow.setColorAt(0.45, alpha(item.color, 60));
    glow.setColorAt(1, alpha(item.color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), span * 0.6, span * 0.6);
    p.restore();
    for (int i = 0; i < 90; ++i) {
        const double along = random.unit();
        // 90 silk strands across the spindle, whose half-width follows a sine to at most 0.1 span;
        // each strand leans up to 0.25 radians and takes a random alpha from 110 to 230.
        const double half = span * 0.1 * std::sin(Pi * std::min(1.0, along * 1.05 + 0.05));
        const QPointF from(start + span * along, random.uniform(-half, half));
        const QPointF to = from + polar(random.uniform(-0.25, 0.25), span * random.uniform(0.08, 0.2));
        p.setPen(QPen(alpha(lighten(item.color, 0.1), static_cast<int>(random.uniform(110, 230))), 0.6));
        p.drawLine(from, to);
    }
}

void smoke(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Smoke tree: a haze of fine curly hairs.
    const double radius = item.size;
    QRadialGradient haze(QPointF(0, 0), radius);
    haze.setColorAt(0, alpha(item.color, 120));
    haze.setColorAt(1, alpha(item.color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawEllipse(QPointF(0, 0), radius, radius * 0.85);
    for (int i = 0; i < 110; ++i) {
        // The square root of a uniform draw spreads hairs evenly over the disc's area instead of
        // crowding the centre; every fourth hair takes the eye colour.
        const QPointF at = polar(random.uniform(0, 2 * Pi), radius * std::sqrt(random.unit()) * 0.85);
        QPainterPath hair;
        hair.moveTo(at);
        hair.quadTo(at + QPointF(random.uniform(-6, 6), random.uniform(-6, 6)),
                    at + QPointF(random.uniform(-8, 8), random.uniform(-8, 8)));
        p.setPen(QPen(alpha(i % 4 ? item.color : item.eye, 150), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hair);
    }
    (void)scene;
}

void crossRaceme(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Crucifers: a dome of tiny four-petalled flowers on top, pods below.
    const double length = item.size;
    const QColor green = greenOf(scene);
    axis(p, length, 1.0, green);
    const Plant& plant = *scene.plant;
    // Silicle fruit adds nine pods below the flowers and moves the dome higher and smaller, to
    // 0.88 with radius 0.12 and 14 florets, against 0.75, 0.25 and 36 without pods.
    const bool pods = plant.fruit == Fruit::Silicle;
    if (pods) {
        const bool heart = plant.fruitLook.heartPods;
        for (int i = 0; i < 9; ++i) {
            // Pods run from 15 to about 68 percent up, alternating sides; heart pods sit a little
            // up the axis from their stalk base, others a little down and turned back.
            const double along = 0.15 + 0.6 * i / 9;
            const double side = i % 2 ? 1 : -1;
            const QPointF base(length * along, 0);
            const QPointF at = base + QPointF(heart ? length * 0.03 : -length * 0.05, side * length * 0.09);
            p.setPen(QPen(green, 0.6));
            p.drawLine(base, at);
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(plant.fruitColor));
            if (heart) {
                QPainterPath pod;
                const double unit = length * 0.045;
                pod.moveTo(at);
                // The heart pod is two curves out from the stalk's end and back, meeting at a
                // notch 1.6 units out, a unit being 4.5 percent of the length.
                pod.quadTo(at + QPointF(unit * 2.2, side * unit * 1.6), at + QPointF(unit * 1.6, side * unit * 0.1));
                pod.quadTo(at + QPointF(unit * 2.2, -side * unit * 1.6), at);
                p.drawPath(pod);
            } else {
                p.save();
                p.translate(at);
                p.rotate(degrees(Pi + side * 0.5));
                p.drawEllipse(QPointF(length * 0.04, 0), length * 0.045, length * 0.018);
                p.restore();
            }
        }
    }
    const double domeX = length * (pods ? 0.88 : 0.75);
    const double domeR = length * (pods ? 0.12 : 0.25);
    for (int i = 0; i < (pods ? 14 : 36); ++i) {
        const double y = random.uniform(-1, 1);
        // Florets sit on the dome's rounded front, pulled back at random by up to 0.4 radii, so
        // the cluster reads as a dome seen from the side.
        const QPointF at(domeX + std::sqrt(std::max(0.0, 1 - y * y)) * domeR * 0.4 + random.uniform(-domeR * 0.4, 0),
                         y * domeR);
        tinyStar(p, at, std::clamp(length * 0.022, 1.4, 3.2), 4, scaled(item.color, random.uniform(0.85, 1.05)),
                 item.eye, random.uniform(0, 1.5));
    }
}

void cyathia(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    // Spurge: rays from a point, each ending in a pair of round yellow-green bracts.
    const double length = item.size;
    const QColor green = greenOf(scene);
    for (int k = 0; k < 5; ++k) {
        // Five rays evenly over ±0.9 radians with jitter, each 60 to 80 percent long, ending in
        // two bracts set 0.7 radians either side and a small yellow dot just beyond the tip.
        const double angle = -0.9 + 1.8 * k / 4 + random.uniform(-0.1, 0.1);
        const QPointF tip = polar(angle, length * random.uniform(0.6, 0.8));
        p.setPen(QPen(green, 1.0));
        p.drawLine(QPointF(0, 0), tip);
        for (const int side : {-1, 1}) {
            const QPointF at = tip + polar(angle + side * 0.7, length * 0.12);
            p.setPen(Qt::NoPen);
            QRadialGradient gradient(at - QPointF(2, 2), length * 0.16);
            gradient.setColorAt(0, lighten(item.color, 0.2));
            gradient.setColorAt(1, darken(item.color, 0.2));
            p.setBrush(gradient);
            p.drawEllipse(at, length * 0.11, length * 0.085);
        }
        p.setBrush(QColor(200, 150, 40));
        p.drawEllipse(tip + polar(angle, length * 0.05), length * 0.03, length * 0.03);
    }
    (void)scene;
}

void tinyFlowers(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    const double length = item.size;
    for (int i = 0; i < 10; ++i) {
        // Ten small stars scattered from 10 to 100 percent along and ±0.15 of the length across.
        const QPointF at(length * random.uniform(0.1, 1.0), random.uniform(-length * 0.15, length * 0.15));
        tinyStar(p, at, std::clamp(length * 0.07, 1.5, 3.0), 5, item.color, item.eye, random.uniform(0, 1));
    }
    (void)scene;
}

void peaRaceme(QPainter& p, const Item& item, const Scene& scene, Random& random)
{
    (void)random;
    // Pea flowers along an axis, a banner over a keel, the youngest at the tip.
    const double length = item.size;
    const QColor green = greenOf(scene);
    axis(p, length, std::max(0.9, length * 0.018), green);
    const bool hanging = scene.plant->flowerLook.hangingRacemes;
    // The floret count comes from the item; zero leaves a bare axis and one puts a single floret
    // at 15 percent.
    const int florets = item.count;
    const double floretSize = std::clamp(length * (hanging ? 0.1 : 0.085), 3.0, 9.0);
    for (int i = 0; i < florets; ++i) {
        const double along = 0.15 + 0.83 * i / std::max(1, florets - 1);
        const double side = i % 2 ? 1 : -1;
        const QPointF base(length * along, 0);
        // Florets shrink toward the tip by 1 - 0.45 * along, about 0.93 at the base to 0.56 at the
        // tip; those past 85 percent are closed buds.
        const double scale = 1.0 - 0.45 * along;
        const QPointF at =
            base + QPointF(hanging ? floretSize * 0.3 : -floretSize * 0.2, side * floretSize * 0.9 * scale);
        p.setPen(QPen(green, 0.7));
        p.drawLine(base, at);
        p.save();
        p.translate(at);
        p.rotate(degrees(side * (hanging ? 0.6 : 1.2)));
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        // The green calyx is drawn first so the banner and keel lie over it.
        p.drawEllipse(QPointF(-floretSize * 0.2, 0), floretSize * 0.35, floretSize * 0.28);
        if (along > 0.85) {
            paintBall(p, QPointF(floretSize * 0.3, 0), floretSize * 0.5, floretSize * 0.35, darken(item.color, 0.05),
                      scene, 0.2);
        } else {
            // Banner.
            QRadialGradient banner(QPointF(floretSize * 0.2, 0), floretSize);
            // The banner shades from the eye colour at its centre to a lighter rim; the keel
            // follows in a slightly darker colour and lies over it.
            banner.setColorAt(0, item.eye);
            banner.setColorAt(0.4, item.color);
            banner.setColorAt(1, lighten(item.color, 0.12));
            p.setBrush(banner);
            p.drawEllipse(QPointF(floretSize * 0.4, -side * floretSize * 0.15), floretSize * 0.62, floretSize * 0.72);
            // Wings and keel.
            p.setBrush(scaled(item.color, 0.9));
            QPainterPath keel;
            keel.moveTo(0, 0);
            keel.quadTo(floretSize * 0.9, side * floretSize * 0.55, floretSize * 1.2, side * floretSize * 0.15);
            keel.quadTo(floretSize * 0.7, -side * floretSize * 0.05, 0, 0);
            p.drawPath(keel);
        }
        p.restore();
    }
}

}  // namespace

QPainterPath petalPath(double length, double width, double baseWidth, PetalTip tip, Random& random)
{
    QPainterPath path;
    // Every tip shape starts at (0, -baseWidth/2) and returns to (0, baseWidth/2), so the petal's
    // base is centred on the origin and it points along +x, reaching about length at the tip.
    path.moveTo(0, -baseWidth / 2);
    switch (tip) {
    case PetalTip::Pointed:
        // Pointed: two mirrored curves meeting at (length, 0).
        path.cubicTo(length * 0.35, -width * 0.55, length * 0.72, -width * 0.42, length, 0);
        path.cubicTo(length * 0.72, width * 0.42, length * 0.35, width * 0.55, 0, baseWidth / 2);
        break;
    case PetalTip::Notched:
        // Notched: the outline turns in to 88 percent of the length at the midline, leaving a
        // notch between shoulders at 98 percent.
        path.cubicTo(length * 0.3, -width * 0.5, length * 0.8, -width * 0.62, length * 0.98, -width * 0.22);
        path.quadTo(length * 0.95, 0, length * 0.88, 0);
        path.quadTo(length * 0.95, 0, length * 0.98, width * 0.22);
        path.cubicTo(length * 0.8, width * 0.62, length * 0.3, width * 0.5, 0, baseWidth / 2);
        break;
    case PetalTip::Fringed: {
        path.cubicTo(length * 0.3, -width * 0.15, length * 0.6, -width * 0.5, length * 0.82, -width * 0.5);
        const int teeth = 9;
        // Nineteen points across the fringed tip alternate between notches at 84 to 89 percent and
        // teeth 8 percent beyond full length; the across-squared factor pulls both back by up to
        // 12 percent at the edges.
        for (int i = 0; i <= teeth * 2; ++i) {
            const double across = -0.5 + static_cast<double>(i) / (teeth * 2);
            const double reach = (i % 2) ? 1.0 : 0.84 + random.uniform(0, 0.05);
            path.lineTo(length * reach * (1.0 - 0.12 * across * across * 4) + length * 0.08 * (i % 2), width * across);
        }
        path.cubicTo(length * 0.6, width * 0.5, length * 0.3, width * 0.15, 0, baseWidth / 2);
        break;
    }
    case PetalTip::Ruffled: {
        path.cubicTo(length * 0.3, -width * 0.5, length * 0.72, -width * 0.62, length * 0.92, -width * 0.38);
        const int waves = 5;
        // Five waves across the middle 76 percent of the width, each with a control point pushed
        // out near 102 percent plus a small random shift and an end pulled back toward the sides.
        for (int i = 1; i <= waves; ++i) {
            const double across = -0.38 + 0.76 * i / waves;
            const double mid = -0.38 + 0.76 * (i - 0.5) / waves;
            path.quadTo(length * (1.02 - 0.25 * mid * mid) + random.uniform(-0.02, 0.03) * length, width * mid,
                        length * (0.95 - 0.3 * across * across), width * across);
        }
        path.cubicTo(length * 0.72, width * 0.62, length * 0.3, width * 0.5, 0, baseWidth / 2);
        break;
    }
    case PetalTip::Pinwheel:
        // Pinwheel is not mirrored: one side swells out to the tip and the other cuts back toward
        // mid-petal, so petals turned round a centre look swept one way.
        path.cubicTo(length * 0.3, -width * 0.2, length * 0.7, -width * 0.75, length * 0.98, -width * 0.45);
        path.cubicTo(length * 1.05, -width * 0.1, length * 0.8, width * 0.35, length * 0.5, width * 0.3);
        path.cubicTo(length * 0.3, width * 0.25, length * 0.1, width * 0.15, 0, baseWidth / 2);
        break;
    case PetalTip::Round:
        // Round: a quadratic bulge through 103 percent of the length joins the two shoulders at 95
        // percent.
        path.cubicTo(length * 0.3, -width * 0.5, length * 0.75, -width * 0.62, length * 0.95, -width * 0.3);
        path.quadTo(length * 1.03, 0, length * 0.95, width * 0.3);
        path.cubicTo(length * 0.75, width * 0.62, length * 0.3, width * 0.5, 0, baseWidth / 2);
        break;
    }
    path.closeSubpath();
    return path;
}

void paintBall(QPainter& p, QPointF centre, double rx, double ry, const QColor& color, const Scene& scene, double gloss)
{
    const QPointF light = scene.light.toward;
    // The gradient centre is shifted 45 percent of the radii toward light.toward and reaches 1.55
    // times the larger radius, so the far side is darkened by 0.5 at the edge.
    QRadialGradient shading(centre + QPointF(light.x() * rx * 0.45, light.y() * ry * 0.45), std::max(rx, ry) * 1.55);
    shading.setColorAt(0, lighten(color, 0.22));
    shading.setColorAt(0.45, color);
    shading.setColorAt(0.85, darken(color, 0.38));
    shading.setColorAt(1, darken(color, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(shading);
    p.drawEllipse(centre, rx, ry);
    // gloss scales the highlight's alpha, 0.3 giving 66 of 255; 0 or less skips the highlight.
    if (gloss > 0) {
        const QPointF spot = centre + QPointF(light.x() * rx * 0.42, light.y() * ry * 0.42);
        QRadialGradient highlight(spot, std::max(rx, ry) * 0.35);
        highlight.setColorAt(0, QColor(255, 255, 255, static_cast<int>(220 * gloss)));
        highlight.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(highlight);
        p.drawEllipse(spot, rx * 0.35, ry * 0.35);
    }
}

// Types listed here are painted by petalFlower with petal counts; every other type goes to
// paintFlower's switch.
bool petalsByCount(Flower type)
{
    switch (type) {
    case Flower::Simple:
    case Flower::Star:
    case Flower::Fringed:
    case Flower::Poppy:
    case Flower::Mallow:
    case Flower::Violet:
    case Flower::Balloon: return true;
    default: return false;
    }
}

void paintFlower(QPainter& p, const Item& item, const Scene& scene)
{
    // A generator seeded from the item's own seed, so its draws don't depend on what was painted
    // before.
    Random random(item.seed);
    p.save();
    p.translate(item.pos);
    p.rotate(degrees(item.angle));
    const Flower type = item.flower;
    // Types painted here reach the switch's default and add nothing more; Simple has no case
    // there, so petalFlower is its only painter.
    if (petalsByCount(type)) {
        // Face views are squashed along their up axis by tilt; side views and inflorescences get
        // no such squash here.
        p.scale(item.tilt, 1);
        petalFlower(p, item, scene, random);
    }
    switch (type) {
    case Flower::Daisy:
    case Flower::Chrysanth:
    case Flower::Dandelion:
        p.scale(item.tilt, 1);
        compositeFlower(p, item, scene, random);
        break;
    case Flower::Double:
    case Flower::Rose:
        p.scale(item.tilt, 1);
        doubleFlower(p, item, scene, random);
        break;
    case Flower::Cup: cupFlower(p, item, scene, random); break;
    case Flower::Trumpet: trumpetFlower(p, item, scene, random); break;
    case Flower::Lily: lilyFlower(p, item, scene, random); break;
    case Flower::Bell: bellFlower(p, item, scene, random); break;
    case Flower::Tubular: tubularPair(p, item, scene, random); break;
    case Flower::Iris: irisFlower(p, item, scene, random); break;
    case Flower::Thistle: thistleHead(p, item, scene, random); break;
    case Flower::Whorls: whorls(p, item, scene, random); break;
    case Flower::Spike: spike(p, item, scene, random); break;
    case Flower::Raceme:
    case Flower::Spurred:
    case Flower::Helmet: raceme(p, item, scene, random); break;
    case Flower::Panicle: panicle(p, item, scene, random); break;
    case Flower::Umbel:
    case Flower::Lacecap: umbel(p, item, scene, random); break;
    case Flower::Puff: puff(p, item, scene, random); break;
    case Flower::Pompom: pompom(p, item, scene, random); break;
    case Flower::Catkin: catkin(p, item, scene, random); break;
    case Flower::Plume: plume(p, item, scene, random); break;
    case Flower::Smoke: smoke(p, item, scene, random); break;
    case Flower::Cross: crossRaceme(p, item, scene, random); break;
    case Flower::Cyathium: cyathia(p, item, scene, random); break;
    case Flower::Pea: peaRaceme(p, item, scene, random); break;
    case Flower::Tiny: tinyFlowers(p, item, scene, random); break;
    default: break;  // none, or petals by count above
    }
    p.restore();
}

namespace {

// The body of a closed bud, body long and width wide along +x.
QPainterPath budShape(double body, double width, bool balloon)
{
    QPainterPath shape;
    if (balloon) {
        // A balloon bud is an ellipse filling the body; others taper from a narrow base to a point
        // at the tip.
        shape.addEllipse(QPointF(body * 0.5, 0), body * 0.5, width * 0.5);
    } else {
        shape.moveTo(0, -width * 0.25);
        shape.cubicTo(body * 0.2, -width * 0.6, body * 0.6, -width * 0.55, body, 0);
        shape.cubicTo(body * 0.6, width * 0.55, body * 0.2, width * 0.6, 0, width * 0.25);
        shape.closeSubpath();
    }
    return shape;
}

// Where the folded petals meet: three seams round a balloon, one along any other bud.
void budSeams(QPainter& p, double body, double width, bool balloon, const QColor& color)
{
    p.setPen(QPen(alpha(darken(color, 0.35), 140), 0.7));
    p.setBrush(Qt::NoBrush);
    // Balloon seams bulge out to the full width at the middle; other buds get one curved seam.
    if (balloon) {
        for (const double y : {-0.3, 0.0, 0.3}) {
            QPainterPath seam;
            seam.moveTo(body * 0.05, y * width * 0.3);
            seam.quadTo(body * 0.5, y * width, body * 0.97, y * width * 0.3);
            p.drawPath(seam);
        }
    } else {
        QPainterPath seam;
        seam.moveTo(body * 0.1, width * 0.1);
        seam.quadTo(body * 0.6, -width * 0.2, body * 0.98, 0);
        p.drawPath(seam);
    }
}

// A magnolia bud's furry bract around the base.
void furryBract(QPainter& p, double body, double width, Random& random)
{
    QPainterPath bract;
    bract.moveTo(0, -width * 0.3);
    // The bract covers the first third of the body; twelve short pale strokes on it suggest fur.
    bract.cubicTo(body * 0.18, -width * 0.6, body * 0.27, -width * 0.4, body * 0.33, -width * 0.1);
    bract.lineTo(body * 0.3, width * 0.3);
    bract.cubicTo(body * 0.18, width * 0.55, body * 0.06, width * 0.5, 0, width * 0.3);
    bract.closeSubpath();
    p.fillPath(bract, QColor(150, 150, 120));
    p.setPen(QPen(QColor(220, 220, 200, 140), 0.6));
    for (int k = 0; k < 12; ++k) {
        const QPointF at(body * random.uniform(0.03, 0.28), width * random.uniform(-0.35, 0.35));
        p.drawLine(at, at + QPointF(2, random.uniform(-1, 1)));
    }
}

void budSepals(QPainter& p, double body, double width, const QColor& green)
{
    p.setBrush(green);
    for (const int side : {-1, 1}) {
        QPainterPath sepal;
        sepal.moveTo(0, 0);
        // Two pointed sepals, mirrored, reaching 45 percent along the body from its base.
        sepal.quadTo(body * 0.2, side * width * 0.6, body * 0.45, side * width * 0.2);
        sepal.quadTo(body * 0.2, side * width * 0.1, 0, 0);
        p.drawPath(sepal);
    }
}

}  // namespace

void paintBud(QPainter& p, const Item& item, const Scene& scene)
{
    // A closed bud on a short stalk: pos is the base, +x towards the tip.
    Random random(item.seed);
    const double length = item.size;
    const QColor color = item.color;
    const QColor green = greenOf(scene);
    p.save();
    p.translate(item.pos);
    p.rotate(degrees(item.angle));
    p.setPen(QPen(green, std::max(0.9, length * 0.08), Qt::SolidLine, Qt::RoundCap));
    // The stalk is 0.3 of the length; the body starts at 0.25, overlapping the stalk's end, and is
    // 0.75 long.
    p.drawLine(QPointF(0, 0), QPointF(length * 0.3, 0));
    p.translate(length * 0.25, 0);
    const double body = length * 0.75;
    const bool magnolia = item.flower == Flower::Cup;
    const bool balloon = item.flower == Flower::Balloon;
    // Width against the body: magnolia 0.42, balloon 0.75, others 0.5.
    const double width = body * (magnolia ? 0.42 : (balloon ? 0.75 : 0.5));
    QLinearGradient gradient(0, -width / 2, 0, width / 2);
    const int lit = litSide(scene, item.angle);
    // litSide's sign swaps which edge of the gradient is light and which is dark.
    gradient.setColorAt(lit > 0 ? 0 : 1, lighten(color, 0.25));
    gradient.setColorAt(0.5, color);
    gradient.setColorAt(lit > 0 ? 1 : 0, darken(color, 0.3));
    p.setPen(Qt::NoPen);
    p.fillPath(budShape(body, width, balloon), gradient);
    // Seams go over the body, then the bract or sepals over its base.
    budSeams(p, body, width, balloon, color);
    p.setPen(Qt::NoPen);
    if (magnolia) furryBract(p, body, width, random);
    else budSepals(p, body, width, green);
    p.restore();
}

void paintPetal(QPainter& p, const Item& item, const Scene& scene)
{
    Random random(item.seed);
    p.save();
    p.translate(item.pos);
    p.rotate(degrees(item.angle));
    // Unlike a face-view flower, a loose petal is squashed across its width, not along its length.
    p.scale(1, item.tilt);
    // The loose petal is 0.75 of its size wide with a 0.15 base, darker at the base and lighter
    // toward the tip.
    const QPainterPath path = petalPath(item.size, item.size * 0.75, item.size * 0.15, PetalTip::Round, random);
    QLinearGradient gradient(0, 0, item.size, 0);
    gradient.setColorAt(0, darken(item.color, 0.12));
    gradient.setColorAt(1, lighten(item.color, 0.15));
    p.setPen(Qt::NoPen);
    p.fillPath(path, gradient);
    p.setPen(QPen(alpha(darken(item.color, 0.3), 90), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
    (void)scene;
}

}  // namespace quillow::photos::plants
