// SPDX-License-Identifier: MIT
// Stems, supports, tendrils, thorns, leaves and blades.

#include "painters.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

namespace quillow::photos::plants {

namespace {

// Parameters for a blade drawn along +x from its base at u = 0 to its tip at u = 1. midline places
// the midrib and halfWidth the edges; bladeOutline and pinnateVeins both read the same shape, so
// the veins follow the outline's bend and width.
struct BladeShape {
    double widest = 0.45;  // where the blade is widest, 0 base .. 1 tip
    double power = 0.9;    // < 1 blunt, > 1 slender
    // Number of saw teeth spread over the whole length. toothDepth is the fraction of the width
    // lost at the start of each tooth.
    int teeth = 0;
    double toothDepth = 0;
    // Number of waves along the length. lobeDepth is the fraction of the width the sinuses take
    // away. runcinate turns each wave into a ramp that narrows towards the tip and then jumps back
    // to full width.
    int lobes = 0;
    double lobeDepth = 0;
    bool runcinate = false;
    double bend = 0;       // sideways curve of the midrib, as a fraction of the length
};

// The midrib is a parabola: it leaves the base along +x and bends most at the tip. For example,
// bend 0.1 and length 50 put the tip at (50, 5).
QPointF midline(double u, double length, const BladeShape& shape)
{
    return {u * length, shape.bend * length * u * u};
}

// The base profile is sin(pi * u^a), which is zero at both ends. It peaks where u^a = 0.5, that is
// at u = widest. Raising it to power fattens the blade (below 1) or slims it (above 1). Lobes and
// teeth then scale that width down.
double halfWidth(double u, double width, const BladeShape& shape)
{
    // Zero at and beyond the ends closes the outline to points at base and tip. It also keeps pow
    // away from negative u.
    if (u <= 0 || u >= 1) return 0;
    // The exponent is chosen so that widest maps to 0.5. For widest 0.36: a = ln 0.5 / ln 0.36 ≈
    // 0.678, and 0.36^0.678 ≈ 0.5. The clamp keeps ln(widest) finite and non-zero.
    const double a = std::log(0.5) / std::log(std::clamp(shape.widest, 0.1, 0.9));
    double h = width / 2 * std::pow(std::sin(Pi * std::pow(u, a)), shape.power);
    // The first 8% of the length is left unlobed, so the blade joins its stalk smoothly.
    if (shape.lobes > 0 && u > 0.08) {
        const double phase = u * shape.lobes;
        // The runcinate wave falls linearly from 1 to 0 within each period. Otherwise |sin|^0.7
        // gives rounded lobes, with sinuses wherever phase is a whole number.
        const double wave = shape.runcinate ? 1.0 - (phase - std::floor(phase))
                                        : std::pow(std::abs(std::sin(Pi * phase)), 0.7);
        // Blends between 1 - lobeDepth in a sinus and 1 on a crest. With lobeDepth 0.62, a sinus
        // keeps 38% of the width.
        h *= (1 - shape.lobeDepth) + shape.lobeDepth * wave;
    }
    // Teeth are kept off the last few percent at either end, so base and tip stay smooth.
    if (shape.teeth > 0 && u > 0.06 && u < 0.97) {
        const double phase = u * shape.teeth;
        // Each tooth starts at 1 - toothDepth of the width, grows back to full width and then
        // drops sharply. So the teeth lean towards the tip. With toothDepth 0.1 the drop is 10%.
        h *= 1 - shape.toothDepth * (1 - (phase - std::floor(phase)));
    }
    return h;
}

// Samples both edges at the same u. The result runs along the upper edge from base to tip and
// returns along the lower edge. polygonPath closes it.
std::vector<QPointF> bladeOutline(double length, double width, const BladeShape& shape)
{
    // About three samples per tooth and eight per lobe, so the notches are resolved. For example,
    // 12 teeth and no lobes give 56 steps; the clamp keeps the count between 20 and 140.
    const int n = std::clamp(20 + shape.teeth * 3 + shape.lobes * 8, 20, 140);
    std::vector<QPointF> upper;
    std::vector<QPointF> lower;
    upper.reserve(static_cast<std::size_t>(n) + 1);
    lower.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        const QPointF m = midline(u, length, shape);
        const double h = halfWidth(u, width, shape);
        upper.push_back(m + QPointF(0, -h));
        lower.push_back(m + QPointF(0, h));
    }
    std::vector<QPointF> outline = upper;
    // The lower edge skips both of its ends, because there the half width is zero and they
    // coincide with the upper edge's first and last points.
    for (int i = n - 1; i > 0; --i) outline.push_back(lower[static_cast<std::size_t>(i)]);
    return outline;
}

QPainterPath polygonPath(const std::vector<QPointF>& points)
{
    QPainterPath path;
    // An empty point list gives an empty path rather than a path with a stray moveTo.
    if (points.empty()) return path;
    path.moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

// A leaf described in polar form around a centre: round, heart and palmate
// leaves. The base notch lies at the origin, the tip along +x.
struct PolarShape {
    // One lobe, or fewer, leaves the radius unlobed in polarRadius. The lobe centres are spread
    // evenly over ±spread.
    int lobes = 1;
    double depth = 0;     // of the sinuses between lobes
    double spread = 1.6;  // radians from the middle lobe to the outer ones
    double notch = 0.0;   // depth of the basal notch
    double tip = 0.0;     // a pointed tip
    double aspect = 1.0;  // length / width
    int teeth = 0;
    double toothDepth = 0;
};

// Radius at angle theta around the leaf's centre. Theta 0 points to the tip and ±Pi to the base.
// Lobing is applied first, then the tip boost, the basal notch and the teeth, all as factors of
// radius.
double polarRadius(double theta, double radius, const PolarShape& shape)
{
    double result = radius;
    if (shape.lobes > 1) {
        // Half the spacing between lobe centres. So a lobe's bulge reaches zero midway between
        // neighbours, and that is where the sinus lies.
        const double half = shape.spread / (shape.lobes - 1);
        double best = 0;
        for (int k = 0; k < shape.lobes; ++k) {
            const double centre = -shape.spread + 2 * shape.spread * k / (shape.lobes - 1);
            // Outer lobes are made shorter, by up to 16% at ±spread. For example, 5 lobes with
            // spread 1.75 have centres at -1.75, -0.875, 0, 0.875 and 1.75, and the outer two
            // reach 0.84.
            const double reach = 1.0 - 0.16 * std::abs(centre) / std::max(0.5, shape.spread);
            // Past the outer lobes offLobe clamps to 1, so the bulge is zero. The back of the leaf
            // then sits at the sinus radius, 1 - depth.
            const double offLobe = std::min(1.0, std::abs(theta - centre) / half);
            const double bulge = std::pow(std::max(0.0, std::cos(Pi / 2 * offLobe)), 0.55);
            best = std::max(best, reach * bulge);
        }
        result *= (1 - shape.depth) + shape.depth * best;
    }
    const double forward = std::cos(theta);
    // The tenth power confines the boost to a narrow cone around theta 0. With tip 0.45 the tip
    // radius is 1.45 × radius.
    if (shape.tip > 0) result *= 1 + shape.tip * std::pow(std::max(0.0, forward), 10);
    // The fourteenth power confines the notch to the back. With notch 0.75 the radius straight
    // back is a quarter of the full radius.
    if (shape.notch > 0) result *= 1 - shape.notch * std::pow(std::max(0.0, -forward), 14);
    if (shape.teeth > 0) {
        // Teeth are counted round the full circle starting at -Pi. The phase is a whole number at
        // both -Pi and Pi, so the notch at the base is not broken by a tooth step.
        const double phase = (theta + Pi) / (2 * Pi) * shape.teeth;
        result *= 1 - shape.toothDepth * (1 - (phase - std::floor(phase)));
    }
    return result;
}

// The circle of radii is stretched along x by aspect and shifted by back, the stretched radius
// straight back. This puts the basal notch at the origin and the tip along +x. back is also
// returned through baseOffset, so the caller can start veins from the leaf's centre at (back, 0).
std::vector<QPointF> polarOutline(double radius, const PolarShape& shape, double& baseOffset)
{
    // 48 points, plus three for each tooth, clamped to 180. No point is repeated at +Pi, because
    // polygonPath closes the ring.
    const int n = std::clamp(48 + shape.teeth * 3, 48, 180);
    const double back = polarRadius(Pi, radius, shape) * shape.aspect;
    baseOffset = back;
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double theta = -Pi + 2 * Pi * i / n;
        const double r = polarRadius(theta, radius, shape);
        points.emplace_back(back + std::cos(theta) * r * shape.aspect, std::sin(theta) * r);
    }
    return points;
}

QColor stemGreen(const Scene& scene)
{
    // Tendrils without a colour of their own fall back to this: the plant's leaf colour mixed with
    // a fixed olive at 0.35.
    return mix(rgb(scene.plant->leafColor), QColor(120, 140, 70), 0.35);
}

// The pale margin of a variegated leaf, inside its outline.
void paintPaleRim(QPainter& p, const QPainterPath& outline, double width)
{
    p.save();
    // The stroke is centred on the outline and clipped to its inside. So the visible rim is half
    // the pen, 0.11 × width. save and restore keep the clip from leaking to later drawing.
    p.setClipPath(outline, Qt::IntersectClip);
    p.setPen(QPen(QColor(232, 214, 110, 235), width * 0.22));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

// Expects the painter to lie in the leaf's frame, with the axis along +x and the width across y.
// lit picks which half, negative or positive y, gets the bright colour. The colour changes quickly
// between 0.46 and 0.54, so the two halves read like a leaf folded on its midrib.
void leafSurface(QPainter& p, const QPainterPath& outline, double length, double width, const QColor& color, int lit,
                 const Item& item, const Scene& scene)
{
    const Plant& plant = *scene.plant;
    const QColor bright = lighten(scaled(color, 1.08), 0.10);
    const QColor shade = darken(color, 0.2);
    QLinearGradient across(0, -width / 2, 0, width / 2);
    const QColor a = lit > 0 ? bright : shade;
    const QColor b = lit > 0 ? shade : bright;
    across.setColorAt(0, mix(a, color, 0.35));
    across.setColorAt(0.46, a);
    across.setColorAt(0.54, b);
    across.setColorAt(1, mix(b, darken(color, 0.3), 0.4));
    p.setPen(Qt::NoPen);
    p.fillPath(outline, across);
    // Before returning early, the variegated rim is still drawn, so small variegated leaflets keep
    // it.
    if (length < 22) {
        if (plant.traits & Variegated) paintPaleRim(p, outline, width);
        return;  // small leaflets: no finer shading
    }
    // Darker towards the stalk, lighter towards the tip.
    QLinearGradient along(0, 0, length, 0);
    // Darkened over the first 45% from the stalk, clear through the middle, and tinted pale over
    // the last 15%.
    along.setColorAt(0, QColor(10, 30, 0, 70));
    along.setColorAt(0.45, QColor(10, 30, 0, 0));
    along.setColorAt(0.85, QColor(255, 255, 210, 0));
    along.setColorAt(1, QColor(255, 255, 210, 40));
    p.fillPath(outline, along);
    if (plant.traits & (Hairy | Silvery)) {
        // A leaf that is both silvery and hairy gets the silvery alpha of 45.
        p.fillPath(outline, QColor(235, 240, 230, (plant.traits & Silvery) ? 45 : 28));
    }
    // Painted after all the tints, so the rim stays on top of them.
    if (plant.traits & Variegated) paintPaleRim(p, outline, width);
    (void)item;
}

void leafEdge(QPainter& p, const QPainterPath& outline, const QColor& color, double width)
{
    p.setBrush(Qt::NoBrush);
    // The pen is 3% of the width, clamped to 0.5–1. So small leaves keep a visible edge and large
    // ones do not get a heavy line; width 20 gives 0.6.
    p.setPen(QPen(alpha(darken(color, 0.45), 110), std::clamp(width * 0.03, 0.5, 1.0)));
    p.drawPath(outline);
}

void pinnateVeins(QPainter& p, double length, double width, const BladeShape& shape, const QColor& color, bool glossy,
                  int lit)
{
    const QColor vein = alpha(lighten(mix(color, QColor(220, 230, 120), 0.3), 0.25), 190);
    std::vector<QPointF> rib;
    // Nine points on the midline up to u = 0.97, so the midrib stops just short of the tip.
    for (int i = 0; i <= 8; ++i) rib.push_back(midline(0.97 * i / 8.0, length, shape));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(vein, std::clamp(width * 0.045, 0.6, 2.2), Qt::SolidLine, Qt::RoundCap));
    p.drawPolyline(rib.data(), static_cast<int>(rib.size()));
    // Narrow or short blades get only the midrib. No side veins and no shine are drawn for them.
    if (width < 7 || length < 24) return;
    // About one pair per 11 units of length, from 3 to 9. Length 60 gives 5 pairs.
    const int pairs = std::clamp(static_cast<int>(length / 11), 3, 9);
    p.setPen(QPen(alpha(vein, 95), std::clamp(width * 0.022, 0.45, 1.1)));
    QPainterPath veins;
    for (int k = 0; k < pairs; ++k) {
        // Pairs sit at even steps between u = 0.1 and 0.88. With 5 pairs they start at 0.178 and
        // end at 0.802. Each vein runs forward by 0.16 to 80% of the half width there.
        const double u = 0.1 + 0.78 * (k + 0.5) / pairs;
        // The cap keeps the vein's end where halfWidth is still non-zero.
        const double u2 = std::min(0.98, u + 0.16);
        const QPointF from = midline(u, length, shape);
        for (const int side : {-1, 1}) {
            const QPointF to = midline(u2, length, shape) + QPointF(0, side * 0.8 * halfWidth(u2, width, shape));
            veins.moveTo(from);
            veins.quadTo(QPointF((from.x() + to.x()) / 2 - length * 0.02, to.y() * 0.7 + from.y() * 0.3), to);
        }
    }
    p.drawPath(veins);
    if (glossy) {
        std::vector<QPointF> shine;
        for (int i = 2; i <= 8; ++i) {
            const double u = 0.1 * i;
            // With lit = 1 the shine goes on the negative-y half, the same half leafSurface makes
            // bright. It lies at 45% of the half width from the midrib.
            shine.push_back(midline(u, length, shape) + QPointF(0, -lit * halfWidth(u, width, shape) * 0.45));
        }
        p.setPen(QPen(QColor(255, 255, 255, 42), std::max(1.0, width * 0.2), Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(shine.data(), static_cast<int>(shine.size()));
    }
}

// Maps a leaf kind to a blade. Kinds not listed keep the BladeShape defaults. The draws here come
// from the same Random the item's later leaflets use, so adding or removing one shifts all that
// follows.
BladeShape shapeFor(Leaf leaf, const Plant& plant, Random& random, double length)
{
    BladeShape shape;
    switch (leaf) {
    case Leaf::Ovate: shape.widest = 0.36; shape.power = 0.85; break;
    case Leaf::Elliptic: shape.widest = 0.5; shape.power = 0.85; break;
    case Leaf::Obovate: shape.widest = 0.66; shape.power = 0.8; break;
    case Leaf::Lanceolate: shape.widest = 0.32; shape.power = 1.0; break;
    case Leaf::Linear: shape.widest = 0.4; shape.power = 0.45; break;
    case Leaf::Dissected:
        shape.widest = 0.55; shape.power = 0.8;
        shape.lobes = 4 + random.between(0, 2);
        shape.lobeDepth = 0.62;
        shape.runcinate = plant.flower == Flower::Dandelion;
        break;
    default: break;
    }
    if ((plant.traits & Serrate) && leaf != Leaf::Linear) {
        // About one tooth per 4.5 units of length, from 6 to 30. Length 60 gives 13 teeth.
        shape.teeth = std::clamp(static_cast<int>(length / 4.5), 6, 30);
        shape.toothDepth = 0.1;
    }
    // For thorny thistles this replaces any serration with fewer, three times deeper teeth.
    if (plant.traits & Thorny && plant.flower == Flower::Thistle) {
        shape.teeth = std::clamp(static_cast<int>(length / 6), 5, 16);
        shape.toothDepth = 0.3;
    }
    shape.bend = random.uniform(-0.12, 0.12);
    return shape;
}

PolarShape polarFor(Leaf leaf, const Scene& scene, Random& random, double radius)
{
    const Plant& plant = *scene.plant;
    PolarShape shape;
    switch (leaf) {
    case Leaf::Heart: shape.notch = 0.75; shape.tip = 0.45; shape.aspect = 1.15; break;
    case Leaf::Round: shape.notch = 0.25; shape.tip = 0.08; shape.aspect = 1.0; break;
    case Leaf::Palmate:
        // Palmate leaves take their lobe count (at least 3) and their sinus depth from the plant's
        // parts. More lobes spread wider: 1.05 rad up to 4 lobes, 1.75 for 5 or 6, and 2.3 from 7.
        shape.lobes = std::max(3, scene.plant->parts.count);
        shape.depth = scene.plant->parts.shape;
        shape.spread = shape.lobes >= 7 ? 2.3 : (shape.lobes >= 5 ? 1.75 : 1.05);
        shape.notch = 0.5;
        shape.tip = 0.1;
        break;
    default: break;
    }
    if (plant.traits & Serrate) {
        // About 1.1 teeth per unit of radius, from 14 to 56 round the whole edge.
        shape.teeth = std::clamp(static_cast<int>(radius * 1.1), 14, 56);
        shape.toothDepth = 0.06;
    }
    shape.aspect *= random.uniform(0.95, 1.06);
    return shape;
}

void paintPolarLeaf(QPainter& p, double length, double width, Leaf leaf, const QColor& color, const Item& item,
                    const Scene& scene, Random& random, double worldAngle)
{
    const double radius = width / 2;
    PolarShape shape = polarFor(leaf, scene, random, radius);
    // The outline's x spans about radius × aspect on each side of its centre. Scaling aspect by
    // length over width makes the leaf about as long as asked. The max keeps a zero width from
    // dividing by zero.
    shape.aspect *= length / std::max(1.0, width);
    double back = 0;
    const std::vector<QPointF> outline = polarOutline(radius, shape, back);
    const QPainterPath path = polygonPath(outline);
    const int lit = litSide(scene, worldAngle);
    leafSurface(p, path, length, width, color, lit, item, scene);
    // Veins from the base to each lobe, and side veins from the midrib.
    const QColor vein = alpha(lighten(mix(color, QColor(220, 230, 120), 0.3), 0.25), 170);
    // Veins start from just behind the polar centre, not from the notch at the origin.
    const QPointF base(back - radius * shape.aspect * 0.02, 0);
    p.setBrush(Qt::NoBrush);
    const int lobes = std::max(1, shape.lobes);
    // An unlobed leaf gets three rays over ±0.9 rad. A lobed one gets one ray to each lobe centre.
    const double spread = lobes > 1 ? shape.spread : 0.9;
    const int rays = lobes > 1 ? lobes : 3;
    for (int k = 0; k < rays; ++k) {
        const double theta = rays == 1 ? 0 : -spread + 2 * spread * k / (rays - 1);
        // Rays stop at 90% of the radius in their direction, so they end inside the outline.
        const double r = polarRadius(theta, radius, shape) * 0.9;
        const QPointF to(back + std::cos(theta) * r * shape.aspect, std::sin(theta) * r);
        // Every ray of a lobed leaf is a main vein. An unlobed leaf has only its middle ray as
        // main; its two side rays are fainter and curved.
        const bool main = std::abs(theta) < 1e-6 || lobes > 1;
        p.setPen(QPen(alpha(vein, main ? 190 : 110), std::clamp(width * (main ? 0.03 : 0.02), 0.5, 2.0),
                      Qt::SolidLine, Qt::RoundCap));
        if (!main && lobes == 1) {
            QPainterPath curve;
            curve.moveTo(base);
            curve.quadTo(QPointF(back + std::cos(theta) * r * 0.4 * shape.aspect, std::sin(theta) * r * 0.7),
                         to * 0.85 + base * 0.15);
            p.drawPath(curve);
        } else {
            p.drawLine(base, to);
        }
    }
    // Only leaves wider than 24 get side veins: 2 to 6 pairs, about one per 14 units of length,
    // spaced between back and the tip.
    if (width > 24) {
        p.setPen(QPen(alpha(vein, 80), std::clamp(width * 0.014, 0.45, 1.0)));
        const int pairs = std::clamp(static_cast<int>(length / 14), 2, 6);
        QPainterPath side;
        for (int k = 1; k <= pairs; ++k) {
            const double x = back + (length - back) * (0.08 + 0.8 * k / (pairs + 1.0));
            for (const int s2 : {-1, 1}) {
                side.moveTo(x, 0);
                side.lineTo(x + length * 0.14, s2 * width * 0.3);
            }
        }
        p.drawPath(side);
    }
    if (scene.plant->traits & Glossy) {
        p.setPen(QPen(QColor(255, 255, 255, 40), std::max(1.0, width * 0.16), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(length * 0.25, -lit * width * 0.2), QPointF(length * 0.7, -lit * width * 0.16));
    }
    // The edge is drawn last, so it lies over the veins and the shine.
    leafEdge(p, path, color, width);
}

void paintFan(QPainter& p, double length, const QColor& color, const Item& item, const Scene& scene, Random& random)
{
    // Ginkgo: a wedge that fans out from the stalk, with a wavy outer edge
    // cleft in the middle and fine veins radiating.
    const double half = random.uniform(0.95, 1.2);
    std::vector<QPointF> points;
    // The outline starts and ends at the stalk at the origin. The n + 1 rim points fan out between
    // -half and +half.
    points.emplace_back(0, 0);
    const int n = 40;
    for (int i = 0; i <= n; ++i) {
        const double t = -half + 2 * half * i / n;
        // A ±3.5% ripple along the rim, its phase taken from the seed so that neighbouring leaves
        // differ.
        double r = length * (1.0 + 0.035 * std::sin(t * 17 + static_cast<double>(item.seed % 7)));
        // A narrow Gaussian dip at t = 0 makes the central cleft, 28% deep at its middle.
        r *= 1 - 0.28 * std::exp(-std::pow(t / 0.07, 2));
        // The sides are pulled in by the cube of the angle. At ±half the rim is 25% shorter, which
        // rounds the corners.
        r *= 1 - 0.25 * std::pow(std::abs(t) / half, 3);
        points.push_back(polar(t, r));
    }
    const QPainterPath path = smoothClosed(points);
    QRadialGradient fill(QPointF(0, 0), length);
    fill.setColorAt(0, darken(color, 0.18));
    fill.setColorAt(0.55, color);
    fill.setColorAt(1, lighten(color, 0.12));
    p.setPen(Qt::NoPen);
    p.fillPath(path, fill);
    p.setPen(QPen(alpha(darken(color, 0.25), 70), 0.6));
    // 21 vein lines, spread over 92% of the wedge and running from 12% to 92% of the length.
    for (int i = 1; i < 22; ++i) {
        const double t = -half * 0.92 + 1.84 * half * i / 22;
        p.drawLine(polar(t, length * 0.12), polar(t, length * 0.92));
    }
    // The length is passed as the width, so the edge pen is 3% of length clamped to 0.5–1.
    leafEdge(p, path, color, length);
    (void)scene;
}

void paintScaleSpray(QPainter& p, double length, const QColor& color, const Item& item, const Scene& scene,
                     Random& random)
{
    const bool feathery = item.feathery;
    struct Segment {
        QPointF from;
        double angle;
        double length;
        double width;
        int depth;
    };
    // Segments are kept on an explicit stack: each popped segment is drawn and then pushes its
    // side branches. The root spans the full length along +x. Feathery sprays start far thinner,
    // at 1.6 rather than 5.
    std::vector<Segment> stack{{QPointF(0, 0), 0.0, length, feathery ? 1.6 : 5.0, 0}};
    QPainterPath bands;
    QPainterPath marks;
    std::vector<std::pair<QPointF, QPointF>> feathers;
    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        const QPointF to = s.from + polar(s.angle, s.length);
        // Three points, with the middle one pushed sideways by 4% of the length, give each band a
        // slight curve.
        const std::vector<QPointF> line = {s.from, (s.from + to) / 2 + polar(s.angle + Pi / 2, s.length * 0.04), to};
        bands.addPath(taperedStroke(line, s.width, s.width * 0.55));
        if (!feathery) {
            // A chevron every 3.2 units, its arms at ±2.4 rad from the segment and reaching 45% of
            // the width.
            const int steps = static_cast<int>(s.length / 3.2);
            for (int i = 1; i < steps; ++i) {
                const QPointF at = s.from + polar(s.angle, s.length * i / steps);
                marks.moveTo(at + polar(s.angle + 2.4, s.width * 0.45));
                marks.lineTo(at);
                marks.lineTo(at + polar(s.angle - 2.4, s.width * 0.45));
            }
        } else {
            const int steps = static_cast<int>(s.length / 2.5);
            for (int i = 1; i < steps; ++i) {
                const QPointF at = s.from + polar(s.angle, s.length * i / steps);
                // Feathers alternate sides and vary in length from 3.5 to 5.5 by step.
                const double side = (i % 2) ? 1 : -1;
                feathers.emplace_back(at, at + polar(s.angle + side * 0.7, 3.5 + (i % 3)));
            }
        }
        // Scale sprays branch two levels deep and feathery ones only one. Segments of 12 units or
        // less never branch.
        if (s.depth < (feathery ? 1 : 2) && s.length > 12) {
            const int children = feathery ? static_cast<int>(s.length / 14) : static_cast<int>(s.length / 13);
            for (int i = 1; i <= children; ++i) {
                // Children alternate sides and get shorter towards the parent's end. For a 60-unit
                // scale root, 4 children sit at u ≈ 0.156, 0.378, 0.6 and 0.822, each 0.45 × 60 ×
                // (1 - 0.6u) long before jitter. Each level is 0.72 times as wide.
                const double u = (i - 0.3) / (children + 0.5);
                const double side = (i % 2) ? 1 : -1;
                const double len = s.length * (feathery ? 0.3 : 0.45) * (1.0 - 0.6 * u) * random.uniform(0.8, 1.15);
                stack.push_back({s.from + polar(s.angle, s.length * u), s.angle + side * random.uniform(0.55, 0.85),
                                 len, s.width * 0.72, s.depth + 1});
            }
        }
    }
    p.setPen(Qt::NoPen);
    QLinearGradient fill(0, -length * 0.3, 0, length * 0.3);
    fill.setColorAt(0, lighten(color, 0.12));
    fill.setColorAt(1, darken(color, 0.15));
    p.fillPath(bands, fill);
    if (!feathery) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(alpha(darken(color, 0.4), 120), 0.7));
        p.drawPath(marks);
        p.setPen(QPen(alpha(lighten(color, 0.35), 60), 0.6));
        // A paler copy, offset by (0.8, 0.8), sets a highlight beside each dark chevron.
        p.drawPath(marks.translated(0.8, 0.8));
    } else {
        p.setPen(QPen(alpha(lighten(color, 0.1), 200), 0.9, Qt::SolidLine, Qt::RoundCap));
        for (const auto& [a, b] : feathers) p.drawLine(a, b);
    }
    (void)scene;
}

void paintThreads(QPainter& p, double length, const QColor& color, Random& random)
{
    // Wormwood: a leaf split into thread-fine segments.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap));
    // Five pairs of side segments, from 15% to 63% of the length. Each forks at its middle into
    // two shorter threads.
    const int branches = 5;
    p.drawLine(QPointF(0, 0), QPointF(length * 0.7, 0));
    for (int i = 0; i < branches; ++i) {
        const double u = 0.15 + 0.6 * i / branches;
        const QPointF from(length * u, 0);
        for (const int side : {-1, 1}) {
            const double a = side * random.uniform(0.5, 0.9);
            const QPointF mid = from + polar(a, length * 0.22);
            p.drawLine(from, mid);
            p.drawLine(mid, mid + polar(a * 0.4, length * 0.16));
            p.drawLine(mid, mid + polar(a * 1.5, length * 0.12));
        }
    }
    // The last thread runs from 70% of the length to the tip, up to 3 units to either side.
    p.drawLine(QPointF(length * 0.7, 0), QPointF(length, random.uniform(-3, 3)));
}

// The leaf stalk, from the node along +x; leaves the painter at its end.
void paintPetiole(QPainter& p, const Item& item, const QColor& stalk)
{
    // The stalk is 7% of the leaf's width, clamped to 0.9–3.2.
    p.setPen(QPen(stalk, std::clamp(item.width * 0.07, 0.9, 3.2), Qt::SolidLine, Qt::RoundCap));
    QPainterPath petiole;
    petiole.moveTo(0, 0);
    // The control point lifts the stalk by 8% of its length, so it arches slightly.
    petiole.quadTo(item.petiole * 0.5, -item.petiole * 0.08, item.petiole, 0);
    p.setBrush(Qt::NoBrush);
    p.drawPath(petiole);
    // The blade painters start at the origin, so moving there puts the blade at the stalk's end.
    // paintLeaf's save and restore undo the move.
    p.translate(item.petiole, 0);
}

// One pinna of a bipinnate leaf: a row of small leaflets on each side of a
// stalk along +x; pinnae of many pairs (count 7 and up) have finer leaflets.
void paintPinna(QPainter& p, double size, const Item& item, const QColor& color, const QColor& stalk)
{
    const bool fine = item.count >= 7;
    const int leaflets = fine ? 14 : 6;
    // Leaflets sit at step × (k + 0.8). So the last one starts at step × (leaflets - 0.2), inside
    // the pinna. For size 30 and fine leaflets, step ≈ 2.07 and each leaflet is ≈ 3.93 long.
    const double step = size / (leaflets + 0.5);
    const double leafletSize = fine ? step * 1.9 : step * 2.2;
    p.setPen(QPen(stalk, 0.8));
    p.drawLine(QPointF(0, 0), QPointF(size, 0));
    QPainterPath all;
    for (int k = 0; k < leaflets; ++k) {
        const double x = step * (k + 0.8);
        for (const int side : {-1, 1}) {
            QTransform t;
            t.translate(x, 0);
            t.rotate(degrees(side * 1.15));
            QPainterPath one;
            // Each leaflet is an ellipse from its base out to leafletSize, turned 1.15 rad off the
            // stalk. Fine ones are narrower, 0.38 against 0.55.
            one.addEllipse(QPointF(leafletSize * 0.5, 0), leafletSize * 0.5, leafletSize * 0.5 * (fine ? 0.38 : 0.55));
            all.addPath(t.map(one));
        }
    }
    p.setPen(QPen(alpha(darken(color, 0.35), 90), 0.5));
    QLinearGradient g(0, -leafletSize, 0, leafletSize);
    g.setColorAt(0, lighten(color, 0.12));
    g.setColorAt(1, darken(color, 0.12));
    p.setBrush(g);
    // All leaflets are collected in one path, so a single gradient fill and outline covers them.
    p.drawPath(all);
}

// Leaflets (or, twice compound, pinnae) in pairs along a gently bent
// rachis; most once-pinnate leaves end in a leaflet.
void paintPinnate(QPainter& p, const Item& item, const Scene& scene, Random& random, const QColor& color,
                  const QColor& stalk)
{
    const double length = item.size;
    const bool twice = item.leaf == Leaf::Bipinnate;
    // Pair count is count plus countChange, never below 1, even for a zero or negative count.
    const int pairs = std::max(1, std::max(1, item.count) + item.countChange);
    const double bend = random.uniform(-0.1, 0.1);
    // The rachis bends like a blade's midline: a parabola tangent to +x at its base.
    const auto rachis = [&](double u) { return QPointF(u * length, bend * length * u * u); };
    p.setPen(QPen(stalk, std::clamp(length * 0.012, 0.8, 2.2), Qt::SolidLine, Qt::RoundCap));
    std::vector<QPointF> line;
    for (int i = 0; i <= 8; ++i) line.push_back(rachis(i / 8.0));
    p.drawPolyline(line.data(), static_cast<int>(line.size()));
    // Only once-pinnate leaves can end in a leaflet, and only when the seed is not a multiple of
    // 3.
    const bool terminal = !twice && (item.seed % 3 != 0);
    // Once-pinnate leaflets shrink as pairs grow, up to 42% of the length. With 4 pairs, 1.25 /
    // 5.2 gives 24%.
    const double leafletLength = twice ? length * 0.36 : length * std::min(0.42, 1.25 / (pairs + 1.2));
    // parts.shape is both the leaflets' width-to-length ratio and the choice between narrow
    // lanceolate (below 0.32) and elliptic.
    const Leaf leaflet = scene.plant->parts.shape < 0.32 ? Leaf::Lanceolate : Leaf::Elliptic;
    for (int i = 0; i < pairs; ++i) {
        // Pairs are spread from u = 0.16 towards the tip. A terminal leaflet gets a slightly
        // larger denominator, which leaves room before the end. With 4 pairs the last one sits at
        // 0.782 with a terminal leaflet and at 0.843 without.
        const double u = 0.16 + 0.8 * (i + 0.5) / (pairs + (terminal ? 0.5 : 0.1));
        const QPointF at = rachis(u);
        // The rachis's direction at u, from its slope 2 × bend × u.
        const double along = std::atan2(2 * bend * u, 1.0);
        // Pinnae shrink linearly towards the tip. Once-pinnate leaflets peak near u = 0.29 and
        // fall off towards the tip: about 1.14 at u = 0.16 and 0.92 at u = 0.9, times
        // leafletLength.
        const double size = (twice ? 1.0 - 0.35 * u : 0.85 + 0.3 * std::sin(Pi * (0.3 + 0.7 * u))) * leafletLength;
        for (const int side : {-1, 1}) {
            const double a = along + side * random.uniform(1.0, 1.25);
            p.save();
            p.translate(at);
            p.rotate(degrees(a));
            if (twice) {
                paintPinna(p, size, item, color, stalk);
            } else {
                // The world angle includes this leaflet's turn, so litSide shades each leaflet by
                // its own direction.
                paintSimpleBlade(p, size, size * scene.plant->parts.shape, leaflet, vary(color, random, 0.05), item, scene,
                                 random, item.angle + a);
            }
            p.restore();
        }
    }
    if (terminal) {
        p.save();
        p.translate(rachis(0.98));
        // The terminal leaflet follows the rachis's direction at its end.
        p.rotate(degrees(std::atan2(2 * bend, 1.0)));
        paintSimpleBlade(p, leafletLength * 1.05, leafletLength * 1.05 * scene.plant->parts.shape, leaflet, color, item,
                         scene, random, item.angle);
        p.restore();
    }
}

// Three leaflets (the middle one on a stalk of its own) or five and more
// spread like fingers from the end of the petiole.
void paintLeafletFan(QPainter& p, const Item& item, const Scene& scene, Random& random, const QColor& color,
                     const QColor& stalk)
{
    const double length = item.size;
    const bool three = item.leaf == Leaf::Trifoliate;
    // Trifoliate leaves start from 3 leaflets and digitate ones from count, at least 3.
    // countChange is then added, and n never falls below 2, so (n - 1) / 2.0 is never zero.
    const int n = std::max(2, (three ? 3 : std::max(3, item.count)) + item.countChange);
    const double spread = three ? 1.05 : 1.5;
    const Leaf leaflet = scene.plant->parts.shape < 0.32 ? Leaf::Lanceolate : (three ? Leaf::Ovate : Leaf::Obovate);
    // Lateral leaflets first, the middle one on top.
    std::vector<int> order;
    for (int k = 0; k < n; ++k) order.push_back(k);
    // Sorted by distance from the middle, farthest first. So the middle leaflet is painted last
    // and lies on top.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::abs(a - (n - 1) / 2.0) > std::abs(b - (n - 1) / 2.0);
    });
    for (const int k : order) {
        // Runs from -1 for the first leaflet to +1 for the last, and scales both the angle and the
        // shrinking.
        const double offset = (k - (n - 1) / 2.0) / ((n - 1) / 2.0);
        const double a = offset * spread + random.uniform(-0.08, 0.08);
        // Outer leaflets are 35% smaller: 0.62 × length in the middle and 0.40 × length at the
        // ends.
        const double size = length * (1.0 - 0.35 * std::abs(offset)) * 0.62;
        // Only the middle leaflet of a trifoliate leaf gets a real stalk, 14% of the length. The
        // others get 3%, which is drawn only when it is longer than one unit.
        const double stalkLength = (three && k == (n - 1) / 2) ? length * 0.14 : length * 0.03;
        p.save();
        p.rotate(degrees(a));
        if (stalkLength > 1) {
            p.setPen(QPen(stalk, 1.0));
            p.drawLine(QPointF(0, 0), QPointF(stalkLength, 0));
            p.translate(stalkLength, 0);
        }
        paintSimpleBlade(p, size, size * scene.plant->parts.shape, leaflet, vary(color, random, 0.05), item, scene, random,
                         item.angle + a);
        p.restore();
    }
}

}  // namespace

