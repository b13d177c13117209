// SPDX-License-Identifier: MIT
// Fruits and insects.
//
// A fruit item: pos is where its stalk leaves the plant, angle the direction
// it hangs or points, stalk the stalk length, size its radius (or length for
// pods, chains and catkin-like fruits), color its colour.

#include "painters.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

namespace quillow::photos::plants {

namespace {

// Blends the plant's leaf colour with a fixed colour at weight 0.45, so every stalk and bunch axis
// on one plant shares a tint derived from its leaves.
QColor stalkColor(const Scene& scene)
{
    return mix(rgb(scene.plant->leafColor), QColor(120, 100, 60), 0.45);
}

void stalk(QPainter& p, double length, double width, const Scene& scene)
{
    if (length <= 0.5) return;
    p.setPen(QPen(stalkColor(scene), width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(0, 0);
    path.quadTo(length * 0.5, length * 0.08, length, 0);
    p.drawPath(path);
}

// Paints in a frame where the fruit hangs along +x; draws a ball lit from the
// scene light, whose direction must be turned into this frame.
void ballLocal(QPainter& p, QPointF centre, double rx, double ry, const QColor& color, const Scene& scene, double gloss,
               double frameAngle)
{
    // Only the light is copied into the local scene; paintBall is given nothing else from the
    // caller's scene.
    Scene local;
    local.light = scene.light;
    const QPointF toward = scene.light.toward;
    // Turning by minus the frame angle takes a scene direction into the fruit frame. For example,
    // with frameAngle π/2 and light toward (1, 0), this gives (0, −1), so the lit side stays where
    // it is in the scene however the fruit hangs.
    const double cosine = std::cos(-frameAngle);
    const double sine = std::sin(-frameAngle);
    local.light.toward = QPointF(toward.x() * cosine - toward.y() * sine, toward.x() * sine + toward.y() * cosine);
    paintBall(p, centre, rx, ry, color, local, gloss);
}

// What every fruit painter gets. The painter is already in the fruit's frame:
// the end of the stalk at the origin, the fruit hanging along +x.
struct FruitFrame {
    // The item being painted; painters read its seed, count, angle and raw colour from here.
    const Item& item;
    const Scene& scene;
    // One generator shared by every helper for this fruit. Each draw advances it, so the order of
    // draws fixes the look, and adding or moving a draw changes every fruit of that kind.
    Random& random;
    QColor color;   // the item's colour in its light
    double radius;  // the item's size: a length for pods, chains and catkin-like fruits
    double angle;   // how far the frame is turned in the scene, to light the balls from the scene light

    // Every lit ball in a fruit goes through here, so its highlight follows the scene light turned
    // by the frame angle and not the painter's local axes.
    void ball(QPainter& p, QPointF centre, double rx, double ry, const QColor& ballColor, double gloss) const
    {
        ballLocal(p, centre, rx, ry, ballColor, scene, gloss, angle);
    }
};

// Scatters count dots of the given radius inside an ellipse. Taking the square root of a uniform
// value spreads them evenly over the area instead of bunching them at the centre. The 0.85 cap
// keeps each dot centre inside the ellipse.
void dots(QPainter& p, QPointF centre, double rx, double ry, const QColor& color, int count, Random& random,
          double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int i = 0; i < count; ++i) {
        const double angle = random.uniform(0, 2 * Pi);
        const double reach = std::sqrt(random.unit()) * 0.85;
        p.drawEllipse(centre + QPointF(std::cos(angle) * rx * reach, std::sin(angle) * ry * reach), size, size);
    }
}

// Builds a star with 2·lobes vertices that alternate between the full radius and 0.35 of it,
// starting at angle turn. With 5 lobes there are 10 vertices 36° apart: the outer points fall at
// turn, turn+72°, and so on.
void calyxStar(QPainter& p, QPointF at, double radius, const QColor& color, int lobes, double turn)
{
    QPainterPath star;
    for (int k = 0; k < lobes * 2; ++k) {
        const double angle = turn + Pi * k / lobes;
        const QPointF point = at + polar(angle, k % 2 ? radius * 0.35 : radius);
        if (k == 0) star.moveTo(point);
        else star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(star);
}

// Draws spines first, from 0.8 of the radius out to radius plus spineLength, so the ball painted
// next covers their roots and only the tips show. Then it adds spines/2 short marks scattered over
// the face of the ball. Hooked spines end in a curl that turns back by 2.2 rad.
void spinyBall(QPainter& p, const FruitFrame& fruit, QPointF centre, double radius, int spines, double spineLength,
               bool hooked)
{
    const QColor& color = fruit.color;
    p.setPen(QPen(darken(color, 0.1), std::max(0.6, radius * 0.06), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < spines; ++i) {
        const double angle = fruit.random.uniform(0, 2 * Pi);
        const QPointF from = centre + QPointF(std::cos(angle) * radius * 0.8, std::sin(angle) * radius * 0.8);
        const QPointF to =
            centre + QPointF(std::cos(angle) * (radius + spineLength), std::sin(angle) * (radius + spineLength));
        if (hooked) {
            QPainterPath hook;
            hook.moveTo(from);
            hook.quadTo(to, to + polar(angle + 2.2, spineLength * 0.35));
            p.drawPath(hook);
        } else {
            p.drawLine(from, to);
        }
    }
    fruit.ball(p, centre, radius, radius * 0.95, color, 0.15);
    p.setPen(QPen(alpha(darken(color, 0.2), 200), std::max(0.6, radius * 0.05), Qt::SolidLine, Qt::RoundCap));
    // Integer division: 26 spines give 13 surface marks, and a single spine gives none.
    for (int i = 0; i < spines / 2; ++i) {
        const double angle = fruit.random.uniform(0, 2 * Pi);
        const double reach = std::sqrt(fruit.random.unit()) * radius * 0.75;
        const QPointF at = centre + QPointF(std::cos(angle) * reach, std::sin(angle) * reach);
        p.drawLine(at, at + polar(angle, spineLength * 0.6));
    }
}

// Turn is the direction along which the wings are mirrored; each wing leaves the nut 1.1 rad to
// either side of it.
void wingedNut(QPainter& p, QPointF centre, double radius, const QColor& color, double turn)
{
    // Two wings spread like a propeller around a small nut.
    for (const int side : {-1, 1}) {
        QPainterPath wing;
        const QPointF direction = polar(turn + side * 1.1, 1);
        wing.moveTo(centre);
        wing.cubicTo(centre + direction * radius * 0.6 + polar(turn, radius * 0.3), centre + direction * radius * 1.4,
                     centre + direction * radius * 1.5 - polar(turn, radius * 0.2));
        wing.cubicTo(centre + direction * radius * 1.2 - polar(turn, radius * 0.5),
                     centre + direction * radius * 0.4 - polar(turn, radius * 0.3), centre);
        // The wing gets lighter toward its tip, 1.5 radii out along its own direction.
        QLinearGradient gradient(centre, centre + direction * radius * 1.5);
        gradient.setColorAt(0, color);
        gradient.setColorAt(1, lighten(color, 0.25));
        p.setPen(QPen(alpha(darken(color, 0.3), 100), 0.5));
        p.setBrush(gradient);
        p.drawPath(wing);
    }
    // The nut is drawn last so it covers where the two wings meet.
    p.setPen(Qt::NoPen);
    p.setBrush(darken(color, 0.25));
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
}

// ---- One painter per kind of fruit -----------------------------------------

// Pods keep the item's colour as it is: unlike the other fruits they are not dimmed by the item's light.
void paintBeadPod(QPainter& p, const FruitFrame& fruit)
{
    // Item size is the whole pod length here, not a radius.
    const double length = fruit.item.size;
    const QColor& color = fruit.item.color;
    // Gives 4, 5 or 6 beads depending on the seed. The bead radius is chosen so the row fills the
    // length: with length 34 and 5 beads, the bead radius is 4, the centres lie at 4.4, 11.2, …
    // 31.6, and the last bead ends near 35.6.
    const int beads = 4 + static_cast<int>(fruit.item.seed % 3);
    const double beadRadius = length / (beads * 1.7);
    for (int i = 0; i < beads; ++i) {
        const QPointF centre(beadRadius * (1.1 + i * 1.7), std::sin(i * 1.3) * beadRadius * 0.2);
        // The link to the previous bead is drawn before this bead's ball, so the ball covers its
        // end; the first bead has no link.
        if (i > 0) {
            p.setPen(QPen(darken(color, 0.1), beadRadius * 0.5));
            p.drawLine(centre - QPointF(beadRadius * 1.7, 0), centre);
        }
        fruit.ball(p, centre, beadRadius, beadRadius * 0.92, color, 0.35);
    }
}

void paintPod(QPainter& p, const FruitFrame& fruit)
{
    // Like the bead pod, the pod body uses the raw item colour and the size as its length.
    const double length = fruit.item.size;
    const QColor& color = fruit.item.color;
    const bool twisted = fruit.item.fruit == Fruit::TwistedPod;
    const bool slender = fruit.scene.plant->fruitLook.slenderPods;
    const double width = length * (twisted ? 0.13 : (slender ? 0.07 : 0.16));
    // The random bow is applied as curve·4·t·(1−t), which is zero at both ends and equals curve at
    // the middle (t = 0.5).
    const double curve = fruit.random.uniform(-0.12, 0.12) * length;
    const int segments = 24;
    std::vector<QPointF> upper;
    std::vector<QPointF> lower;
    for (int i = 0; i <= segments; ++i) {
        const double along = static_cast<double>(i) / segments;
        const QPointF middle(length * along,
                             curve * 4 * along * (1 - along) + (twisted ? std::sin(along * 9) * width * 0.5 : 0));
        // The half width follows sin^0.35 of the position, which makes the pod plump along most of
        // its length. The 0.03 offset keeps the stalk end blunt (non-zero width at t = 0), while t
        // = 1 reaches sin(π) = 0, a pointed tip.
        double half = width / 2 * std::pow(std::sin(Pi * std::min(1.0, along * 0.97 + 0.03)), 0.35);
        if (twisted) half *= 0.55 + 0.45 * std::abs(std::cos(along * 7.5));
        if (!twisted && !slender) half *= 0.88 + 0.12 * std::abs(std::sin(along * Pi * 6));
        upper.push_back(middle + QPointF(0, -half));
        lower.push_back(middle + QPointF(0, half));
    }
    // The outline runs forward along the upper edge and back along the lower edge, reversed, so
    // the two lists close into one outline. Both lists hold segments+1 = 25 points.
    QPainterPath body;
    body.moveTo(upper[0]);
    for (const QPointF& point : upper) body.lineTo(point);
    for (std::size_t i = lower.size(); i-- > 0;) body.lineTo(lower[i]);
    body.closeSubpath();
    // The gradient runs across the pod's width, not its length: light on the upper edge, dark on
    // the lower edge.
    QLinearGradient gradient(0, -width / 2, 0, width / 2);
    gradient.setColorAt(0, lighten(color, 0.22));
    gradient.setColorAt(0.45, color);
    gradient.setColorAt(1, darken(color, 0.35));
    p.setPen(Qt::NoPen);
    p.fillPath(body, gradient);
    if (twisted) {
        p.setPen(QPen(QColor(255, 240, 220, 70), width * 0.12));
        for (int i = 0; i < 6; ++i) {
            // Six short light strokes sit at the centres of six equal stretches of the length;
            // their fixed ±3 offsets do not scale with the pod.
            const double along = (i + 0.5) / 6;
            p.drawLine(QPointF(length * along - 3, -width * 0.15), QPointF(length * along + 3, width * 0.1));
        }
    } else if (slender) {
        p.setPen(QPen(alpha(lighten(color, 0.5), 90), 0.5));
        for (int i = 0; i < 14; ++i) {
            const QPointF at(length * fruit.random.uniform(0.05, 0.95), fruit.random.uniform(-width / 2, width / 2));
            p.drawLine(at, at + QPointF(fruit.random.uniform(-1.5, 1.5), fruit.random.uniform(-2, 2)));
        }
    } else {
        // Seam along the edge.
        p.setPen(QPen(alpha(darken(color, 0.4), 140), 0.8));
        p.setBrush(Qt::NoBrush);
        // Reuses the upper edge points so the seam follows the outline exactly.
        p.drawPolyline(upper.data(), static_cast<int>(upper.size()));
    }
}

void paintSpiny(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const bool longSpines = fruit.scene.plant->fruitLook.longSpines;
    // The ball is centred one radius out, so its near edge meets the stalk end.
    spinyBall(p, fruit, QPointF(radius, 0), radius, 26, radius * (longSpines ? 0.45 : 0.3), false);
}

void paintBerry(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius, 0), radius, radius, color, 0.55);
    if (fruit.scene.plant->fruitLook.dottedBerries) {
        // Dotted berries skip the bloom, even when they are dark.
        dots(p, QPointF(radius, 0), radius, radius, alpha(darken(color, 0.3), 180), 10, fruit.random, radius * 0.1);
    } else if (luminance(color) < 0.2) {
        // A waxy bloom on black berries.
        p.setBrush(QColor(150, 160, 200, 40));
        p.drawEllipse(QPointF(radius, 0), radius * 0.95, radius * 0.95);
    }
    // The calyx sits at 1.85 radii, on the far side of the berry from the stalk.
    calyxStar(p, QPointF(radius * 1.85, 0), radius * 0.22, darken(color, 0.45), 5, fruit.random.uniform(0, 1));
}

void paintDrupe(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // A ball 1.3 radii long, centred at 1.3 radii, spans from the stalk end to 2.6 radii along the
    // hanging axis.
    fruit.ball(p, QPointF(radius * 1.3, 0), radius * 1.3, radius, color, 0.7);
}

void paintPome(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius, 0), radius * 1.02, radius, color, 0.45);
    // Specks are added only below a radius of 14, with dot size kept at least 0.5.
    if (radius < 14) {
        dots(p, QPointF(radius, 0), radius * 0.8, radius * 0.8, QColor(255, 230, 200, 120), 12, fruit.random,
             std::max(0.5, radius * 0.05));
    }
    calyxStar(p, QPointF(radius * 1.9, 0), radius * 0.3, QColor(70, 50, 30), 5, fruit.random.uniform(0, 1));
}

void paintPear(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // The outline runs from a narrow neck at the stalk end to a round bottom at 2.3 radii. Below,
    // it clips the second, larger ball, so only the first ball shows outside the neck.
    QPainterPath pear;
    pear.moveTo(0, 0);
    pear.cubicTo(radius * 0.5, -radius * 0.5, radius * 0.6, -radius * 0.9, radius * 1.3, -radius * 1.0);
    pear.cubicTo(radius * 2.1, -radius * 1.05, radius * 2.3, -radius * 0.2, radius * 2.3, 0);
    pear.cubicTo(radius * 2.3, radius * 0.2, radius * 2.1, radius * 1.05, radius * 1.3, radius * 1.0);
    pear.cubicTo(radius * 0.6, radius * 0.9, radius * 0.5, radius * 0.5, 0, 0);
    fruit.ball(p, QPointF(radius * 1.4, 0), radius * 1.1, radius * 1.0, color, 0.3);
    // save/restore bound the clip so later drawing for this item is not cut to the pear.
    p.save();
    p.setClipPath(pear, Qt::IntersectClip);
    fruit.ball(p, QPointF(radius * 1.3, 0), radius * 1.5, radius * 1.15, color, 0.3);
    dots(p, QPointF(radius * 1.3, 0), radius, radius, QColor(150, 110, 60, 150), 26, fruit.random,
         std::max(0.5, radius * 0.035));
    p.restore();
}

void paintApricot(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius, 0), radius, radius * 0.96, color, 0.3);
    // The blush gradient is centred toward the upper stalk side and fades to transparent at 0.8
    // radius. It is painted over the same ellipse as the ball, so it shows only on the fruit.
    QRadialGradient blush(QPointF(radius * 0.8, -radius * 0.4), radius * 0.8);
    blush.setColorAt(0, QColor(220, 60, 30, 140));
    blush.setColorAt(1, QColor(220, 60, 30, 0));
    p.setBrush(blush);
    p.drawEllipse(QPointF(radius, 0), radius, radius * 0.96);
    p.setPen(QPen(alpha(darken(color, 0.35), 120), std::max(0.6, radius * 0.05)));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree: this draws the groove from 60° through a
    // further 170°.
    p.drawArc(QRectF(radius * 0.2, -radius * 0.9, radius * 1.6, radius * 1.8), 60 * 16, 170 * 16);
}

