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

void softDisc(QPainter& p, QPointF at, double r, const QColor& c, int a)
{
    QRadialGradient g(at, r);
    g.setColorAt(0, alpha(c, a));
    g.setColorAt(0.7, alpha(c, a * 8 / 10));
    g.setColorAt(0.92, alpha(c, a * 9 / 10));
    g.setColorAt(1, alpha(c, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, r, r);
}

void blob(QPainter& p, QPointF at, double rx, double ry, const QColor& c)
{
    QRadialGradient g(at, std::max(rx, ry));
    g.setColorAt(0, c);
    g.setColorAt(0.6, alpha(c, c.alpha() * 7 / 10));
    g.setColorAt(1, alpha(c, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, rx, ry);
}

QPointF sunPoint(const Scene& s)
{
    return QPointF(s.width / 2.0, s.height / 2.0) + s.light.toward * (s.width * 0.72);
}

void skyGradient(QPainter& p, const Scene& s, double bottom)
{
    const double W = s.width;
    QLinearGradient g(0, 0, 0, bottom);
    if (s.backdrop == Backdrop::Dusk) {
        g.setColorAt(0, QColor(58, 62, 122));
        g.setColorAt(0.45, QColor(168, 110, 150));
        g.setColorAt(0.75, QColor(236, 150, 120));
        g.setColorAt(1, QColor(250, 200, 130));
    } else {
        g.setColorAt(0, darken(turned(s.sky, 4), 0.22));
        g.setColorAt(0.6, s.sky);
        g.setColorAt(1, lighten(s.sky, 0.55));
    }
    p.fillRect(QRectF(0, 0, W, bottom + 2), g);
    const QPointF sun = sunPoint(s);
    QRadialGradient glow(sun, W * 0.9);
    glow.setColorAt(0, alpha(s.light.tint, s.backdrop == Backdrop::Dusk ? 230 : 170));
    glow.setColorAt(0.35, alpha(s.light.tint, 60));
    glow.setColorAt(1, alpha(s.light.tint, 0));
    p.fillRect(QRectF(0, 0, W, bottom + 2), glow);
}

void clouds(QPainter& p, const Scene& s, Random& r, double bottom)
{
    const int groups = r.between(2, 5);
    for (int g = 0; g < groups; ++g) {
        const QPointF centre(r.uniform(0, s.width), r.uniform(0.05, 0.6) * bottom);
        const double w = r.uniform(60, 160);
        for (int k = 0; k < 9; ++k) {
            const QPointF at = centre + QPointF(r.uniform(-w, w), r.uniform(-w * 0.15, w * 0.15));
            blob(p, at, r.uniform(25, 55), r.uniform(15, 30), QColor(255, 255, 255, static_cast<int>(r.uniform(70, 140))));
        }
    }
}

void treeLine(QPainter& p, const Scene& s, Random& r, double top, const QColor& color)
{
    for (int k = 0; k < 40; ++k) {
        const QPointF at(r.uniform(-20, s.width + 20), top + r.uniform(-10, 40));
        const double rad = r.uniform(20, 50);
        const QColor c = scaled(color, r.uniform(0.8, 1.15));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at, rad, rad * 0.8);
    }
    p.fillRect(QRectF(0, top + 30, s.width, s.height), color);
}

void foliage(QPainter& p, const Scene& s, Random& r, double dark)
{
    const QColor base = darken(s.distance, dark);
    p.fillRect(QRectF(0, 0, s.width, s.height), base);
    for (int k = 0; k < 90; ++k) {
        const QPointF at(r.uniform(-30, s.width + 30), r.uniform(-30, s.height + 30));
        QColor c = vary(s.distance, r, 0.3);
        if (r.chance(0.25)) c = mix(c, QColor(200, 210, 120), 0.35);
        c = darken(c, dark * r.uniform(0.4, 1.2));
        blob(p, at, r.uniform(25, 90), r.uniform(20, 70), alpha(c, static_cast<int>(r.uniform(120, 230))));
    }
    if (dark < 0.5 && r.chance(0.5)) {
        // Bright sky showing through the canopy.
        for (int k = 0; k < 6; ++k) {
            blob(p, QPointF(r.uniform(0, s.width), r.uniform(0, s.height * 0.4)), r.uniform(20, 45), r.uniform(15, 35),
                 QColor(225, 235, 230, static_cast<int>(r.uniform(100, 200))));
        }
    }
    // Sun flecks.
    for (int k = 0; k < 14; ++k) {
        blob(p, QPointF(r.uniform(0, s.width), r.uniform(0, s.height)), r.uniform(15, 40), r.uniform(12, 30),
             alpha(mix(s.light.tint, QColor(200, 230, 120), 0.4), static_cast<int>(r.uniform(40, 110) * (1 - dark))));
    }
}

void groundBand(QPainter& p, const Scene& s, Random& r, double horizon)
{
    QLinearGradient g(0, horizon, 0, s.height);
    g.setColorAt(0, lighten(mix(s.ground, QColor(190, 200, 140), 0.4), 0.15));
    g.setColorAt(0.35, s.ground);
    g.setColorAt(1, darken(s.ground, 0.35));
    p.fillRect(QRectF(0, horizon, s.width, s.height - horizon + 2), g);
    for (int k = 0; k < 40; ++k) {
        const QPointF at(r.uniform(0, s.width), r.uniform(horizon, s.height));
        blob(p, at, r.uniform(30, 80), r.uniform(8, 20), alpha(vary(s.ground, r, 0.3), 120));
    }
}

void wall(QPainter& p, const Scene& s, Random& r)
{
    const bool brick = (s.seed % 5) < 3;
    const double W = s.width;
    const double H = s.height;
    const QColor mortar = brick ? QColor(186, 176, 160) : QColor(120, 112, 100);
    p.fillRect(QRectF(0, 0, W, H), mortar);
    if (brick) {
        const double rowH = r.uniform(26, 32);
        const double brickW = rowH * 2.2;
        int row = 0;
        for (double y = -r.uniform(0, rowH); y < H; y += rowH, ++row) {
            for (double x = (row % 2) ? -brickW / 2 : 0; x < W; x += brickW) {
                const QRectF b(x + 1.5, y + 1.5, brickW - 3, rowH - 3);
                const QColor c = vary(QColor(150, 76, 56), r, 0.16);
                QLinearGradient g(b.topLeft(), b.bottomRight());
                g.setColorAt(0, lighten(c, 0.08));
                g.setColorAt(1, darken(c, 0.12));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawRoundedRect(b, 2, 2);
                p.setBrush(alpha(darken(c, 0.3), 90));
                for (int k = 0; k < 6; ++k) p.drawEllipse(QPointF(b.x() + r.uniform(2, b.width() - 2), b.y() + r.uniform(2, b.height() - 2)), 1.0, 1.0);
            }
        }
    } else {
        for (int k = 0; k < 70; ++k) {
            const QPointF at(r.uniform(-20, W + 20), r.uniform(-20, H + 20));
            const QColor c = vary(QColor(168, 160, 146), r, 0.14);
            QRadialGradient g(at - QPointF(8, 8), 50);
            g.setColorAt(0, lighten(c, 0.12));
            g.setColorAt(1, darken(c, 0.2));
            p.setPen(QPen(darken(mortar, 0.2), 2));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(at.x(), at.y(), r.uniform(40, 80), r.uniform(28, 50)), 10, 10);
        }
    }
    // Weathering: damp stains and moss.
    for (int k = 0; k < 12; ++k) {
        blob(p, QPointF(r.uniform(0, W), r.uniform(0, H)), r.uniform(30, 80), r.uniform(20, 60),
             r.chance(0.5) ? QColor(40, 60, 30, 50) : QColor(30, 25, 20, 40));
    }
    QLinearGradient light(sunPoint(s), QPointF(W / 2, H / 2) - s.light.toward * W * 0.6);
    light.setColorAt(0, alpha(s.light.tint, 70));
    light.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(QRectF(0, 0, W, H), light);
}