int litSide(const Scene& scene, double worldAngle)
{
    // The upper side's outward normal is the axis turned by -90 degrees.
    const QPointF normal = polar(worldAngle - Pi / 2, 1);
    // A dot product of zero counts as lit.
    return normal.x() * scene.light.toward.x() + normal.y() * scene.light.toward.y() >= 0 ? 1 : -1;
}

// Returns the dot product itself, not its sign, so callers get how squarely the normal faces the
// light.
double facing(const Scene& scene, double normalAngle)
{
    const QPointF normal = polar(normalAngle, 1);
    return normal.x() * scene.light.toward.x() + normal.y() * scene.light.toward.y();
}

void paintSimpleBlade(QPainter& p, double length, double width, Leaf shape, const QColor& color, const Item& item,
                      const Scene& scene, Random& random, double worldAngle)
{
    // Heart, round and palmate leaves are built in polar form. All other kinds are built as a
    // blade along a midline.
    if (shape == Leaf::Heart || shape == Leaf::Round || shape == Leaf::Palmate) {
        paintPolarLeaf(p, length, width, shape, color, item, scene, random, worldAngle);
        return;
    }
    const BladeShape blade = shapeFor(shape, *scene.plant, random, length);
    const QPainterPath path = polygonPath(bladeOutline(length, width, blade));
    const int lit = litSide(scene, worldAngle);
    // Surface, then veins, then edge, so each layer covers the one before.
    leafSurface(p, path, length, width, color, lit, item, scene);
    pinnateVeins(p, length, width, blade, color, (scene.plant->traits & Glossy) != 0, lit);
    leafEdge(p, path, color, width);
}

