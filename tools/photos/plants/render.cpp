// SPDX-License-Identifier: MIT
// Backdrops, layers and the composite: what turns a scene into pixels.

#include "painters.h"
#include "scene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

namespace quillow::photos::plants {

namespace {

// Paints a round spot whose opacity holds near the given value out to 92% of the radius and then
// drops to zero at the rim, giving it a soft edge. With opacity 90 the stops are 90, 72, 81 and 0,
// which leaves a faintly brighter ring just inside the edge. Integer division truncates each step.
void softDisc(QPainter& p, QPointF at, double radius, const QColor& color, int opacity)
{
    QRadialGradient gradient(at, radius);
    gradient.setColorAt(0, alpha(color, opacity));
    gradient.setColorAt(0.7, alpha(color, opacity * 8 / 10));
    gradient.setColorAt(0.92, alpha(color, opacity * 9 / 10));
    gradient.setColorAt(1, alpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(at, radius, radius);
}

// Paints an ellipse with a radial fade: the colour's own alpha at the centre, 70% of it at 0.6 and
// zero at 1. The gradient's radius is the longer semi-axis, so the ellipse cuts the fade off early
// along its shorter axis. With rx 30 and ry 15, the short-axis edge sits at gradient position 0.5,
// still well above zero.
void blob(QPainter& p, QPointF at, double rx, double ry, const QColor& color)
{
    QRadialGradient gradient(at, std::max(rx, ry));
    gradient.setColorAt(0, color);
    gradient.setColorAt(0.6, alpha(color, color.alpha() * 7 / 10));
    gradient.setColorAt(1, alpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(at, rx, ry);
}

// Places the sun at the picture's centre, pushed along light.toward by 0.72 of the width. For an
// 800 by 600 scene with toward (1, 0) this gives (976, 300), past the right edge, so the sun
// itself can lie outside the frame while its glow reaches in.
QPointF sunPoint(const Scene& scene)
{
    return QPointF(scene.width / 2.0, scene.height / 2.0) + scene.light.toward * (scene.width * 0.72);
}

void skyGradient(QPainter& p, const Scene& scene, double bottom)
{
    const double width = scene.width;
    QLinearGradient gradient(0, 0, 0, bottom);
    // Dusk uses a fixed four-stop palette. Every other backdrop takes its three stops from
    // scene.sky: darker and slightly turned at the top, plain at 0.6 and lighter at the bottom.
    if (scene.backdrop == Backdrop::Dusk) {
        gradient.setColorAt(0, QColor(58, 62, 122));
        gradient.setColorAt(0.45, QColor(168, 110, 150));
        gradient.setColorAt(0.75, QColor(236, 150, 120));
        gradient.setColorAt(1, QColor(250, 200, 130));
    } else {
        gradient.setColorAt(0, darken(turned(scene.sky, 4), 0.22));
        gradient.setColorAt(0.6, scene.sky);
        gradient.setColorAt(1, lighten(scene.sky, 0.55));
    }
    // The fill runs two rows past bottom, overlapping whatever is painted from bottom downwards.
    p.fillRect(QRectF(0, 0, width, bottom + 2), gradient);
    const QPointF sun = sunPoint(scene);
    // The sun glow is a second fill over the same band, with a radius of 0.9 widths. It is
    // stronger at dusk (alpha 230 against 170) and fades to nothing at its rim.
    QRadialGradient glow(sun, width * 0.9);
    glow.setColorAt(0, alpha(scene.light.tint, scene.backdrop == Backdrop::Dusk ? 230 : 170));
    glow.setColorAt(0.35, alpha(scene.light.tint, 60));
    glow.setColorAt(1, alpha(scene.light.tint, 0));
    p.fillRect(QRectF(0, 0, width, bottom + 2), glow);
}

void clouds(QPainter& p, const Scene& scene, Random& random, double bottom)
{
    // Each group is nine white blobs spread up to ±spread across but only ±15% of that vertically,
    // so a group reads as a flat streak. Group centres stay between 5% and 60% of bottom.
    const int groups = random.between(2, 5);
    for (int cloud = 0; cloud < groups; ++cloud) {
        const QPointF centre(random.uniform(0, scene.width), random.uniform(0.05, 0.6) * bottom);
        const double spread = random.uniform(60, 160);
        for (int k = 0; k < 9; ++k) {
            const QPointF at =
                centre + QPointF(random.uniform(-spread, spread), random.uniform(-spread * 0.15, spread * 0.15));
            blob(p, at, random.uniform(25, 55), random.uniform(15, 30),
                 QColor(255, 255, 255, static_cast<int>(random.uniform(70, 140))));
        }
    }
}

void treeLine(QPainter& p, const Scene& scene, Random& random, double top, const QColor& color)
{
    // Forty crowns of random size and shade are scattered along top, jittered from 10 above to 40
    // below it. A solid fill then starts 30 below top and runs past the bottom of the picture. The
    // crowns' lower parts sink into that fill, leaving only a bumpy silhouette above it.
    for (int k = 0; k < 40; ++k) {
        const QPointF at(random.uniform(-20, scene.width + 20), top + random.uniform(-10, 40));
        const double radius = random.uniform(20, 50);
        const QColor tint = scaled(color, random.uniform(0.8, 1.15));
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(at, radius, radius * 0.8);
    }
    p.fillRect(QRectF(0, top + 30, scene.width, scene.height), color);
}

void foliage(QPainter& p, const Scene& scene, Random& random, double dark)
{
    // dark darkens the base fill and every blob, allows the patches of sky only below 0.5, and
    // scales the sun flecks' alpha by 1 - dark. Forest, at 0.62, gets flecks of about 15 to 42
    // alpha, against 40 to 110 at dark 0.
    const QColor base = darken(scene.distance, dark);
    p.fillRect(QRectF(0, 0, scene.width, scene.height), base);
    for (int k = 0; k < 90; ++k) {
        // Blob centres may lie up to 30 pixels outside the frame, so blobs overlapping the edges
        // cover them too.
        const QPointF at(random.uniform(-30, scene.width + 30), random.uniform(-30, scene.height + 30));
        QColor tint = vary(scene.distance, random, 0.3);
        if (random.chance(0.25)) tint = mix(tint, QColor(200, 210, 120), 0.35);
        // Each blob is darkened by 0.4 to 1.2 times dark, so some land lighter and some darker
        // than the base fill.
        tint = darken(tint, dark * random.uniform(0.4, 1.2));
        blob(p, at, random.uniform(25, 90), random.uniform(20, 70),
             alpha(tint, static_cast<int>(random.uniform(120, 230))));
    }
    if (dark < 0.5 && random.chance(0.5)) {
        // Bright sky showing through the canopy.
        for (int k = 0; k < 6; ++k) {
            blob(p, QPointF(random.uniform(0, scene.width), random.uniform(0, scene.height * 0.4)),
                 random.uniform(20, 45), random.uniform(15, 35),
                 QColor(225, 235, 230, static_cast<int>(random.uniform(100, 200))));
        }
    }
    // Sun flecks.
    for (int k = 0; k < 14; ++k) {
        blob(p, QPointF(random.uniform(0, scene.width), random.uniform(0, scene.height)), random.uniform(15, 40),
             random.uniform(12, 30),
             alpha(mix(scene.light.tint, QColor(200, 230, 120), 0.4),
                   static_cast<int>(random.uniform(40, 110) * (1 - dark))));
    }
}

void groundBand(QPainter& p, const Scene& scene, Random& random, double horizon)
{
    // The ground runs from horizon to the bottom: lighter and shifted toward a fixed green just
    // below the horizon, plain ground at 0.35, and darker at the bottom. The fill reaches two rows
    // past the bottom edge.
    QLinearGradient gradient(0, horizon, 0, scene.height);
    gradient.setColorAt(0, lighten(mix(scene.ground, QColor(190, 200, 140), 0.4), 0.15));
    gradient.setColorAt(0.35, scene.ground);
    gradient.setColorAt(1, darken(scene.ground, 0.35));
    p.fillRect(QRectF(0, horizon, scene.width, scene.height - horizon + 2), gradient);
    // Forty wide, flat blobs (30 to 80 across, 8 to 20 high) of varied ground colour break up the
    // band.
    for (int k = 0; k < 40; ++k) {
        const QPointF at(random.uniform(0, scene.width), random.uniform(horizon, scene.height));
        blob(p, at, random.uniform(30, 80), random.uniform(8, 20), alpha(vary(scene.ground, random, 0.3), 120));
    }
}

void wall(QPainter& p, const Scene& scene, Random& random)
{
    // Brick or stone is chosen from scene.seed itself, not from random, so the choice uses no draw
    // and stays fixed for a given seed. With a non-negative seed, three of every five seed values
    // give brick.
    const bool brick = (scene.seed % 5) < 3;
    const double width = scene.width;
    const double height = scene.height;
    const QColor mortar = brick ? QColor(186, 176, 160) : QColor(120, 112, 100);
    // The opaque mortar colour covers the whole picture first. Bricks are inset 1.5 pixels on each
    // side, so 3-pixel joints of mortar remain between them.
    p.fillRect(QRectF(0, 0, width, height), mortar);
    if (brick) {
        const double rowH = random.uniform(26, 32);
        // Bricks are 2.2 rows wide. A row height of 30 gives 66-wide slots holding 63 by 27
        // bricks.
        const double brickW = rowH * 2.2;
        int row = 0;
        // Rows start at a random offset up to one row above the top, so the top course is cut at a
        // varied height. Odd rows start half a brick to the left, which staggers the joints.
        for (double y = -random.uniform(0, rowH); y < height; y += rowH, ++row) {
            for (double x = (row % 2) ? -brickW / 2 : 0; x < width; x += brickW) {
                const QRectF b(x + 1.5, y + 1.5, brickW - 3, rowH - 3);
                const QColor tint = vary(QColor(150, 76, 56), random, 0.16);
                QLinearGradient gradient(b.topLeft(), b.bottomRight());
                gradient.setColorAt(0, lighten(tint, 0.08));
                gradient.setColorAt(1, darken(tint, 0.12));
                p.setPen(Qt::NoPen);
                p.setBrush(gradient);
                p.drawRoundedRect(b, 2, 2);
                p.setBrush(alpha(darken(tint, 0.3), 90));
                // Six tiny dark dots per brick pit its surface.
                for (int k = 0; k < 6; ++k) {
                    p.drawEllipse(
                        QPointF(b.x() + random.uniform(2, b.width() - 2), b.y() + random.uniform(2, b.height() - 2)),
                        1.0, 1.0);
                }
            }
        }
    } else {
        // The stone variant scatters 70 overlapping rounded stones of random size, each outlined
        // in darker mortar. Each stone's gradient is centred 8 pixels up and left of its top-left
        // corner, so the top-left of every stone is lightest.
        for (int k = 0; k < 70; ++k) {
            const QPointF at(random.uniform(-20, width + 20), random.uniform(-20, height + 20));
            const QColor tint = vary(QColor(168, 160, 146), random, 0.14);
            QRadialGradient gradient(at - QPointF(8, 8), 50);
            gradient.setColorAt(0, lighten(tint, 0.12));
            gradient.setColorAt(1, darken(tint, 0.2));
            p.setPen(QPen(darken(mortar, 0.2), 2));
            p.setBrush(gradient);
            p.drawRoundedRect(QRectF(at.x(), at.y(), random.uniform(40, 80), random.uniform(28, 50)), 10, 10);
        }
    }
    // Weathering: damp stains and moss.
    for (int k = 0; k < 12; ++k) {
        // Half of the twelve weathering blobs use one low-alpha colour and half the other, chosen
        // by chance(0.5).
        blob(p, QPointF(random.uniform(0, width), random.uniform(0, height)), random.uniform(30, 80),
             random.uniform(20, 60), random.chance(0.5) ? QColor(40, 60, 30, 50) : QColor(30, 25, 20, 40));
    }
    // A final wash runs from the sun point toward the far side of the centre. It is light-tinted
    // on the sun's side and black at the far end, both at alpha 70, so the wall brightens toward
    // the light.
    QLinearGradient light(sunPoint(scene), QPointF(width / 2, height / 2) - scene.light.toward * width * 0.6);
    light.setColorAt(0, alpha(scene.light.tint, 70));
    light.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(QRectF(0, 0, width, height), light);
}

void fence(QPainter& p, const Scene& scene, Random& random)
{
    const double width = scene.width;
    const double height = scene.height;
    // The boards are painted onto the transparent middle-distance image, so the far distance shows
    // in the gaps between them. The first board starts up to one board width left of the edge.
    const QColor wood = random.chance(0.5) ? QColor(150, 130, 110) : QColor(200, 196, 184);
    const double board = random.uniform(50, 66);
    const double gap = random.uniform(8, 14);
    for (double x = -random.uniform(0, board); x < width; x += board + gap) {
        const QColor tint = vary(wood, random, 0.08);
        QLinearGradient gradient(x, 0, x + board, 0);
        gradient.setColorAt(0, lighten(tint, 0.1));
        gradient.setColorAt(1, darken(tint, 0.15));
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        // Boards run 5 pixels past the top and bottom. Each one gets five wavy grain lines in a
        // thin, darker, half-transparent pen.
        p.drawRect(QRectF(x, -5, board, height + 10));
        p.setPen(QPen(alpha(darken(tint, 0.35), 100), 1.0));
        for (int k = 0; k < 5; ++k) {
            const double gx = x + random.uniform(4, board - 4);
            QPainterPath grain;
            grain.moveTo(gx, -5);
            grain.cubicTo(gx + random.uniform(-6, 6), height * 0.3, gx + random.uniform(-6, 6), height * 0.7,
                          gx + random.uniform(-4, 4), height + 5);
            p.drawPath(grain);
        }
    }
    // Two rails, 28 high, sit at 22% and 78% of the height. They are painted after the boards so
    // they cross in front of them, and they use the base wood colour rather than each board's
    // varied tint.
    for (const double y : {height * 0.22, height * 0.78}) {
        p.setPen(Qt::NoPen);
        QLinearGradient gradient(0, y - 14, 0, y + 14);
        gradient.setColorAt(0, lighten(wood, 0.12));
        gradient.setColorAt(1, darken(wood, 0.3));
        p.setBrush(gradient);
        p.drawRect(QRectF(-5, y - 14, width + 10, 28));
    }
}

void soil(QPainter& p, const Scene& scene, Random& random)
{
    const double width = scene.width;
    const double height = scene.height;
    // Solid ground is broken into patches by 70 soft blobs, about one in five shifted toward a
    // fixed green.
    p.fillRect(QRectF(0, 0, width, height), scene.ground);
    for (int k = 0; k < 70; ++k) {
        blob(p, QPointF(random.uniform(0, width), random.uniform(0, height)), random.uniform(20, 70),
             random.uniform(15, 50),
             alpha(vary(random.chance(0.2) ? QColor(90, 110, 60) : scene.ground, random, 0.3), 140));
    }
}

void soilDetails(QPainter& p, const Scene& scene, Random& random)
{
    // Pebbles, dead leaves, twigs and tufts, painted at half size.
    const double width = scene.width;
    // The painter is scaled by half here, so coordinates and sizes are in full scene units. Each
    // pebble first gets a dark copy offset away from the light as its shadow. Its highlight is
    // centred 40% of its radius toward the light.
    const double height = scene.height;
    for (int k = 0; k < 60; ++k) {
        const QPointF at(random.uniform(0, width), random.uniform(0, height));
        const double rx = random.uniform(3, 9);
        const QColor tint = vary(random.chance(0.5) ? QColor(150, 140, 125) : QColor(110, 95, 80), random, 0.15);
        QRadialGradient gradient(at + scene.light.toward * rx * 0.4, rx * 1.4);
        gradient.setColorAt(0, lighten(tint, 0.25));
        gradient.setColorAt(1, darken(tint, 0.3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(at - scene.light.toward * 2, rx, rx * 0.7);
        p.setBrush(gradient);
        p.drawEllipse(at, rx, rx * 0.7);
    }
    for (int k = 0; k < 25; ++k) {
        const QPointF at(random.uniform(0, width), random.uniform(0, height));
        // save and restore keep each leaf's translation and rotation from affecting later drawing.
        p.save();
        p.translate(at);
        p.rotate(random.uniform(0, 360));
        p.setPen(Qt::NoPen);
        p.setBrush(vary(QColor(140, 100, 50), random, 0.2));
        p.drawEllipse(QPointF(0, 0), random.uniform(6, 12), random.uniform(3, 5));
        p.restore();
    }
    // Ten straight twigs, 15 to 40 long in random directions, all share one pen.
    p.setPen(QPen(QColor(90, 70, 50, 200), 1.5));
    for (int k = 0; k < 10; ++k) {
        const QPointF at(random.uniform(0, width), random.uniform(0, height));
        p.drawLine(at, at + polar(random.uniform(0, 2 * Pi), random.uniform(15, 40)));
    }
    for (int k = 0; k < 16; ++k) {
        const QPointF base(random.uniform(0, width), random.uniform(0, height));
        const QColor tint = vary(QColor(110, 150, 60), random, 0.2);
        p.setPen(QPen(tint, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Each of the sixteen tufts fans eight blades within 1.2 radians on either side of the
        // angle -Pi/2 from one base point.
        for (int blade = 0; blade < 8; ++blade) {
            p.drawLine(base, base + polar(-Pi / 2 + random.uniform(-1.2, 1.2), random.uniform(10, 25)));
        }
    }
}

void meadowDetails(QPainter& p, const Scene& scene, Random& random, double horizon)
{
    // Grass blades and wild flowers in the middle distance, at half size.
    const double width = scene.width;
    const double height = scene.height;
    for (int k = 0; k < 240; ++k) {
        const double y = random.uniform(horizon, height + 20);
        // depth is 0 at the horizon and about 1 at the bottom; the +1 keeps the division defined
        // when the horizon lies at the bottom. Roots may lie up to 20 below the frame. Lower
        // blades are longer and thicker: depth 0 gives length 10 and pen 1, depth 1 gives 60 and
        // 3.5.
        const double depth = (y - horizon) / (height - horizon + 1);
        const QPointF base(random.uniform(-10, width + 10), y);
        const double len = 10 + depth * 50;
        const QColor tint = vary(mix(scene.ground, QColor(150, 170, 80), random.uniform(0, 0.5)), random, 0.2);
        p.setPen(QPen(alpha(tint, 200), 1 + depth * 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(base, base + polar(-Pi / 2 + random.uniform(-0.4, 0.4), len));
    }
    static constexpr std::uint32_t Wild[] = {0xf4f2ea, 0xf0d040, 0xb090e0, 0xf0a0c0};
    // Thirty small flower dots, coloured from Wild, are kept to the upper 60% of the band between
    // the horizon and the bottom.
    for (int k = 0; k < 30; ++k) {
        const double y = random.uniform(horizon, horizon + (height - horizon) * 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(rgb(Wild[random.between(0, 3)]), 210));
        p.drawEllipse(QPointF(random.uniform(0, width), y), 2.5, 2.0);
    }
}

void waterSurface(QPainter& p, const Scene& scene, Random& random, double bank)
{
    const double width = scene.width;
    const double height = scene.height;
    // The tree line sits above the frame, so its solid fill covers nearly the whole picture. The
    // strip down to bank is then darkened and textured as the far shore. The water gradient
    // painted from bank downwards covers everything below it.
    treeLine(p, scene, random, -40, darken(scene.distance, 0.1));
    p.fillRect(QRectF(0, 0, width, bank), darken(scene.distance, 0.15));
    for (int k = 0; k < 20; ++k) {
        blob(p, QPointF(random.uniform(0, width), random.uniform(0, bank)), random.uniform(20, 50),
             random.uniform(15, 35), alpha(vary(scene.distance, random, 0.3), 180));
    }
    QLinearGradient gradient(0, bank, 0, height);
    gradient.setColorAt(0, QColor(120, 150, 150));
    gradient.setColorAt(0.3, QColor(60, 100, 110));
    gradient.setColorAt(1, QColor(30, 60, 70));
    p.fillRect(QRectF(0, bank, width, height - bank + 2), gradient);
    // Sixty very flat streaks (2 to 6 high, up to 90 wide) mark ripples; about three in five are
    // pale and the rest dark.
    for (int k = 0; k < 60; ++k) {
        const double y = random.uniform(bank, height);
        blob(p, QPointF(random.uniform(0, width), y), random.uniform(30, 90), random.uniform(2, 6),
             random.chance(0.6) ? QColor(200, 225, 235, 110) : QColor(20, 40, 50, 90));
    }
}

void bokeh(QPainter& p, const Scene& scene, Random& random, int count, double top, double bottom, const QColor& color,
           int strength)
{
    // Scatters count soft discs of radius 5 to 22 inside the band from top to bottom. Each has a
    // varied colour and an opacity between 40% and 100% of strength, so strength 90 gives 36 to
    // 90.
    for (int k = 0; k < count; ++k) {
        const QPointF at(random.uniform(0, scene.width), random.uniform(top, bottom));
        const double radius = random.uniform(5, 22);
        softDisc(p, at, radius, vary(color, random, 0.15), static_cast<int>(strength * random.uniform(0.4, 1.0)));
    }
}

// The alpha of one layer, or of two together, at a quarter of the size and
// blurred; maskAlpha reads it back at full size.
QImage shadowMask(const QImage& layer, const QImage* second, int width, int height)
{
    // The mask is a quarter of the scene size but never smaller than 1 by 1. Each full-size layer
    // is scaled down into it. When second is given, the two are drawn source-over, so the mask's
    // alpha covers the union of both layers' shapes.
    QImage small(std::max(1, width / 4), std::max(1, height / 4), QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(small.rect(), layer);
        if (second != nullptr) p.drawImage(small.rect(), *second);
    }
    // Only the alpha channel of the result is used; maskAlpha reads it back.
    blur(small, 2, 2);
    return small;
}

// The mask's alpha at a full-size pixel, interpolated from the quarter-size mask.
inline std::uint32_t maskAlpha(const QImage& mask, int x, int y)
{
    // A quarter-size pixel i covers full-size pixels 4i to 4i+3. fx is the position in 1/256 of a
    // mask pixel: x*64 is x/4 times 256, and 96 is 1.5*64. For x = 10, fx = 544, so x0 = 2 and ax
    // = 32, blending 87.5% of mask pixel 2 with 12.5% of pixel 3.
    const int w = mask.width();
    const int h = mask.height();
    // Centres of the quarter-size pixels lie at 4i + 1.5 in full-size pixels.
    const int fx = std::clamp(x * 64 - 96, 0, (w - 1) * 256);  // in 1/256 of a quarter pixel
    const int fy = std::clamp(y * 64 - 96, 0, (h - 1) * 256);
    const int x0 = fx >> 8;
    const int y0 = fy >> 8;
    // x1 and y1 are clamped too, so at the last column or row both samples come from one pixel and
    // reads stay inside the image. mask must be non-empty, with 32-bit pixels whose top byte is
    // alpha.
    const int x1 = std::min(x0 + 1, w - 1);
    const int y1 = std::min(y0 + 1, h - 1);
    const std::uint32_t ax = static_cast<std::uint32_t>(fx & 255);
    const std::uint32_t ay = static_cast<std::uint32_t>(fy & 255);
    const auto* r0 = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y0));
    const auto* r1 = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y1));
    // In this bilinear blend each pair of weights sums to 256. The product is therefore at most
    // 255 * 65536, well inside 32 bits, and the shift by 16 returns it to 0..255.
    const std::uint32_t top = (r0[x0] >> 24) * (256 - ax) + (r0[x1] >> 24) * ax;
    const std::uint32_t bottom = (r1[x0] >> 24) * (256 - ax) + (r1[x1] >> 24) * ax;
    return (top * (256 - ay) + bottom * ay) >> 16;
}

// Blends a premultiplied source over a destination treated as opaque. Each colour channel becomes
// s + d * (255 - a) / 255, rounded, and the result's alpha is always 255. For example, s 100, d
// 200 and a 128 give 100 + 25527 / 255 = 200.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src)
{
    const std::uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src | 0xff000000u;
    const std::uint32_t inv = 255 - a;
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xff;
        const std::uint32_t d = (dst >> shift) & 0xff;
        const std::uint32_t v = s + (d * inv + 127) / 255;
        // The min stops a channel that would pass 255 from spilling into the next byte.
        out |= std::min<std::uint32_t>(255, v) << shift;
    }
    return out;
}

inline std::uint32_t shade(std::uint32_t c, std::uint32_t maskAlpha, std::uint32_t strength256)
{
    // Darkens by maskAlpha * strength, with a slightly cool shadow.
    const std::uint32_t k = 256 - ((maskAlpha * strength256) >> 8);
    // The tinted version scales red by 235/256 and green by 246/256, with blue at full weight.
    // blend weights it by keep, the share of light removed, so faint shadows are nearly neutral
    // and deep ones cool. For mask 128 and strength 77, k = 218 and keep = 38; a red channel of
    // 200 gives tinted 156 and plain 170, blended to 167.
    const std::uint32_t r = (((c >> 16) & 0xff) * k * 235) >> 16;
    const std::uint32_t g = (((c >> 8) & 0xff) * k * 246) >> 16;
    const std::uint32_t b = ((c & 0xff) * k * 256) >> 16;
    const std::uint32_t keep = 256 - k;  // the lighter the shadow, the less tint
    const auto blend = [&](std::uint32_t tinted, std::uint32_t plain) {
        return (tinted * keep + ((plain * k) >> 8) * (256 - keep)) >> 8;
    };
    return 0xff000000u | (std::min<std::uint32_t>(255, blend(r, (c >> 16) & 0xff)) << 16) |
        (std::min<std::uint32_t>(255, blend(g, (c >> 8) & 0xff)) << 8) |
        std::min<std::uint32_t>(255, blend(b, c & 0xff));
}

// The far distance, in scene coordinates (farDistance scales the painter down to its quarter-size picture).
void paintFarDistance(QPainter& p, const Scene& scene, Random& random, double horizon)
{
    // Every backdrop draws from the one random stream, so the order of these calls fixes the
    // picture. Sky adds a tree line six times in ten, while Dusk always adds one. Meadow is either
    // sky or canopy, then the ground band. Wall and Fence get a mid-dark canopy: wall later covers
    // it completely, and it shows between the fence boards.
    const int height = scene.height;
    switch (scene.backdrop) {
    case Backdrop::Sky:
        skyGradient(p, scene, height * 0.85);
        clouds(p, scene, random, height * 0.8);
        if (random.chance(0.6)) {
            treeLine(p, scene, random, height * random.uniform(0.78, 0.9), darken(scene.distance, 0.05));
        }
        break;
    case Backdrop::Dusk:
        skyGradient(p, scene, height * 0.85);
        clouds(p, scene, random, height * 0.5);
        treeLine(p, scene, random, height * 0.85, QColor(50, 36, 50));
        break;
    case Backdrop::Foliage: foliage(p, scene, random, 0.15); break;
    case Backdrop::Forest: foliage(p, scene, random, 0.62); break;
    case Backdrop::Meadow:
        if (random.chance(0.5)) {
            skyGradient(p, scene, horizon);
            clouds(p, scene, random, horizon * 0.8);
            treeLine(p, scene, random, horizon - random.uniform(30, 70),
                     mix(scene.distance, QColor(150, 170, 180), 0.25));
        } else {
            foliage(p, scene, random, 0.1);
        }
        groundBand(p, scene, random, horizon);
        break;
    case Backdrop::Soil: soil(p, scene, random); break;
    case Backdrop::Water: waterSurface(p, scene, random, height * random.uniform(0.15, 0.3)); break;
    case Backdrop::Wall:
    case Backdrop::Fence: foliage(p, scene, random, 0.3); break;
    }
}

// The far distance at a quarter of the size, blurred and enlarged to the full picture.
QImage farDistance(const Scene& scene, Random& random, double horizon)
{
    // The image is width/4 + 1 wide, so it is never empty. The scale is therefore slightly above a
    // quarter, for example 201/800 for an 800-wide scene. Filling with scene.distance first gives
    // any unpainted spot that colour.
    const int width = scene.width;
    const int height = scene.height;
    QImage far(width / 4 + 1, height / 4 + 1, QImage::Format_RGB32);
    far.fill(scene.distance);
    {
        QPainter p(&far);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(far.width() / static_cast<double>(width), far.height() / static_cast<double>(height));
        paintFarDistance(p, scene, random, horizon);
    }
    // Soil gets the lighter blur. After smooth enlargement the image is converted to RGB32,
    // because compose reads backdrop rows as one 32-bit word per pixel.
    blur(far, scene.backdrop == Backdrop::Soil ? 1 : 2);
    return far.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The middle distance of the backdrops that have one, at half size and lightly blurred.
void addMiddleDistance(QImage& image, const Scene& scene, Random& random, double horizon)
{
    // Only Meadow, Soil and Fence have a middle distance. Other backdrops return with image
    // untouched and make no random draws.
    const bool middle =
        scene.backdrop == Backdrop::Meadow || scene.backdrop == Backdrop::Soil || scene.backdrop == Backdrop::Fence;
    if (!middle) return;
    // The details are drawn on a transparent half-size image with the painter scaled by 0.5, so
    // they can use scene coordinates. A blur on half-size pixels spreads twice as far once the
    // image is enlarged. Meadow gets the wider horizontal blur.
    QImage mid(scene.width / 2, scene.height / 2, QImage::Format_ARGB32_Premultiplied);
    mid.fill(Qt::transparent);
    {
        QPainter p(&mid);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(0.5, 0.5);
        if (scene.backdrop == Backdrop::Meadow) meadowDetails(p, scene, random, horizon);
        else if (scene.backdrop == Backdrop::Soil) soilDetails(p, scene, random);
        else fence(p, scene, random);
    }
    blur(mid, scene.backdrop == Backdrop::Meadow ? 2 : 1, 2);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The middle distance is enlarged to full size and drawn source-over, so only its painted
    // parts cover the far distance.
    p.drawImage(QRect(0, 0, scene.width, scene.height), mid);
}

// Fine grains of soil in focus.
void soilGrains(QPainter& p, const Scene& scene, Random& random)
{
    // Grains no larger than 1.5 in radius are painted at full size after all blurs, so they stay
    // sharp over the blurred soil.
    for (int k = 0; k < 500; ++k) {
        const QPointF at(random.uniform(0, scene.width), random.uniform(0, scene.height));
        p.setPen(Qt::NoPen);
        p.setBrush(random.chance(0.5) ? QColor(60, 45, 35, 120) : QColor(200, 180, 150, 90));
        p.drawEllipse(at, random.uniform(0.6, 1.5), random.uniform(0.6, 1.2));
    }
}

// Out-of-focus spots of light in front of the backdrop.
void backdropBokeh(QPainter& p, const Scene& scene, Random& random, double horizon)
{
    const int height = scene.height;
    // Each case sets the number of spots, their vertical band, colour and peak opacity. Wall,
    // Fence and Soil fall to default and get none.
    switch (scene.backdrop) {
    case Backdrop::Foliage:
        bokeh(p, scene, random, 26, 0, height, mix(scene.light.tint, QColor(220, 240, 170), 0.5), 90);
        break;
    case Backdrop::Forest: bokeh(p, scene, random, 16, 0, height * 0.7, QColor(230, 240, 190), 110); break;
    case Backdrop::Meadow: bokeh(p, scene, random, 12, 0, horizon, scene.light.tint, 70); break;
    case Backdrop::Water: bokeh(p, scene, random, 20, height * 0.3, height, QColor(255, 255, 240), 120); break;
    case Backdrop::Dusk: bokeh(p, scene, random, 14, height * 0.3, height * 0.85, QColor(255, 210, 150), 80); break;
    case Backdrop::Sky: bokeh(p, scene, random, 5, 0, height, scene.light.tint, 40); break;
    default: break;
    }
}

}  // namespace

QImage paintBackdrop(const Scene& scene)
{
    // The backdrop is built in a fixed order: far distance, middle distance, wall or soil grains,
    // then bokeh. One Random seeded with scene.seed feeds every step, so a scene always yields the
    // same picture. Adding, removing or reordering draws in any step changes everything drawn
    // after it.
    Random random(scene.seed);
    // scene.horizon is a fraction of the height; this converts it to pixels.
    const double horizon = scene.horizon * scene.height;
    QImage image = farDistance(scene, random, horizon);
    addMiddleDistance(image, scene, random, horizon);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (scene.backdrop == Backdrop::Wall) wall(p, scene, random);
        if (scene.backdrop == Backdrop::Soil) soilGrains(p, scene, random);
        backdropBokeh(p, scene, random, horizon);
    }
    // The wall is painted at full size after the far distance's blur, so it gets its own light
    // blur to soften its joints.
    if (scene.backdrop == Backdrop::Wall) blur(image, 1, 1);
    return image;
}

QImage paintLayer(const Scene& scene, int layer)
{
    // The back layer is out of focus: painted at half size, blurred and enlarged.
    const int factor = layer == 0 ? 2 : 1;
    QImage image(scene.width / factor, scene.height / factor, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / factor, 1.0 / factor);
        for (const Item& item : scene.items) {
            if (item.layer == layer && !item.hidden) paintItem(p, item, scene);
        }
    }
    if (layer == 0) {
        blur(image, 1, 2);
        // The enlarged image is converted back to premultiplied ARGB32, the format compose reads
        // as 32-bit words.
        return image.scaled(scene.width, scene.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

QImage repaintLayer(const Scene& scene, int layer, const QImage& before, const QRect& clip)
{
    // Layer 0 is always repainted in full, since its blur and enlargement spread every item past
    // its bounds.
    if (layer == 0) return paintLayer(scene, layer);
    // For the other layers, the old image is copied and clip is cleared with Source mode, because
    // SourceOver with transparent would leave the old pixels. Items are then repainted in the same
    // order as paintLayer, so overlaps and holes stack as before. before must be the full-size
    // image of this layer.
    QImage image = before.copy();
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(clip, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(clip);
    // The 16-pixel margin also repaints items whose estimated bounds end just short of clip.
    const QRectF reach = QRectF(clip).adjusted(-16, -16, 16, 16);
    for (const Item& item : scene.items) {
        if (item.layer != layer || item.hidden) continue;
        if (!itemBounds(item).intersects(reach)) continue;
        paintItem(p, item, scene);
    }
    return image;
}

Shadows castShadows(const Layers& layers, const Scene& scene)
{
    // Builds two quarter-size masks from layers, which must hold at least three images: far from
    // layers 1 and 2 together, near from layer 2 alone. compose shades the backdrop and layer 0
    // with far, and layer 1 with near. Layer 2 thus casts onto everything behind it, and layer 1
    // only onto what lies behind it.
    return {shadowMask(layers[1], &layers[2], scene.width, scene.height),
            shadowMask(layers[2], nullptr, scene.width, scene.height)};
}

namespace {

// The quarter-size mask inside `region` (in mask pixels) made again from
// the layers; the blur's reach past the region is made with it and dropped.
void remakeMask(QImage& mask, const QImage& layer, const QImage* second, const QRect& region)
{
    // Two passes of a box of radius 2 reach 4 mask pixels; the downscale's
    // filter one more.
    constexpr int Reach = 6;
    // area is region grown by Reach and kept inside the mask. source is the same area in full-size
    // layer pixels, four times larger, so patch matches what shadowMask made there.
    const QRect area = region.adjusted(-Reach, -Reach, Reach, Reach).intersected(mask.rect());
    QImage patch(area.size(), QImage::Format_ARGB32_Premultiplied);
    patch.fill(Qt::transparent);
    {
        QPainter p(&patch);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect source(area.topLeft() * 4, area.size() * 4);
        p.drawImage(patch.rect(), layer, source);
        if (second != nullptr) p.drawImage(patch.rect(), *second, source);
    }
    blur(patch, 2, 2);
    QPainter p(&mask);
    // Only the region part of the blurred patch is copied back, and Source mode replaces the old
    // alpha instead of blending with it. The margin's pixels only feed the blur.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect inner = region.intersected(mask.rect());
    p.drawImage(inner.topLeft(), patch, inner.translated(-area.topLeft()));
}

}  // namespace

Shadows castShadowsAround(const Layers& layers, const Shadows& before, const QRect& clip)
{
    // Both masks are copied, and only the part near clip is rebuilt. layers must already hold the
    // change, such as the images repaintLayer returned.
    Shadows shadows{before.far.copy(), before.near.copy()};
    // The blur carries a change 4 mask pixels further.
    constexpr int Spread = 5;
    // region is in mask pixels. A clip from x 100 to 199 gives columns 25 - 5 = 20 to 49 + 5 = 54.
    // remakeMask then adds its own margin to compute those pixels.
    const QRect region(QPoint(clip.left() / 4 - Spread, clip.top() / 4 - Spread),
                       QPoint(clip.right() / 4 + Spread, clip.bottom() / 4 + Spread));
    remakeMask(shadows.far, layers[1], &layers[2], region);
    remakeMask(shadows.near, layers[2], nullptr, region);
    return shadows;
}

void compose(QImage& target, const QImage& backdrop, const Layers& layers, const Shadows& shadows, const Scene& scene,
             const QRect& rect)
{
    const int width = scene.width;
    const int height = scene.height;
    // Writes opaque finished pixels for rect, limited to the scene. Every value, including the
    // grain, is computed per pixel from fixed inputs; the grain is hashed from the position and
    // scene.seed. Composing only a changed rectangle therefore gives the same pixels as composing
    // the whole picture. target, backdrop and each layer must be at least scene size with 32-bit
    // pixels.
    const QRect area = rect.intersected(QRect(0, 0, width, height));
    const QImage& far = shadows.far;
    const QImage& near = shadows.near;
    // Shadows fall away from the light by shadowDistance, and the near shadow by 0.6 of that. With
    // toward (0.6, -0.8) and distance 20, dx = -12 and dy = 16, so pixel (100, 100) reads the far
    // mask at (112, 84).
    const QPointF offset = -scene.light.toward * scene.light.shadowDistance;
    const int dx = static_cast<int>(std::lround(offset.x()));
    const int dy = static_cast<int>(std::lround(offset.y()));
    const int dx2 = static_cast<int>(std::lround(offset.x() * 0.6));
    const int dy2 = static_cast<int>(std::lround(offset.y() * 0.6));
    // Strengths are in 1/256, so a scene.light.shadow of 0.5 gives 128. The near mask always uses
    // 0.3, which rounds to 77. A far strength of 0 skips the far shading altogether.
    const std::uint32_t farStrength = static_cast<std::uint32_t>(std::lround(scene.light.shadow * 256));
    const std::uint32_t nearStrength = static_cast<std::uint32_t>(std::lround(0.3 * 256));
    const QPointF sun = sunPoint(scene);
    const double glowReach = width * 1.15;
    const double warm = scene.warmth;
    const QColor tint = scene.light.tint;
    const std::uint32_t grainSeed = static_cast<std::uint32_t>(scene.seed);
    // maskAt keeps the offset sample inside the scene, so positions beyond the edge read the edge
    // value.
    const auto maskAt = [&](const QImage& mask, int x, int y) {
        return maskAlpha(mask, std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* base = reinterpret_cast<const std::uint32_t*>(backdrop.constScanLine(y));
        const auto* l0 = reinterpret_cast<const std::uint32_t*>(layers[0].constScanLine(y));
        const auto* l1 = reinterpret_cast<const std::uint32_t*>(layers[1].constScanLine(y));
        const auto* l2 = reinterpret_cast<const std::uint32_t*>(layers[2].constScanLine(y));
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        // vy runs from -1 at the top to 1 at the bottom. sy is the row's squared distance to the
        // sun and is shared by the whole row.
        const double vy = (y - height / 2.0) / (height / 2.0);
        const double sy = (y - sun.y()) * (y - sun.y());
        for (int x = area.left(); x <= area.right(); ++x) {
            // Layers stack as backdrop, layer 0, far shadow, layer 1, near shadow, layer 2. Layer
            // 2 is never shaded, and layer 0 gets only the far shadow.
            std::uint32_t c = over(base[x], l0[x]);
            if (farStrength > 0) c = shade(c, maskAt(far, x - dx, y - dy), farStrength);
            c = over(c, l1[x]);
            c = shade(c, maskAt(near, x - dx2, y - dy2), nearStrength);
            c = over(c, l2[x]);
            // Light: vignette, a warm glow from the sun's side, colour temperature, grain.
            const double vx = (x - width / 2.0) / (width / 2.0);
            // q is 0 at the centre, 0.5 at the middle of each edge and 1 in the corners. The
            // vignette darkens by scene.vignette * q^1.5, so with vignette 0.4 the corners keep
            // 60% and the edge middles about 86%.
            const double q = (vx * vx + vy * vy) / 2.0;
            const double vignette = 1.0 - scene.vignette * q * std::sqrt(q);
            const double gd = std::sqrt((x - sun.x()) * (x - sun.x()) + sy) / glowReach;
            // The glow adds up to 38 times each tint channel near the sun. It falls with the
            // square of the distance and reaches zero at 1.15 widths.
            const double glow = gd < 1 ? 38.0 * (1 - gd) * (1 - gd) : 0.0;
            // Grain runs from -3 to 3 and is the same for all three channels, so it shifts
            // brightness only.
            const int grain =
                static_cast<int>(hash2(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), grainSeed) % 7) -
                3;
            const double channels[3] = {static_cast<double>((c >> 16) & 0xff), static_cast<double>((c >> 8) & 0xff),
                                        static_cast<double>(c & 0xff)};
            const double tints[3] = {tint.redF(), tint.greenF(), tint.blueF()};
            // Positive warmth raises red and lowers blue, and negative warmth does the reverse.
            // Warmth 1 scales red by 1.035, green by 1.01 and blue by 0.955.
            const double temperature[3] = {1.0 + 0.035 * warm, 1.0 + 0.01 * warm, 1.0 - 0.045 * warm};
            std::uint32_t result = 0xff000000u;
            for (int k = 0; k < 3; ++k) {
                double v = channels[k] * vignette * temperature[k] + glow * tints[k] + grain;
                // A 4% contrast stretch around 128 follows, then rounding and clamping to 0..255.
                // Red is stored at bit 16 and blue at bit 0.
                v = 128 + (v - 128) * 1.04;
                result |= static_cast<std::uint32_t>(std::clamp(static_cast<int>(v + 0.5), 0, 255)) << (16 - 8 * k);
            }
            out[x] = result;
        }
    }
}

void paintItem(QPainter& p, const Item& item, const Scene& scene)
{
    // A hole has no painter of its own and is drawn here. Its 11-point outline around pos has a
    // radius of 0.72 to 1.08 times half its size. The Random is seeded by item.seed, so the same
    // hole gets the same outline on every repaint.
    switch (item.kind) {
    case Kind::Stem: paintStem(p, item, scene); break;
    case Kind::Support: paintSupport(p, item, scene); break;
    case Kind::Tendril: paintTendril(p, item, scene); break;
    case Kind::Thorn: paintThorn(p, item, scene); break;
    case Kind::Leaf: paintLeaf(p, item, scene); break;
    case Kind::Blade: paintBlade(p, item, scene); break;
    case Kind::Flower: paintFlower(p, item, scene); break;
    case Kind::Bud: paintBud(p, item, scene); break;
    case Kind::Petal: paintPetal(p, item, scene); break;
    case Kind::Fruit: paintFruit(p, item, scene); break;
    case Kind::Insect: paintInsect(p, item, scene); break;
    case Kind::Hole: {
        Random random(item.seed);
        std::vector<QPointF> outline;
        for (int k = 0; k < 11; ++k) {
            outline.push_back(item.pos +
                              polar(item.angle + 2 * Pi * k / 11, item.size / 2 * random.uniform(0.72, 1.08)));
        }
        const QPainterPath hole = smoothClosed(outline);
        p.save();
        p.setPen(QPen(QColor(120, 96, 40, 170), 3.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hole);
        QTransform shrink;
        shrink.translate(item.pos.x(), item.pos.y());
        shrink.scale(0.9, 0.9);
        shrink.translate(-item.pos.x(), -item.pos.y());
        // After the rim is stroked, DestinationOut erases the layer inside the outline shrunk to
        // 90% about pos. This removes earlier items of the same layer there, along with the rim's
        // inner part. restore puts the composition mode back for later items.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(shrink.map(hole));
        p.restore();
        break;
    }
    }
}

namespace {

// How far an item reaches from its pos: ahead along its axis, behind, and to either side.
struct Reach {
    // Length past pos along the item's angle.
    double ahead;
    // Length behind pos, against the angle.
    double behind;
    // Half-width on each side of the axis.
    double across;
};

Reach leafReach(const Item& item)
{
    // Leaves reach forward by petiole plus 1.05 sizes and never behind. The listed leaf kinds take
    // their side reach from size; all others take it from width.
    const Leaf leaf = item.leaf;
    const bool spread = leaf == Leaf::Pinnate || leaf == Leaf::Bipinnate || leaf == Leaf::Trifoliate ||
                        leaf == Leaf::Digitate || leaf == Leaf::Fan || leaf == Leaf::Scale || leaf == Leaf::Thread;
    return {item.petiole + item.size * 1.05, 0, spread ? item.size * 0.55 : item.width * 0.6};
}

Reach flowerReach(const Item& item)
{
    // Most shapes reach only forward from pos, and Thistle also reaches behind. Any shape not
    // listed gets 1.12 sizes in every direction.
    const double size = item.size;
    switch (item.flower) {
    case Flower::Cup: return {size * 2.1, 0, size * 1.3};
    case Flower::Trumpet: return {size * 2.9, 0, size * 1.05};
    case Flower::Lily: return {size * 2.0, 0, size * 1.5};
    case Flower::Bell: return {size * 1.45, 0, size * 0.45};
    case Flower::Tubular: return {size * 1.05, 0, size * 0.6};
    case Flower::Thistle: return {size * 1.3, size * 0.6, size * 0.9};
    case Flower::Whorls:
    case Flower::Spike:
    case Flower::Raceme:
    case Flower::Panicle:
    case Flower::Pea:
    case Flower::Helmet:
    case Flower::Spurred:
    case Flower::Cross:
    case Flower::Catkin:
    case Flower::Plume:
    case Flower::Tiny: return {size * 1.05, 0, size * 0.45};
    case Flower::Umbel:
    case Flower::Lacecap:
    case Flower::Cyathium:
    case Flower::Puff: return {size * 1.1, 0, size * 0.8};
    default: return {size * 1.12, size * 1.12, size * 1.12};
    }
}

Reach fruitReach(const Item& item)
{
    // Most fruits add stalk to their forward reach. Seedhead and Rhizome are centred on pos with
    // an equal reach all round and no stalk.
    const double size = item.size;
    const double stalk = item.stalk;
    switch (item.fruit) {
    case Fruit::Pod:
    case Fruit::BeadPod:
    case Fruit::TwistedPod:
    case Fruit::WingChain: return {stalk + size * 1.02, 0, size * 0.15};
    case Fruit::Seedhead: return {size * 1.1, size * 1.1, size * 1.1};
    case Fruit::Rhizome: return {size * 2.5, size * 2.5, size * 2.5};
    case Fruit::Bunch: return {stalk + size * 2.6, 0, size * 0.95};
    case Fruit::Burr: return {stalk + size * 2.9, 0, size * 1.2};
    case Fruit::Raisin: return {stalk + size * 3.5, 0, size * 2.5};
    default: return {stalk + size * 2.4, 0, size * 1.25};
    }
}

QRectF polylineBounds(const Item& item)
{
    // Each point becomes a 0.01 square because QRectF's union ignores null rectangles, so a
    // zero-size rectangle at a point would be dropped. The width + 2 margin covers the stroke.
    // With no points, the box stays the null rectangle at the origin and only the margin gives it
    // size.
    QRectF box;
    for (const QPointF& point : item.pts) box |= QRectF(point, QSizeF(0.01, 0.01));
    const double margin = item.width + 2;
    return box.adjusted(-margin, -margin, margin, margin);
}

QRectF reachBounds(const Item& item, const Reach& reach)
{
    // Builds the four corners of a rectangle oriented along angle and returns the axis-aligned box
    // around them, padded by 1.5. With polar(angle, 1) = (1, 0), ahead 30, behind 0 and across 10,
    // the corners relative to pos are (30, ±10) and (0, ±10). That gives x from -1.5 to 31.5 and y
    // from -11.5 to 11.5.
    const QPointF axis = polar(item.angle, 1);
    const QPointF side(-axis.y(), axis.x());
    QRectF box;
    for (const QPointF& corner :
         {item.pos + axis * reach.ahead + side * reach.across, item.pos + axis * reach.ahead - side * reach.across,
          item.pos - axis * reach.behind + side * reach.across, item.pos - axis * reach.behind - side * reach.across}) {
        box |= QRectF(corner, QSizeF(0.01, 0.01));
    }
    return box.adjusted(-1.5, -1.5, 1.5, 1.5);
}

}  // namespace

QRectF itemBounds(const Item& item)
{
    // Estimates an item's box in scene coordinates; repaintLayer uses it to pick items to repaint.
    // Reach-based kinds scale with size, while Stem, Blade, Tendril and Support follow their point
    // lists. A kind matching no case falls through to size ahead and across.
    const double size = item.size;
    switch (item.kind) {
    case Kind::Leaf: return reachBounds(item, leafReach(item));
    case Kind::Flower: return reachBounds(item, flowerReach(item));
    case Kind::Fruit: return reachBounds(item, fruitReach(item));
    case Kind::Bud: return reachBounds(item, {size * 1.05, 0, size * 0.3});
    case Kind::Insect: return reachBounds(item, {size * 0.8, size * 0.8, size * 0.8});
    case Kind::Petal: return reachBounds(item, {size * 1.05, 0, size * 0.4});
    case Kind::Thorn: return reachBounds(item, {size, 0, size * 0.3});
    case Kind::Hole: return reachBounds(item, {size * 0.6, size * 0.6, size * 0.6});
    case Kind::Stem:
    case Kind::Blade:
    case Kind::Tendril:
    case Kind::Support: return polylineBounds(item);
    }
    return reachBounds(item, {size, 0, size});
}

}  // namespace quillow::photos::plants