void fence(QPainter& p, const Scene& s, Random& r)
{
    const double W = s.width;
    const double H = s.height;
    const QColor wood = r.chance(0.5) ? QColor(150, 130, 110) : QColor(200, 196, 184);
    const double board = r.uniform(50, 66);
    const double gap = r.uniform(8, 14);
    for (double x = -r.uniform(0, board); x < W; x += board + gap) {
        const QColor c = vary(wood, r, 0.08);
        QLinearGradient g(x, 0, x + board, 0);
        g.setColorAt(0, lighten(c, 0.1));
        g.setColorAt(1, darken(c, 0.15));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRectF(x, -5, board, H + 10));
        p.setPen(QPen(alpha(darken(c, 0.35), 100), 1.0));
        for (int k = 0; k < 5; ++k) {
            const double gx = x + r.uniform(4, board - 4);
            QPainterPath grain;
            grain.moveTo(gx, -5);
            grain.cubicTo(gx + r.uniform(-6, 6), H * 0.3, gx + r.uniform(-6, 6), H * 0.7, gx + r.uniform(-4, 4), H + 5);
            p.drawPath(grain);
        }
    }
    for (const double y : {H * 0.22, H * 0.78}) {
        p.setPen(Qt::NoPen);
        QLinearGradient g(0, y - 14, 0, y + 14);
        g.setColorAt(0, lighten(wood, 0.12));
        g.setColorAt(1, darken(wood, 0.3));
        p.setBrush(g);
        p.drawRect(QRectF(-5, y - 14, W + 10, 28));
    }
}