void paintStem(QPainter& p, const Item& item, const Scene& scene)
{
    // Fewer than two points give no stem and draw nothing.
    if (item.pts.size() < 2) return;
    const QPainterPath body = taperedStroke(item.pts, item.width, item.endWidth);
    const QColor color = scaled(item.color, item.light);
    p.setPen(Qt::NoPen);
    p.fillPath(body, color);
    // Light along one flank, shade along the other.
    const QPointF shift = scene.light.toward * (item.width * 0.22);
    std::vector<QPointF> lit;
    std::vector<QPointF> dark;
    for (const QPointF& pt : item.pts) {
        lit.push_back(pt + shift);
        dark.push_back(pt - shift * 1.2);
    }
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(alpha(darken(color, 0.45), 150), std::max(0.8, item.width * 0.4), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPolyline(dark.data(), static_cast<int>(dark.size()));
    p.setPen(QPen(alpha(lighten(color, 0.35), 120), std::max(0.6, item.width * 0.22), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPolyline(lit.data(), static_cast<int>(lit.size()));
    // Cracks are drawn only on stems wider than 5. Seeding from the item gives the same cracks on
    // every repaint.
    if (item.surface == StemSurface::Bark && item.width > 5) {
        // Bark: short dark cracks along the branch.
        Random random(item.seed);
        p.setPen(QPen(alpha(darken(color, 0.5), 110), 0.8));
        for (std::size_t i = 1; i + 1 < item.pts.size(); ++i) {
            const QPointF d = unit(item.pts[i + 1] - item.pts[i - 1]);
            const QPointF n(-d.y(), d.x());
            // The width is interpolated by point index, not by distance along the stem.
            const double t = static_cast<double>(i) / static_cast<double>(item.pts.size() - 1);
            const double w = item.width + (item.endWidth - item.width) * t;
            for (int k = 0; k < 2; ++k) {
                // Two cracks per interior point, within ±35% of the local width across the stem
                // and 2 to 6 units long along it.
                const QPointF at = item.pts[i] + n * (random.uniform(-0.35, 0.35) * w);
                p.drawLine(at, at + d * random.uniform(2, 6));
            }
        }
    }
    if (item.surface == StemSurface::Speckled) {
        // Red speckles (giant knotweed).
        Random random(item.seed);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 40, 50, 150));
        for (std::size_t i = 0; i < item.pts.size(); ++i) {
            // There are at least two points, so the divisor is never zero.
            const double t = static_cast<double>(i) / static_cast<double>(item.pts.size() - 1);
            const double w = item.width + (item.endWidth - item.width) * t;
            p.drawEllipse(item.pts[i] + QPointF(random.uniform(-w, w) * 0.3, random.uniform(-2, 2)), w * 0.18,
                          w * 0.12);
        }
    }
    p.restore();
}

void paintSupport(QPainter& p, const Item& item, const Scene& scene)
{
    // A wooden stake, a bamboo cane or a wire.
    if (item.pts.size() < 2) return;
    const QColor color = scaled(item.color, item.light);
    // A wire is just two polylines, a dark body and a thin highlight, with no clip and no grain.
    if (item.supportKind == SupportKind::Wire) {
        p.setPen(QPen(alpha(darken(color, 0.2), 230), item.width, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(item.pts.data(), static_cast<int>(item.pts.size()));
        p.setPen(QPen(alpha(lighten(color, 0.5), 160), item.width * 0.35, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(item.pts.data(), static_cast<int>(item.pts.size()));
        return;
    }
    const QPainterPath body = taperedStroke(item.pts, item.width, item.width * 0.95);
    const QPointF a = item.pts.front();
    const QPointF b = item.pts.back();
    // Half the width, perpendicular to the line from the first point to the last. The gradient and
    // the bamboo node lines are laid out across that chord.
    const QPointF n = unit(QPointF(-(b - a).y(), (b - a).x())) * (item.width / 2);
    QLinearGradient fill(a - n, a + n);
    // The light's horizontal sign alone decides which side of the support is bright.
    const bool lightLeft = scene.light.toward.x() < 0;
    fill.setColorAt(0, lightLeft ? lighten(color, 0.2) : darken(color, 0.35));
    fill.setColorAt(0.5, color);
    fill.setColorAt(1, lightLeft ? darken(color, 0.35) : lighten(color, 0.2));
    p.setPen(Qt::NoPen);
    p.fillPath(body, fill);
    Random random(item.seed);
    p.save();
    p.setClipPath(body, Qt::IntersectClip);
    if (item.supportKind == SupportKind::Bamboo) {
        // Bamboo nodes.
        const double len = length(b - a);
        // The first node comes 30 to 60 units from the base and the next ones every 70 to 95 along
        // the chord. Node lines overshoot the width by 20% and are cut by the clip.
        for (double t = random.uniform(30, 60); t < len; t += random.uniform(70, 95)) {
            const QPointF at = a + (b - a) * (t / len);
            p.setPen(QPen(alpha(darken(color, 0.4), 200), 2.2));
            p.drawLine(at - n * 1.2, at + n * 1.2);
            p.setPen(QPen(alpha(lighten(color, 0.4), 120), 1.0));
            p.drawLine(at - n * 1.2 + unit(b - a) * 2, at + n * 1.2 + unit(b - a) * 2);
        }
    } else {
        p.setPen(QPen(alpha(darken(color, 0.35), 90), 0.8));
        // Seven grain lines running end to end, each drifting slightly across its length.
        for (int i = 0; i < 7; ++i) {
            const double off = random.uniform(-0.8, 0.8);
            p.drawLine(a + n * off, b + n * (off + random.uniform(-0.1, 0.1)));
        }
    }
    p.restore();
}

void paintTendril(QPainter& p, const Item& item, const Scene& scene)
{
    if (item.pts.size() < 2) return;
    const QColor color = scaled(item.color.isValid() ? item.color : stemGreen(scene), item.light);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(smoothOpen(item.pts));
    p.setPen(QPen(alpha(lighten(color, 0.4), 110), item.width * 0.35, Qt::SolidLine, Qt::RoundCap));
    // The highlight is the same curve, shifted 0.4 towards the light.
    p.drawPath(smoothOpen(item.pts).translated(scene.light.toward * 0.4));
}

void paintThorn(QPainter& p, const Item& item, const Scene& scene)
{
    const QColor color = scaled(item.color, item.light);
    QPainterPath thorn;
    const QPointF base = item.pos;
    // The thorn is placed by the item's own position and angle, not by a painter transform.
    const QPointF tip = base + polar(item.angle, item.size);
    const QPointF n = polar(item.angle + Pi / 2, item.size * 0.22);
    thorn.moveTo(base + n);
    // Both sides curve through control points at half length, pulled in to 20% of the base
    // half-width. So the thorn narrows quickly from a base 0.44 × size wide.
    thorn.quadTo(base + polar(item.angle, item.size * 0.5) + n * 0.2, tip);
    thorn.quadTo(base + polar(item.angle, item.size * 0.5) - n * 0.2, base - n);
    thorn.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(thorn, color);
    p.setPen(QPen(alpha(lighten(color, 0.4), 140), 0.7));
    p.drawLine(base + scene.light.toward * 0.6, tip);
}

void paintLeaf(QPainter& p, const Item& item, const Scene& scene)
{
    // One Random, seeded from the item, feeds every sub-painter in a fixed order. So the same item
    // always repaints the same way.
    Random random(item.seed);
    const Leaf leaf = item.leaf;
    const QColor color = scaled(item.color, item.light);
    const QColor stalk = scaled(mix(item.color, QColor(150, 150, 80), 0.3), item.light * 0.92);
    p.save();
    p.translate(item.pos);
    // From here the painter's +x runs along the leaf, as every blade and leaflet painter expects.
    p.rotate(degrees(item.angle));
    // A stalk is drawn only if it is longer than 0.5, and it leaves the painter at its end.
    if (item.petiole > 0.5) paintPetiole(p, item, stalk);
    switch (leaf) {
    case Leaf::Pinnate:
    case Leaf::Bipinnate: paintPinnate(p, item, scene, random, color, stalk); break;
    case Leaf::Trifoliate:
    case Leaf::Digitate: paintLeafletFan(p, item, scene, random, color, stalk); break;
    case Leaf::Fan: paintFan(p, item.size, color, item, scene, random); break;
    case Leaf::Scale: paintScaleSpray(p, item.size, color, item, scene, random); break;
    case Leaf::Thread: paintThreads(p, item.size, color, random); break;
    default: paintSimpleBlade(p, item.size, item.width, leaf, color, item, scene, random, item.angle); break;
    }
    p.restore();
}

void paintBlade(QPainter& p, const Item& item, const Scene& scene)
{
    // A grass, sword or strap blade along its centre line, tapering to a point.
    const std::size_t n = item.pts.size();
    if (n < 2) return;
    const QColor color = scaled(item.color, item.light);
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at each point comes from its neighbours, one-sided at the two ends. The
        // edges are offset along that direction's normal.
        const QPointF before = item.pts[i == 0 ? 0 : i - 1];
        const QPointF after = item.pts[std::min(n - 1, i + 1)];
        const QPointF d = unit(after - before);
        const QPointF normal(-d.y(), d.x());
        const double u = static_cast<double>(i) / static_cast<double>(n - 1);
        // Sword blades keep almost their full width to 80% and then narrow straight to the tip.
        // Other blades narrow by a quarter to 55% and then go to the tip. Both are continuous at
        // the switch: 0.92 for swords and about 0.86 for the others.
        const double taper = item.bladeKind == BladeKind::Sword ? (u < 0.8 ? 1.0 - 0.1 * u : (1 - u) / 0.2 * 0.92)
                                             : (u < 0.55 ? 1.0 - 0.25 * u : (1 - u) / 0.45 * 0.86);
        const double half = item.width / 2 * taper;
        left.push_back(item.pts[i] + normal * half);
        right.push_back(item.pts[i] - normal * half);
    }
    QPainterPath body;
    body.moveTo(left[0]);
    for (std::size_t i = 1; i < n; ++i) body.lineTo(left[i]);
    for (std::size_t i = n; i-- > 0;) body.lineTo(right[i]);
    body.closeSubpath();
    // The centre line and the right edge enclose one half of the blade, which is darkened like the
    // far side of a fold.
    QPainterPath half;
    half.moveTo(item.pts[0]);
    for (std::size_t i = 1; i < n; ++i) half.lineTo(item.pts[i]);
    for (std::size_t i = n; i-- > 0;) half.lineTo(right[i]);
    half.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(body, lighten(color, 0.06));
    p.fillPath(half, darken(color, 0.16));
    QLinearGradient along(item.pts.front(), item.pts.back());
    along.setColorAt(0, QColor(0, 20, 0, 60));
    along.setColorAt(0.5, QColor(0, 20, 0, 0));
    along.setColorAt(1, QColor(255, 250, 200, 30));
    p.fillPath(body, along);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(alpha(lighten(color, 0.3), 130), std::max(0.5, item.width * 0.08)));
    p.drawPolyline(item.pts.data(), static_cast<int>(n) - 1);
    // Blades wider than 8 get two veins, each halfway between the centre line and an edge. They
    // stop two points short of the tip.
    if (item.width > 8) {
        p.setPen(QPen(alpha(darken(color, 0.3), 60), 0.6));
        for (const double f : {-0.5, 0.5}) {
            std::vector<QPointF> vein;
            for (std::size_t i = 0; i + 2 < n; ++i) {
                vein.push_back(item.pts[i] * (1 - std::abs(f)) + (f < 0 ? left[i] : right[i]) * std::abs(f));
            }
            p.drawPolyline(vein.data(), static_cast<int>(vein.size()));
        }
    }
    p.setPen(QPen(alpha(darken(color, 0.4), 90), 0.7));
    p.drawPath(body);
    (void)scene;
}

}  // namespace quillow::photos::plants