void paintPersimmon(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // A ball wider across than along, centred at 0.9 radius, so its near edge reaches almost to
    // the stalk end where the four-lobed calyx sits.
    fruit.ball(p, QPointF(radius * 0.9, 0), radius * 0.85, radius * 1.05, color, 0.4);
    calyxStar(p, QPointF(radius * 0.15, 0), radius * 0.5, QColor(90, 100, 50), 4, Pi / 4);
}

void paintPomegranate(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius, 0), radius, radius, color, 0.35);
    QRadialGradient patch(QPointF(radius * 1.2, radius * 0.5), radius * 0.7);
    patch.setColorAt(0, QColor(230, 190, 90, 110));
    patch.setColorAt(1, QColor(230, 190, 90, 0));
    p.setBrush(patch);
    p.drawEllipse(QPointF(radius, 0), radius, radius);
    p.setBrush(darken(color, 0.15));
    QPainterPath crown;
    crown.moveTo(radius * 1.85, -radius * 0.25);
    // The crown zigzags between x = 2.25r (six outer points, k = 0…5) and x = 2.05r (five inner
    // points), spanning y from −0.28r to 0.28r.
    for (int k = 0; k <= 5; ++k) {
        const double y = -radius * 0.28 + radius * 0.56 * k / 5;
        crown.lineTo(radius * 2.25, y);
        if (k < 5) crown.lineTo(radius * 2.05, y + radius * 0.056);
    }
    crown.lineTo(radius * 1.85, radius * 0.25);
    crown.closeSubpath();
    p.drawPath(crown);
}