void soil(QPainter& p, const Scene& s, Random& r)
{
    const double W = s.width;
    const double H = s.height;
    p.fillRect(QRectF(0, 0, W, H), s.ground);
    for (int k = 0; k < 70; ++k) {
        blob(p, QPointF(r.uniform(0, W), r.uniform(0, H)), r.uniform(20, 70), r.uniform(15, 50),
             alpha(vary(r.chance(0.2) ? QColor(90, 110, 60) : s.ground, r, 0.3), 140));
    }
}

void soilDetails(QPainter& p, const Scene& s, Random& r)
{
    // Pebbles, dead leaves, twigs and tufts, painted at half size.
    const double W = s.width;
    const double H = s.height;
    for (int k = 0; k < 60; ++k) {
        const QPointF at(r.uniform(0, W), r.uniform(0, H));
        const double rx = r.uniform(3, 9);
        const QColor c = vary(r.chance(0.5) ? QColor(150, 140, 125) : QColor(110, 95, 80), r, 0.15);
        QRadialGradient g(at + s.light.toward * rx * 0.4, rx * 1.4);
        g.setColorAt(0, lighten(c, 0.25));
        g.setColorAt(1, darken(c, 0.3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(at - s.light.toward * 2, rx, rx * 0.7);
        p.setBrush(g);
        p.drawEllipse(at, rx, rx * 0.7);
    }
    for (int k = 0; k < 25; ++k) {
        const QPointF at(r.uniform(0, W), r.uniform(0, H));
        p.save();
        p.translate(at);
        p.rotate(r.uniform(0, 360));
        p.setPen(Qt::NoPen);
        p.setBrush(vary(QColor(140, 100, 50), r, 0.2));
        p.drawEllipse(QPointF(0, 0), r.uniform(6, 12), r.uniform(3, 5));
        p.restore();
    }
    p.setPen(QPen(QColor(90, 70, 50, 200), 1.5));
    for (int k = 0; k < 10; ++k) {
        const QPointF at(r.uniform(0, W), r.uniform(0, H));
        p.drawLine(at, at + polar(r.uniform(0, 2 * Pi), r.uniform(15, 40)));
    }
    for (int k = 0; k < 16; ++k) {
        const QPointF base(r.uniform(0, W), r.uniform(0, H));
        const QColor c = vary(QColor(110, 150, 60), r, 0.2);
        p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int b = 0; b < 8; ++b) p.drawLine(base, base + polar(-Pi / 2 + r.uniform(-1.2, 1.2), r.uniform(10, 25)));
    }
}

void meadowDetails(QPainter& p, const Scene& s, Random& r, double horizon)
{
    // Grass blades and wild flowers in the middle distance, at half size.
    const double W = s.width;
    const double H = s.height;
    for (int k = 0; k < 240; ++k) {
        const double y = r.uniform(horizon, H + 20);
        const double depth = (y - horizon) / (H - horizon + 1);
        const QPointF base(r.uniform(-10, W + 10), y);
        const double len = 10 + depth * 50;
        const QColor c = vary(mix(s.ground, QColor(150, 170, 80), r.uniform(0, 0.5)), r, 0.2);
        p.setPen(QPen(alpha(c, 200), 1 + depth * 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(base, base + polar(-Pi / 2 + r.uniform(-0.4, 0.4), len));
    }
    static constexpr std::uint32_t Wild[] = {0xf4f2ea, 0xf0d040, 0xb090e0, 0xf0a0c0};
    for (int k = 0; k < 30; ++k) {
        const double y = r.uniform(horizon, horizon + (H - horizon) * 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(rgb(Wild[r.between(0, 3)]), 210));
        p.drawEllipse(QPointF(r.uniform(0, W), y), 2.5, 2.0);
    }
}

void waterSurface(QPainter& p, const Scene& s, Random& r, double bank)
{
    const double W = s.width;
    const double H = s.height;
    treeLine(p, s, r, -40, darken(s.distance, 0.1));
    p.fillRect(QRectF(0, 0, W, bank), darken(s.distance, 0.15));
    for (int k = 0; k < 20; ++k) blob(p, QPointF(r.uniform(0, W), r.uniform(0, bank)), r.uniform(20, 50), r.uniform(15, 35), alpha(vary(s.distance, r, 0.3), 180));
    QLinearGradient g(0, bank, 0, H);
    g.setColorAt(0, QColor(120, 150, 150));
    g.setColorAt(0.3, QColor(60, 100, 110));
    g.setColorAt(1, QColor(30, 60, 70));
    p.fillRect(QRectF(0, bank, W, H - bank + 2), g);
    for (int k = 0; k < 60; ++k) {
        const double y = r.uniform(bank, H);
        blob(p, QPointF(r.uniform(0, W), y), r.uniform(30, 90), r.uniform(2, 6),
             r.chance(0.6) ? QColor(200, 225, 235, 110) : QColor(20, 40, 50, 90));
    }
}

void bokeh(QPainter& p, const Scene& s, Random& r, int count, double top, double bottom, const QColor& color, int strength)
{
    for (int k = 0; k < count; ++k) {
        const QPointF at(r.uniform(0, s.width), r.uniform(top, bottom));
        const double rad = r.uniform(5, 22);
        softDisc(p, at, rad, vary(color, r, 0.15), static_cast<int>(strength * r.uniform(0.4, 1.0)));
    }
}

// Alpha of the layers, blurred at quarter size, back at full size.
QImage shadowMask(const QImage& a, const QImage* b, int width, int height)
{
    QImage small(std::max(1, width / 4), std::max(1, height / 4), QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(small.rect(), a);
        if (b != nullptr) p.drawImage(small.rect(), *b);
    }
    blur(small, 2, 2);
    return small;
}

// The mask's alpha at a full-size pixel, interpolated from the quarter-size mask.
inline std::uint32_t maskAlpha(const QImage& mask, int x, int y)
{
    const int w = mask.width();
    const int h = mask.height();
    // Centres of the quarter-size pixels lie at 4i + 1.5 in full-size pixels.
    const int fx = std::clamp(x * 64 - 96, 0, (w - 1) * 256);  // in 1/256 of a quarter pixel
    const int fy = std::clamp(y * 64 - 96, 0, (h - 1) * 256);
    const int x0 = fx >> 8;
    const int y0 = fy >> 8;
    const int x1 = std::min(x0 + 1, w - 1);
    const int y1 = std::min(y0 + 1, h - 1);
    const std::uint32_t ax = static_cast<std::uint32_t>(fx & 255);
    const std::uint32_t ay = static_cast<std::uint32_t>(fy & 255);
    const auto* r0 = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y0));
    const auto* r1 = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y1));
    const std::uint32_t top = (r0[x0] >> 24) * (256 - ax) + (r0[x1] >> 24) * ax;
    const std::uint32_t bottom = (r1[x0] >> 24) * (256 - ax) + (r1[x1] >> 24) * ax;
    return (top * (256 - ay) + bottom * ay) >> 16;
}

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
        out |= std::min<std::uint32_t>(255, v) << shift;
    }
    return out;
}