void paintCitrus(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius, 0), radius, radius, color, 0.2);
    // Thirty faint dots suggest a pitted peel; the near-transparent wash drawn next softens the
    // ball's contrast.
    dots(p, QPointF(radius, 0), radius, radius, alpha(darken(color, 0.2), 100), 30, fruit.random,
         std::max(0.5, radius * 0.045));
    p.setBrush(QColor(255, 255, 240, 30));
    p.drawEllipse(QPointF(radius, 0), radius, radius);
}

void paintFig(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // A teardrop from the stalk end to about 2.2 radii. The ball and the vein lines drawn after it
    // are clipped to this shape.
    QPainterPath fig;
    fig.moveTo(0, 0);
    fig.cubicTo(radius * 0.6, -radius * 0.3, radius * 0.7, -radius * 1.0, radius * 1.5, -radius * 0.95);
    fig.cubicTo(radius * 2.2, -radius * 0.8, radius * 2.2, radius * 0.8, radius * 1.5, radius * 0.95);
    fig.cubicTo(radius * 0.7, radius * 1.0, radius * 0.6, radius * 0.3, 0, 0);
    p.save();
    p.setClipPath(fig, Qt::IntersectClip);
    fruit.ball(p, QPointF(radius * 1.35, 0), radius * 1.3, radius * 1.1, color, 0.25);
    p.setPen(QPen(alpha(lighten(color, 0.3), 60), 0.7));
    // Seven veins fan from 0.3r to the far end at heights −0.9r…0.9r in steps of 0.3r.
    for (int k = -3; k <= 3; ++k) p.drawLine(QPointF(radius * 0.3, 0), QPointF(radius * 2.1, k * radius * 0.3));
    p.restore();
}

void paintNut(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    if (fruit.scene.plant->fruitLook.threeLobedNut) {
        // The middle lobe is drawn last so it overlaps the two side lobes.
        for (const double y : {-0.45, 0.45, 0.0}) {
            fruit.ball(p, QPointF(radius * 1.05, y * radius), radius * 0.85, radius * 0.62, color, 0.2);
        }
    } else {
        fruit.ball(p, QPointF(radius, 0), radius * 1.05, radius, color, 0.3);
        dots(p, QPointF(radius, 0), radius, radius, QColor(220, 230, 180, 120), 22, fruit.random,
             std::max(0.6, radius * 0.05));
    }
}

void paintGourd(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius, 0), radius * 1.08, radius, color, 0.4);
    p.setPen(QPen(alpha(lighten(color, 0.3), 70), std::max(1.0, radius * 0.05)));
    p.setBrush(Qt::NoBrush);
    for (const double k : {0.4, 0.75}) {
        // For each of two heights the arc is drawn from 20° with a span of 140°, giving ribs bowed
        // over the top of the gourd.
        p.drawArc(QRectF(0, -radius * k, radius * 2.1, radius * 2 * k), 20 * 16, 140 * 16);
    }
}

void paintBurr(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    p.save();
    // Translating then scaling stretches the spiny ball 1.35 times along the hanging axis only;
    // save/restore confine the scale to the ball.
    p.translate(radius * 1.3, 0);
    p.scale(1.35, 1);
    spinyBall(p, fruit, QPointF(0, 0), radius * 0.8, 30, radius * 0.35, true);
    p.restore();
    p.setPen(QPen(darken(color, 0.2), std::max(1.0, radius * 0.12), Qt::SolidLine, Qt::RoundCap));
    // The two prongs at the far end are drawn after the restore, in the unscaled frame.
    p.drawLine(QPointF(radius * 2.3, -radius * 0.2), QPointF(radius * 2.75, -radius * 0.35));
    p.drawLine(QPointF(radius * 2.3, radius * 0.2), QPointF(radius * 2.75, radius * 0.35));
}