inline std::uint32_t shade(std::uint32_t c, std::uint32_t maskAlpha, std::uint32_t strength256)
{
    // Darkens by maskAlpha * strength, with a slightly cool shadow.
    const std::uint32_t k = 256 - ((maskAlpha * strength256) >> 8);
    const std::uint32_t r = (((c >> 16) & 0xff) * k * 235) >> 16;
    const std::uint32_t g = (((c >> 8) & 0xff) * k * 246) >> 16;
    const std::uint32_t b = ((c & 0xff) * k * 256) >> 16;
    const std::uint32_t keep = 256 - k;  // the lighter the shadow, the less tint
    const auto blend = [&](std::uint32_t tinted, std::uint32_t plain) {
        return (tinted * keep + ((plain * k) >> 8) * (256 - keep)) >> 8;
    };
    return 0xff000000u | (std::min<std::uint32_t>(255, blend(r, (c >> 16) & 0xff)) << 16) |
           (std::min<std::uint32_t>(255, blend(g, (c >> 8) & 0xff)) << 8) | std::min<std::uint32_t>(255, blend(b, c & 0xff));
}

// The far distance, painted in a quarter-size picture's coordinates scaled to the scene.
void paintFarDistance(QPainter& p, const Scene& scene, Random& random, double horizon)
{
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
    blur(far, scene.backdrop == Backdrop::Soil ? 1 : 2);
    return far.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The middle distance of the backdrops that have one, at half size and lightly blurred.
void addMiddleDistance(QImage& image, const Scene& scene, Random& random, double horizon)
{
    const bool middle =
        scene.backdrop == Backdrop::Meadow || scene.backdrop == Backdrop::Soil || scene.backdrop == Backdrop::Fence;
    if (!middle) return;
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
    p.drawImage(QRect(0, 0, scene.width, scene.height), mid);
}

// Fine grains of soil in focus.
void soilGrains(QPainter& p, const Scene& scene, Random& random)
{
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
    Random random(scene.seed);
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
        return image.scaled(scene.width, scene.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

QImage repaintLayer(const Scene& scene, int layer, const QImage& before, const QRect& clip)
{
    if (layer == 0) return paintLayer(scene, layer);
    QImage image = before.copy();
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(clip, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(clip);
    const QRectF reach = QRectF(clip).adjusted(-16, -16, 16, 16);
    for (const Item& item : scene.items) {
        if (item.layer != layer || item.hidden) continue;
        if (!itemBounds(item).intersects(reach)) continue;
        paintItem(p, item, scene);
    }
    return image;
}

Shadows castShadows(const Layers& layers, const Scene& s)
{
    return {shadowMask(layers[1], &layers[2], s.width, s.height), shadowMask(layers[2], nullptr, s.width, s.height)};
}

void compose(QImage& target, const QImage& backdrop, const Layers& layers, const Shadows& shadows, const Scene& s,
             const QRect& rect)
{
    const int W = s.width;
    const int H = s.height;
    const QRect area = rect.intersected(QRect(0, 0, W, H));
    const QImage& far = shadows.far;
    const QImage& near = shadows.near;
    const QPointF offset = -s.light.toward * s.light.shadowDistance;
    const int dx = static_cast<int>(std::lround(offset.x()));
    const int dy = static_cast<int>(std::lround(offset.y()));
    const int dx2 = static_cast<int>(std::lround(offset.x() * 0.6));
    const int dy2 = static_cast<int>(std::lround(offset.y() * 0.6));
    const std::uint32_t farStrength = static_cast<std::uint32_t>(std::lround(s.light.shadow * 256));
    const std::uint32_t nearStrength = static_cast<std::uint32_t>(std::lround(0.3 * 256));
    const QPointF sun = sunPoint(s);
    const double glowReach = W * 1.15;
    const double warm = s.warmth;
    const QColor tint = s.light.tint;
    const std::uint32_t grainSeed = static_cast<std::uint32_t>(s.seed);
    const auto maskAt = [&](const QImage& mask, int x, int y) {
        return maskAlpha(mask, std::clamp(x, 0, W - 1), std::clamp(y, 0, H - 1));
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* base = reinterpret_cast<const std::uint32_t*>(backdrop.constScanLine(y));
        const auto* l0 = reinterpret_cast<const std::uint32_t*>(layers[0].constScanLine(y));
        const auto* l1 = reinterpret_cast<const std::uint32_t*>(layers[1].constScanLine(y));
        const auto* l2 = reinterpret_cast<const std::uint32_t*>(layers[2].constScanLine(y));
        auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        const double vy = (y - H / 2.0) / (H / 2.0);
        const double sy = (y - sun.y()) * (y - sun.y());
        for (int x = area.left(); x <= area.right(); ++x) {
            std::uint32_t c = over(base[x], l0[x]);
            if (farStrength > 0) c = shade(c, maskAt(far, x - dx, y - dy), farStrength);
            c = over(c, l1[x]);
            c = shade(c, maskAt(near, x - dx2, y - dy2), nearStrength);
            c = over(c, l2[x]);
            // Light: vignette, a warm glow from the sun's side, colour temperature, grain.
            const double vx = (x - W / 2.0) / (W / 2.0);
            const double q = (vx * vx + vy * vy) / 2.0;
            const double vignette = 1.0 - s.vignette * q * std::sqrt(q);
            const double gd = std::sqrt((x - sun.x()) * (x - sun.x()) + sy) / glowReach;
            const double glow = gd < 1 ? 38.0 * (1 - gd) * (1 - gd) : 0.0;
            const int grain = static_cast<int>(hash2(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), grainSeed) % 7) - 3;
            const double channels[3] = {static_cast<double>((c >> 16) & 0xff), static_cast<double>((c >> 8) & 0xff), static_cast<double>(c & 0xff)};
            const double tints[3] = {tint.redF(), tint.greenF(), tint.blueF()};
            const double temperature[3] = {1.0 + 0.035 * warm, 1.0 + 0.01 * warm, 1.0 - 0.045 * warm};
            std::uint32_t result = 0xff000000u;
            for (int k = 0; k < 3; ++k) {
                double v = channels[k] * vignette * temperature[k] + glow * tints[k] + grain;
                v = 128 + (v - 128) * 1.04;
                result |= static_cast<std::uint32_t>(std::clamp(static_cast<int>(v + 0.5), 0, 255)) << (16 - 8 * k);
            }
            out[x] = result;
        }
    }
}

void paintItem(QPainter& p, const Item& item, const Scene& scene)
{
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
            outline.push_back(item.pos + polar(item.angle + 2 * Pi * k / 11, item.size / 2 * random.uniform(0.72, 1.08)));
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
    double ahead;
    double behind;
    double across;
};

Reach leafReach(const Item& item)
{
    const Leaf leaf = static_cast<Leaf>(item.style);
    const bool spread = leaf == Leaf::Pinnate || leaf == Leaf::Bipinnate || leaf == Leaf::Trifoliate ||
                        leaf == Leaf::Digitate || leaf == Leaf::Fan || leaf == Leaf::Scale || leaf == Leaf::Thread;
    return {item.width2 + item.size * 1.05, 0, spread ? item.size * 0.55 : item.width * 0.6};
}

Reach flowerReach(const Item& item)
{
    const double size = item.size;
    switch (static_cast<Flower>(item.style)) {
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
    const double size = item.size;
    const double stalk = item.width2;
    switch (static_cast<Fruit>(item.style)) {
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
    QRectF box;
    for (const QPointF& point : item.pts) box |= QRectF(point, QSizeF(0.01, 0.01));
    const double margin = item.width + 2;
    return box.adjusted(-margin, -margin, margin, margin);
}

QRectF reachBounds(const Item& item, const Reach& reach)
{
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