void paintStarBurr(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // Five balls sit at 72° steps, half a radius around the point (r, 0). Each ball gets two
    // spines at ±0.5 rad from its own direction.
    for (int k = 0; k < 5; ++k) {
        const double angle = 2 * Pi * k / 5;
        const QPointF centre = QPointF(radius, 0) + polar(angle, radius * 0.5);
        fruit.ball(p, centre, radius * 0.48, radius * 0.4, color, 0.1);
        // The pen is set each time after the ball is painted, so each pair of spine lines uses it.
        p.setPen(QPen(darken(color, 0.3), std::max(0.8, radius * 0.1), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + polar(angle + 0.5, radius * 0.7));
        p.drawLine(centre, centre + polar(angle - 0.5, radius * 0.7));
    }
}

void paintSamara(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // At least four discs are drawn, even when the item asks for fewer.
    const int count = std::max(4, fruit.item.count);
    for (int i = 0; i < count; ++i) {
        // Disc centres are scattered 0.2–0.8 radii from (0.9r, 0) in random directions, so discs
        // overlap into a cluster.
        const QPointF centre =
            QPointF(radius * 0.9, 0) + polar(fruit.random.uniform(0, 2 * Pi), radius * fruit.random.uniform(0.2, 0.8));
        const double discRadius = radius * fruit.random.uniform(0.42, 0.55);
        QRadialGradient gradient(centre, discRadius);
        gradient.setColorAt(0, darken(color, 0.12));
        gradient.setColorAt(0.35, color);
        gradient.setColorAt(1, lighten(color, 0.18));
        p.setPen(QPen(alpha(darken(color, 0.25), 120), 0.6));
        p.setBrush(gradient);
        p.drawEllipse(centre, discRadius, discRadius * 0.92);
        p.setPen(Qt::NoPen);
        p.setBrush(darken(color, 0.3));
        p.drawEllipse(centre, discRadius * 0.22, discRadius * 0.22);
    }
}

void paintWingChain(QPainter& p, const FruitFrame& fruit)
{
    // A chain's size is its length.
    const double length = fruit.radius;
    const QColor& color = fruit.color;
    p.setPen(QPen(stalkColor(fruit.scene), 1.0));
    p.drawLine(QPointF(0, 0), QPointF(length, 0));
    // The count is truncated. For length 50 it gives 4 nuts at positions (i+1)/4.5, x ≈ 11.1,
    // 22.2, 33.3 and 44.4, each with radius clamp(3.5, 4, 9) = 4. Chains shorter than 11 draw only
    // the axis line.
    const int nuts = static_cast<int>(length / 11);
    for (int i = 0; i < nuts; ++i) {
        const double along = (i + 1.0) / (nuts + 0.5);
        wingedNut(p, QPointF(length * along, 0), std::clamp(length * 0.07, 4.0, 9.0),
                  scaled(color, 0.9 + 0.1 * (i % 2)), 0.0);
    }
}

void paintWingLong(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    QPainterPath wing;
    wing.moveTo(0, 0);
    // A lens-shaped wing 2.6 radii long. The seed is the dark ellipse laid along its middle at 1.3
    // radii.
    wing.cubicTo(radius * 0.6, -radius * 0.45, radius * 2.2, -radius * 0.5, radius * 2.6, 0);
    wing.cubicTo(radius * 2.2, radius * 0.5, radius * 0.6, radius * 0.45, 0, 0);
    QLinearGradient gradient(0, -radius * 0.5, 0, radius * 0.5);
    gradient.setColorAt(0, lighten(color, 0.2));
    gradient.setColorAt(1, darken(color, 0.15));
    p.setPen(QPen(alpha(darken(color, 0.3), 120), 0.6));
    p.setBrush(gradient);
    p.drawPath(wing);
    p.setPen(Qt::NoPen);
    p.setBrush(darken(color, 0.3));
    p.drawEllipse(QPointF(radius * 1.3, 0), radius * 0.55, radius * 0.14);
}

void paintLantern(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    QPainterPath lantern;
    lantern.moveTo(0, 0);
    lantern.cubicTo(radius * 0.3, -radius * 1.2, radius * 1.6, -radius * 1.0, radius * 2.3, 0);
    lantern.cubicTo(radius * 1.6, radius * 1.0, radius * 0.3, radius * 1.2, 0, 0);
    QLinearGradient gradient(0, -radius, 0, radius);
    gradient.setColorAt(0, lighten(color, 0.2));
    gradient.setColorAt(0.5, color);
    gradient.setColorAt(1, darken(color, 0.3));
    p.setPen(Qt::NoPen);
    p.fillPath(lantern, gradient);
    p.setPen(QPen(alpha(darken(color, 0.3), 150), 0.9));
    p.setBrush(Qt::NoBrush);
    // Three ribs run from the stalk to the tip at 2.3r. With k = 0 all control points are on the
    // axis, so the middle rib is straight.
    for (const double k : {-0.55, 0.0, 0.55}) {
        QPainterPath rib;
        rib.moveTo(0, 0);
        rib.cubicTo(radius * 0.3, k * radius * 1.7, radius * 1.6, k * radius * 1.4, radius * 2.3, 0);
        p.drawPath(rib);
    }
    p.setPen(QPen(alpha(darken(color, 0.2), 80), 0.5));
    // Eight short strokes run at x from 0.4r to 1.8r in steps of 0.2r, all on the upper half.
    for (int k = 0; k < 8; ++k) {
        const double x = radius * (0.4 + 0.2 * k);
        p.drawLine(QPointF(x, -radius * 0.7), QPointF(x + radius * 0.15, -radius * 0.2));
    }
}

void paintSeedhead(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    // Undoes the item rotation, so the seedhead is drawn upright in scene axes and centred on the
    // stalk end rather than hanging along the fruit axis.
    p.rotate(-degrees(fruit.item.angle));
    const int count = 90;
    for (int i = 0; i < count; ++i) {
        // Heights step evenly from just above −1 to just below 1; ringRadius is the matching
        // circle width on a unit sphere. Each point advances a constant angle, which spreads the
        // 90 tips over the projected disc.
        const double height = -1 + 2.0 * (i + 0.5) / count;
        const double angle = i * 2.39996;
        const double ringRadius = std::sqrt(1 - height * height);
        const QPointF tip(std::cos(angle) * ringRadius * radius, std::sin(angle) * ringRadius * radius);
        // Opacity runs from about 120 at height −1 to 220 at height 1, so tips on one half of the
        // sphere look brighter.
        p.setPen(QPen(QColor(250, 250, 245, static_cast<int>(120 + 100 * (height + 1) / 2)), 0.6));
        p.drawLine(tip * 0.1, tip);
        p.setPen(Qt::NoPen);
        QRadialGradient tuft(tip, radius * 0.12);
        tuft.setColorAt(0, QColor(255, 255, 255, 210));
        tuft.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(tuft);
        p.drawEllipse(tip, radius * 0.12, radius * 0.12);
    }
    // The pen is still NoPen from the last tuft, so the centre disc has no outline.
    p.setBrush(QColor(150, 120, 80));
    p.drawEllipse(QPointF(0, 0), radius * 0.12, radius * 0.12);
}

void paintAggregate(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    if (fruit.scene.plant->fruitLook.stalkedDrupelets) {
        // Drawn first, a smaller core ball is covered by 40 round-capped strokes from half a
        // radius out to about one radius.
        fruit.ball(p, QPointF(radius, 0), radius * 0.75, radius * 0.75, darken(color, 0.1), 0.1);
        p.setPen(QPen(color, std::max(1.0, radius * 0.12), Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 40; ++k) {
            const double angle = fruit.random.uniform(0, 2 * Pi);
            const QPointF from = QPointF(radius, 0) + polar(angle, radius * 0.5);
            p.drawLine(from,
                       QPointF(radius, 0) +
                           polar(angle + fruit.random.uniform(-0.2, 0.2), radius * fruit.random.uniform(0.9, 1.1)));
        }
    } else {
        for (int k = 0; k < 26; ++k) {
            // Twenty-six drupelets are placed along x from about 0.4r to 1.7r. Their sideways
            // offset is shaped by sin(π(0.2+0.8t)), so they spread widest in the middle and narrow
            // at the far end.
            const double along = (k + 0.5) / 26;
            const QPointF centre(radius * (0.4 + 1.3 * along),
                                 std::sin(k * 2.39996) * radius * 0.75 * std::sin(Pi * (0.2 + 0.8 * along)));
            fruit.ball(p, centre, radius * 0.3, radius * 0.3, scaled(color, fruit.random.uniform(0.85, 1.05)), 0.5);
        }
    }
}

void paintAril(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // An opened capsule: valves spread back, bright seeds inside.
    const QColor seed = rgb(fruit.scene.plant->fruitLook.arilColor);
    for (int k = 0; k < 4; ++k) {
        // Base angles are −3π/4, −π/4, π/4 and 3π/4 around the point (0.8r, 0), each jittered by
        // up to 0.2 rad. The valves point back and out to both sides.
        const double angle = -Pi + Pi / 4 + k * Pi / 2 + fruit.random.uniform(-0.2, 0.2);
        p.save();
        p.translate(radius * 0.8, 0);
        p.rotate(degrees(angle));
        // Each valve consumes random draws inside petalPath, which shifts every later draw for
        // this fruit.
        const QPainterPath valve = petalPath(radius * 0.9, radius * 0.8, radius * 0.3, PetalTip::Round, fruit.random);
        p.setPen(QPen(alpha(darken(color, 0.3), 140), 0.6));
        p.setBrush(color);
        p.drawPath(valve);
        p.restore();
    }
    // Seeds are drawn after the valves so they sit on top, 2.1 rad apart around the capsule
    // centre.
    for (int k = 0; k < 3; ++k) {
        fruit.ball(p, QPointF(radius * 0.8, 0) + polar(k * 2.1, radius * 0.28), radius * 0.38, radius * 0.38, seed,
                   0.6);
    }
}

void paintPoppyHead(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    QPainterPath urn;
    urn.moveTo(0, -radius * 0.3);
    urn.cubicTo(radius * 0.6, -radius * 1.1, radius * 1.8, -radius * 1.0, radius * 2.0, -radius * 0.6);
    urn.lineTo(radius * 2.0, radius * 0.6);
    urn.cubicTo(radius * 1.8, radius * 1.0, radius * 0.6, radius * 1.1, 0, radius * 0.3);
    urn.closeSubpath();
    QLinearGradient gradient(0, -radius, 0, radius);
    gradient.setColorAt(0, lighten(color, 0.25));
    gradient.setColorAt(1, darken(color, 0.3));
    p.setPen(Qt::NoPen);
    p.fillPath(urn, gradient);
    p.setBrush(darken(color, 0.2));
    // The flat cap at the far end, with seven rays drawn across it below.
    p.drawEllipse(QPointF(radius * 2.05, 0), radius * 0.2, radius * 0.75);
    p.setPen(QPen(QColor(90, 70, 90), 0.8));
    for (int k = -3; k <= 3; ++k) p.drawLine(QPointF(radius * 2.05, 0), QPointF(radius * 2.1, k * radius * 0.2));
}

void paintMillstone(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    for (int k = 0; k < 14; ++k) {
        const double angle = 2 * Pi * k / 14;
        p.save();
        p.translate(radius, 0);
        p.rotate(degrees(angle));
        const QPainterPath segment = petalPath(radius, radius * 0.42, radius * 0.1, PetalTip::Pointed, fruit.random);
        p.setPen(QPen(alpha(darken(color, 0.45), 200), 0.7));
        // Shading scales each of the 14 segments by 0.9 + 0.15·cos(angle − 2.3), a factor from
        // 0.75 to 1.05, so one side of the wheel looks darker.
        p.setBrush(scaled(color, 0.9 + 0.15 * std::cos(angle - 2.3)));
        p.drawPath(segment);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(darken(color, 0.3));
    p.drawEllipse(QPointF(radius, 0), radius * 0.2, radius * 0.2);
}

void paintTallow(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    for (int k = 0; k < 3; ++k) {
        // Three seeds lie at angles 0.4, 2.5 and 4.6 rad around (r, 0), touching the centre. The
        // short dark line drawn after them crosses the seeds from the stalk end.
        fruit.ball(p, QPointF(radius, 0) + polar(k * 2.1 + 0.4, radius * 0.55), radius * 0.55, radius * 0.55, color,
                   0.25);
    }
    p.setPen(QPen(QColor(60, 40, 30), 1.0));
    p.drawLine(QPointF(0, 0), QPointF(radius * 0.6, 0));
}

void paintBeads(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    QPainterPath drop;
    drop.moveTo(0, 0);
    drop.cubicTo(radius * 0.4, -radius * 0.8, radius * 1.8, -radius * 0.9, radius * 1.9, 0);
    drop.cubicTo(radius * 1.8, radius * 0.9, radius * 0.4, radius * 0.8, 0, 0);
    p.save();
    // Clipping the stretched ball to the drop outline gives a bead pointed at the stalk end and
    // round at 1.9 radii.
    p.setClipPath(drop, Qt::IntersectClip);
    fruit.ball(p, QPointF(radius * 1.15, 0), radius * 1.2, radius * 0.9, color, 0.8);
    p.restore();
}

void paintCone(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // Only conifer plants get the round cone with a pale wash and five scale marks; every other
    // form gets the stacked scale pairs.
    if (fruit.scene.plant->form == Form::Conifer) {
        fruit.ball(p, QPointF(radius, 0), radius, radius * 0.9, color, 0.2);
        p.setBrush(QColor(220, 230, 240, 60));
        p.drawEllipse(QPointF(radius, 0), radius, radius * 0.9);
        p.setPen(QPen(darken(color, 0.2), std::max(0.8, radius * 0.1), Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 5; ++k) {
            const QPointF at = QPointF(radius, 0) + polar(k * 1.25 + 0.3, radius * 0.6);
            p.drawLine(at, at + polar(k * 1.25 + 1.2, radius * 0.35));
        }
    } else {
        for (int row = 0; row < 5; ++row) {
            for (const int side : {-1, 1}) {
                // Row heights follow sin(π(row+1)/6): 0.5, 0.87, 1, 0.87, 0.5 for rows 0–4. The
                // cone is widest at the middle row, with pairs mirrored about the axis.
                const QPointF centre(radius * (0.5 + row * 0.32), side * radius * 0.3 * std::sin(Pi * (row + 1) / 6.0));
                fruit.ball(p, centre, radius * 0.42, radius * 0.36, scaled(color, row % 2 ? 0.95 : 1.05), 0.1);
            }
        }
    }
}

void paintRhizome(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // Rotates back to scene axes. Because the frame now matches the scene, ballLocal gets frame
    // angle 0 and the light needs no turning.
    p.rotate(-degrees(fruit.item.angle));
    for (int k = 0; k < 5; ++k) {
        // Five knobs run from −1.6r to 1.6r, centred on the stalk end rather than hanging beyond
        // it.
        const QPointF centre = QPointF(k * radius * 0.8 - radius * 1.6, std::sin(k * 1.7) * radius * 0.25);
        ballLocal(p, centre, radius * 0.65, radius * 0.48, scaled(color, fruit.random.uniform(0.9, 1.05)), fruit.scene,
                  0.15, 0);
        p.setPen(QPen(alpha(darken(color, 0.4), 120), 0.7));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(centre.x() - radius * 0.3, centre.y() - radius * 0.45, radius * 0.6, radius * 0.9), 60 * 16,
                  60 * 16);
        // Only even knobs (0, 2, 4) get the coloured bud.
        if (k % 2 == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 120, 120));
            p.drawEllipse(centre + QPointF(radius * 0.2, -radius * 0.45), radius * 0.16, radius * 0.1);
        }
    }
}

void paintRaisin(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // Swollen, twisted, fleshy fruit stalks with small round fruits.
    p.setPen(QPen(color, std::max(2.0, radius * 0.35), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPointF at(0, 0);
    for (int k = 0; k < 4; ++k) {
        const QPointF next = at + polar(fruit.random.uniform(-0.7, 0.7), radius * 0.8);
        p.drawLine(at, next);
        const QPointF tip = next + polar(fruit.random.uniform(-1.4, 1.4), radius * 0.5);
        p.setPen(QPen(lighten(color, 0.1), std::max(1.5, radius * 0.25), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(next, tip);
        fruit.ball(p, tip, radius * 0.32, radius * 0.32, QColor(110, 90, 60), 0.3);
        // Restores the thick pen, because the twig drawing above replaced it.
        p.setPen(QPen(color, std::max(2.0, radius * 0.35), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        at = next;
    }
}

void paintHip(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius * 1.1, 0), radius * 1.1, radius * 0.95, color, 0.6);
    p.setPen(QPen(QColor(90, 80, 40), std::max(0.8, radius * 0.1), Qt::SolidLine, Qt::RoundCap));
    // Four sepal lines spread from the far end at 2.1r out to 2.6r.
    for (const double y : {-0.5, -0.2, 0.2, 0.5}) {
        p.drawLine(QPointF(radius * 2.1, 0), QPointF(radius * 2.6, y * radius));
    }
}

void paintLoquat(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    fruit.ball(p, QPointF(radius * 1.15, 0), radius * 1.15, radius * 0.95, color, 0.35);
    p.setBrush(QColor(255, 240, 220, 35));
    p.drawEllipse(QPointF(radius * 1.15, 0), radius * 1.15, radius * 0.95);
    calyxStar(p, QPointF(radius * 2.2, 0), radius * 0.22, QColor(70, 50, 30), 5, 0.3);
}

void paintBunch(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    // A hanging bunch of berries, widest near the top.
    const bool loose = fruit.scene.plant->fruitLook.bunch == BunchShape::Loose;
    const bool raceme = fruit.scene.plant->fruitLook.bunch == BunchShape::Raceme;
    // The three shapes differ in count, berry size and spread: loose 14 berries, raceme 30
    // flattened berries, any other shape 28.
    const int count = loose ? 14 : (raceme ? 30 : 28);
    const double berryRadius = loose ? radius * 0.2 : (raceme ? radius * 0.16 : radius * 0.24);
    p.setPen(QPen(stalkColor(fruit.scene), 1.0));
    p.drawLine(QPointF(0, 0), QPointF(radius * 2.2, 0));
    for (int i = 0; i < count; ++i) {
        const double along = (i + 0.5) / count;
        // In the default cone shape the spread shrinks from 0.75r at the top to about 0.19r at the
        // bottom (t near 1), which makes the bunch widest near the stalk. Loose and raceme bunches
        // keep a constant spread.
        const double spread = loose ? radius * 0.25 : (raceme ? radius * 0.2 : radius * 0.75 * (1.0 - along * 0.75));
        const QPointF centre(radius * 0.2 + along * radius * 2.2 + fruit.random.uniform(-1, 1),
                             fruit.random.uniform(-1, 1) * spread);
        if (loose) {
            p.setPen(QPen(stalkColor(fruit.scene), 0.6));
            // Loose berries get their own short stalk from the axis, drawn before the berry covers
            // its end.
            p.drawLine(QPointF(centre.x() - 2, 0), centre);
        }
        fruit.ball(p, centre, berryRadius, raceme ? berryRadius * 0.8 : berryRadius,
                   scaled(color, fruit.random.uniform(0.85, 1.08)), 0.55);
        // Dark bunches get the same pale bloom as dark single berries, one per berry.
        if (luminance(color) < 0.2) {
            p.setBrush(QColor(160, 170, 210, 45));
            p.drawEllipse(centre, berryRadius, berryRadius);
        }
    }
}

void paintNeedles(QPainter& p, const FruitFrame& fruit)
{
    const double radius = fruit.radius;
    const QColor& color = fruit.color;
    for (int k = 0; k < 24; ++k) {
        // Twenty-four needles fan evenly from −1.3 to 1.3 rad (step 2.6/23), jittered slightly.
        // Each ends in a two-line fork at ±0.4 rad.
        const double angle = -1.3 + 2.6 * k / 23 + fruit.random.uniform(-0.05, 0.05);
        p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap));
        const QPointF tip = polar(angle, radius * fruit.random.uniform(1.3, 1.6));
        p.drawLine(polar(angle, radius * 0.1), tip);
        p.setPen(QPen(color, 0.7));
        p.drawLine(tip, tip + polar(angle + 0.4, radius * 0.2));
        p.drawLine(tip, tip + polar(angle - 0.4, radius * 0.2));
    }
}

}  // namespace

void paintFruit(QPainter& p, const Item& item, const Scene& scene)
{
    // Seeding from the item makes every repaint of the same item draw identical random details.
    Random random(item.seed);
    const Fruit type = item.fruit;
    // The lit colour is the item colour scaled by its light; pod painters read the raw item colour
    // instead. The size serves as a radius or as a length depending on the painter.
    const FruitFrame fruit{item, scene, random, scaled(item.color, item.light), item.size, item.angle};
    // Everything below happens in a saved state. The restore at the end undoes the translations,
    // rotations and pens set here and inside the painters.
    p.save();
    p.translate(item.pos);
    p.rotate(degrees(item.angle));
    // Stalk width is 0.12 of the size, clamped to 0.8–2.4. A size of 10 gives 1.2; a size of 30 is
    // capped at 2.4.
    stalk(p, item.stalk, std::clamp(fruit.radius * 0.12, 0.8, 2.4), scene);
    // Moving the origin to the stalk end gives the painters the frame FruitFrame describes.
    p.translate(item.stalk, 0);
    switch (type) {
    case Fruit::Berry: paintBerry(p, fruit); break;
    case Fruit::Drupe: paintDrupe(p, fruit); break;
    case Fruit::Pome: paintPome(p, fruit); break;
    case Fruit::Pear: paintPear(p, fruit); break;
    case Fruit::Apricot: paintApricot(p, fruit); break;
    case Fruit::Persimmon: paintPersimmon(p, fruit); break;
    case Fruit::Pomegranate: paintPomegranate(p, fruit); break;
    case Fruit::Citrus: paintCitrus(p, fruit); break;
    case Fruit::Fig: paintFig(p, fruit); break;
    case Fruit::Nut: paintNut(p, fruit); break;
    case Fruit::Gourd: paintGourd(p, fruit); break;
    case Fruit::Pod:
    case Fruit::TwistedPod: paintPod(p, fruit); break;
    case Fruit::BeadPod: paintBeadPod(p, fruit); break;
    case Fruit::Spiny: paintSpiny(p, fruit); break;
    case Fruit::Burr: paintBurr(p, fruit); break;
    case Fruit::StarBurr: paintStarBurr(p, fruit); break;
    case Fruit::Samara: paintSamara(p, fruit); break;
    case Fruit::WingChain: paintWingChain(p, fruit); break;
    case Fruit::WingLong: paintWingLong(p, fruit); break;
    case Fruit::Lantern: paintLantern(p, fruit); break;
    case Fruit::Seedhead: paintSeedhead(p, fruit); break;
    case Fruit::Aggregate: paintAggregate(p, fruit); break;
    case Fruit::Aril: paintAril(p, fruit); break;
    case Fruit::PoppyHead: paintPoppyHead(p, fruit); break;
    case Fruit::Millstone: paintMillstone(p, fruit); break;
    case Fruit::Tallow: paintTallow(p, fruit); break;
    case Fruit::Beads: paintBeads(p, fruit); break;
    case Fruit::Cone: paintCone(p, fruit); break;
    case Fruit::Rhizome: paintRhizome(p, fruit); break;
    case Fruit::Raisin: paintRaisin(p, fruit); break;
    case Fruit::Hip: paintHip(p, fruit); break;
    case Fruit::Loquat: paintLoquat(p, fruit); break;
    case Fruit::Bunch: paintBunch(p, fruit); break;
    case Fruit::Needles: paintNeedles(p, fruit); break;
    // These kinds draw only the stalk.
    case Fruit::Silicle:
    case Fruit::None: break;
    }
    p.restore();
}

namespace {

QColor insectBlack()
{
    return QColor(25, 22, 20);
}

// A scene whose light is turned into the frame of an insect heading along angle, for paintBall.
Scene turnedLight(const Scene& scene, double angle)
{
    Scene local;
    // Only the light direction is set, and it is rebuilt from its angle, so the result always has
    // unit length whatever the scene light's length.
    local.light.toward = polar(std::atan2(scene.light.toward.y(), scene.light.toward.x()) - angle, 1);
    return local;
}

void contactShadow(QPainter& p, double length, const Scene& scene)
{
    // The shadow is drawn before the insect is rotated, so its offset, 0.12 of the length away
    // from the light, is in scene axes. The ellipse is 0.55 by 0.45 of the length and is not
    // turned with the insect.
    QRadialGradient shadow(-scene.light.toward * length * 0.12, length * 0.55);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(-scene.light.toward * length * 0.12, length * 0.55, length * 0.45);
}

// ---- One painter per insect, in the insect's frame: centre at the origin, heading along +x.

void paintLadybird(QPainter& p, const Item& item, const Scene& scene)
{
    // Legs and head are drawn first so the shell painted afterwards covers their inner ends; only
    // the leg tips and the front of the head show.
    const double radius = item.size / 2;
    const QColor dark = insectBlack();
    p.setPen(QPen(dark, 0.8));
    for (const int side : {-1, 1}) {
        for (const double x : {-0.3, 0.05, 0.35}) {
            p.drawLine(QPointF(x * radius, side * radius * 0.7),
                       QPointF(x * radius - radius * 0.15, side * radius * 1.05));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawEllipse(QPointF(radius * 0.78, 0), radius * 0.38, radius * 0.45);
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QPointF(radius * 0.85, -radius * 0.22), radius * 0.12, radius * 0.1);
    p.drawEllipse(QPointF(radius * 0.85, radius * 0.22), radius * 0.12, radius * 0.1);
    // An invalid item colour falls back to a fixed shell colour, as it does for the other insects.
    const QColor shell = item.color.isValid() ? item.color : QColor(210, 30, 20);
    paintBall(p, QPointF(-radius * 0.08, 0), radius * 0.82, radius * 0.78, shell, turnedLight(scene, item.angle), 0.7);
    p.setPen(QPen(dark, std::max(0.6, radius * 0.08)));
    // The line from just behind the head to the rear splits the shell into two halves; the spots
    // go on afterwards.
    p.drawLine(QPointF(radius * 0.7, 0), QPointF(-radius * 0.9, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    for (const QPointF& spot : {QPointF(0.3, 0.35), QPointF(0.3, -0.35), QPointF(-0.25, 0.45), QPointF(-0.25, -0.45),
                                QPointF(-0.55, 0.2), QPointF(-0.55, -0.2), QPointF(0.55, 0)}) {
        p.drawEllipse(QPointF(spot.x() * radius, spot.y() * radius), radius * 0.14, radius * 0.14);
    }
}

// Bees and hoverflies: a hoverfly mimics a bee, slimmer and yellower.
void paintBeeLike(QPainter& p, const Item& item, bool bee)
{
    // Radius is half the item size, as for every insect here.
    const double radius = item.size / 2;
    const QColor dark = insectBlack();
    // Wings.
    p.setPen(QPen(QColor(120, 120, 130, 120), 0.5));
    p.setBrush(QColor(235, 240, 250, 150));
    for (const int side : {-1, 1}) {
        p.save();
        // Wings are drawn first, so the body covers their roots. Each wing is rotated ±115° for
        // bees and ±100° for hoverflies, which sweeps them back over the abdomen.
        p.rotate(side * (bee ? 115 : 100));
        p.drawEllipse(QPointF(radius * 0.55, 0), radius * 0.6, radius * 0.26);
        p.restore();
    }
    // Abdomen with stripes.
    QPainterPath abdomen;
    // Bees get a plumper abdomen (0.42 against 0.32 of the radius).
    abdomen.addEllipse(QPointF(-radius * 0.35, 0), radius * 0.65, radius * (bee ? 0.42 : 0.32));
    p.setPen(Qt::NoPen);
    p.fillPath(abdomen, bee ? QColor(232, 170, 40) : QColor(240, 190, 40));
    p.save();
    // Three dark bands at x = −0.85r, −0.5r and −0.15r, each 0.15r wide, are clipped to the
    // abdomen so they follow its outline.
    p.setClipPath(abdomen, Qt::IntersectClip);
    p.setBrush(dark);
    for (int k = 0; k < 3; ++k) p.drawRect(QRectF(-radius * (0.85 - k * 0.35), -radius, radius * 0.15, 2 * radius));
    p.restore();
    p.setBrush(bee ? QColor(90, 70, 40) : QColor(60, 50, 30));
    p.drawEllipse(QPointF(radius * 0.35, 0), radius * 0.3, radius * 0.3);
    p.setBrush(dark);
    p.drawEllipse(QPointF(radius * 0.72, 0), radius * 0.22, radius * 0.26);
    // A translucent highlight laid over the abdomen; bee-like insects are not lit through
    // paintBall.
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(-radius * 0.3, -radius * 0.18), radius * 0.25, radius * 0.1);
}

void paintButterfly(QPainter& p, const Item& item)
{
    const double radius = item.size / 2;
    const QColor dark = insectBlack();
    const QColor wing = item.color.isValid() ? item.color : QColor(245, 150, 40);
    // Each side mirrors the same wing curves through the sign. The hind wing is drawn before the
    // fore wing so the fore wing overlaps it.
    for (const int side : {-1, 1}) {
        QPainterPath fore;
        fore.moveTo(0, 0);
        fore.cubicTo(radius * 0.2, side * radius * 0.6, radius * 0.9, side * radius * 1.2, radius * 0.5,
                     side * radius * 1.5);
        fore.cubicTo(radius * 0.1, side * radius * 1.6, -radius * 0.3, side * radius * 0.9, 0, 0);
        QPainterPath hind;
        hind.moveTo(0, 0);
        hind.cubicTo(-radius * 0.1, side * radius * 0.6, -radius * 0.9, side * radius * 1.1, -radius * 0.7,
                     side * radius * 0.5);
        hind.cubicTo(-radius * 0.6, side * radius * 0.2, -radius * 0.3, side * radius * 0.05, 0, 0);
        // The gradient darkens the wing root, is plain in the middle and turns dark at 1.6 radii,
        // which puts a dark border on the wing edge.
        QRadialGradient gradient(QPointF(0, 0), radius * 1.6);
        gradient.setColorAt(0, darken(wing, 0.2));
        gradient.setColorAt(0.5, wing);
        gradient.setColorAt(0.85, lighten(wing, 0.15));
        gradient.setColorAt(1, dark);
        p.setPen(QPen(dark, 0.8));
        p.setBrush(gradient);
        p.drawPath(hind);
        p.drawPath(fore);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 245, 220));
        p.drawEllipse(QPointF(radius * 0.45, side * radius * 1.2), radius * 0.12, radius * 0.12);
        p.setBrush(dark);
        p.drawEllipse(QPointF(radius * 0.3, side * radius * 0.75), radius * 0.1, radius * 0.1);
    }
    // The pen is NoPen from the last eyespot, so the body has no outline.
    p.setBrush(dark);
    p.drawEllipse(QPointF(0, 0), radius * 0.6, radius * 0.1);
    p.setPen(QPen(dark, 0.6));
    p.drawLine(QPointF(radius * 0.5, 0), QPointF(radius * 0.95, -radius * 0.3));
    p.drawLine(QPointF(radius * 0.5, 0), QPointF(radius * 0.95, radius * 0.3));
}

void paintBeetle(QPainter& p, const Item& item, const Scene& scene)
{
    const double radius = item.size / 2;
    // Legs and antennae go down first and the shell covers their roots.
    p.setPen(QPen(insectBlack(), 0.8));
    for (const int side : {-1, 1}) {
        for (const double x : {-0.35, 0.0, 0.35}) {
            p.drawLine(QPointF(x * radius, side * radius * 0.4),
                       QPointF(x * radius - radius * 0.2, side * radius * 0.85));
        }
    }
    p.drawLine(QPointF(radius * 0.8, 0), QPointF(radius * 1.15, -radius * 0.35));
    p.drawLine(QPointF(radius * 0.8, 0), QPointF(radius * 1.15, radius * 0.35));
    // One turned light serves both the wing case and the head.
    const Scene local = turnedLight(scene, item.angle);
    const QColor shell = item.color.isValid() ? item.color : QColor(40, 140, 90);
    paintBall(p, QPointF(-radius * 0.15, 0), radius * 0.75, radius * 0.5, shell, local, 0.8);
    paintBall(p, QPointF(radius * 0.62, 0), radius * 0.22, radius * 0.28, darken(shell, 0.2), local, 0.5);
    p.setPen(QPen(darken(shell, 0.5), 0.7));
    p.drawLine(QPointF(radius * 0.55, 0), QPointF(-radius * 0.85, 0));
}

void paintSnail(QPainter& p, const Item& item, const Scene& scene)
{
    const double radius = item.size / 2;
    QPainterPath foot;
    // The foot is drawn first and the shell is painted over its middle.
    foot.moveTo(-radius * 0.9, radius * 0.3);
    foot.quadTo(0, radius * 0.55, radius * 0.9, radius * 0.25);
    foot.quadTo(radius * 1.05, 0, radius * 0.8, -radius * 0.05);
    foot.lineTo(-radius * 0.9, radius * 0.15);
    foot.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(foot, QColor(170, 150, 120));
    p.setPen(QPen(QColor(150, 130, 100), 0.8));
    p.drawLine(QPointF(radius * 0.8, 0), QPointF(radius * 1.0, -radius * 0.45));
    p.drawLine(QPointF(radius * 0.7, 0), QPointF(radius * 0.8, -radius * 0.4));
    const QColor shell = item.color.isValid() ? item.color : QColor(160, 110, 60);
    paintBall(p, QPointF(-radius * 0.1, -radius * 0.15), radius * 0.62, radius * 0.58, shell,
              turnedLight(scene, item.angle), 0.5);
    p.setPen(QPen(darken(shell, 0.45), std::max(0.7, radius * 0.08)));
    p.setBrush(Qt::NoBrush);
    QPainterPath spiral;
    for (int k = 0; k <= 40; ++k) {
        const double angle = k * 0.3;
        // Forty-one points step 0.3 rad, about 1.9 turns in all. The radius shrinks from 0.55r to
        // 0.55r·(1 − 40/44) ≈ 0.05r, spiralling in toward the shell centre.
        const QPointF point = QPointF(-radius * 0.1, -radius * 0.15) + polar(angle, radius * 0.55 * (1.0 - k / 44.0));
        if (k == 0) spiral.moveTo(point);
        else spiral.lineTo(point);
    }
    p.drawPath(spiral);
}

void paintCaterpillar(QPainter& p, const Item& item, const Scene& scene)
{
    const double radius = item.size / 2;
    const QColor body = item.color.isValid() ? item.color : QColor(120, 170, 50);
    const Scene local = turnedLight(scene, item.angle);
    for (int k = 0; k < 7; ++k) {
        // Seven segments run from −0.9r to 0.9r with a slight sine wobble. The last one, at the
        // front (+x), is darkened to read as the head.
        const double x = -radius * 0.9 + k * radius * 0.3;
        const double y = std::sin(k * 0.9) * radius * 0.08;
        paintBall(p, QPointF(x, y), radius * 0.2, radius * 0.22, k == 6 ? darken(body, 0.2) : body, local, 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30, 200));
        p.drawEllipse(QPointF(x, y - radius * 0.1), radius * 0.04, radius * 0.04);
    }
}

}  // namespace

void paintInsect(QPainter& p, const Item& item, const Scene& scene)
{
    const Bug bug = item.bug;
    p.save();
    p.translate(item.pos);
    // Only crawling insects get a contact shadow; it is drawn before the rotation so it stays
    // offset in scene axes.
    const bool flying = bug == Bug::Butterfly || bug == Bug::Bee || bug == Bug::Hoverfly;
    if (!flying) contactShadow(p, item.size, scene);
    p.rotate(degrees(item.angle));
    switch (bug) {
    case Bug::Ladybird: paintLadybird(p, item, scene); break;
    case Bug::Bee: paintBeeLike(p, item, true); break;
    case Bug::Hoverfly: paintBeeLike(p, item, false); break;
    case Bug::Butterfly: paintButterfly(p, item); break;
    case Bug::Beetle: paintBeetle(p, item, scene); break;
    case Bug::Snail: paintSnail(p, item, scene); break;
    case Bug::Caterpillar: paintCaterpillar(p, item, scene); break;
    case Bug::Count: break;
    }
    p.restore();
}

}  // namespace quillow::photos::plants
