// SPDX-License-Identifier: MIT
// Fruits and insects.
//
// A fruit item: pos is where its stalk leaves the plant, angle the direction
// it hangs or points, width2 the stalk length, size its radius (or length for
// pods, chains and catkin-like fruits), c1 its colour.

#include "painters.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>

namespace quillow::photos::plants {

namespace {

QColor stalkColor(const Scene& scene)
{
    return mix(rgb(scene.plant->leafColor), QColor(120, 100, 60), 0.45);
}

void stalk(QPainter& p, double length, double width, const Scene& scene)
{
    if (length <= 0.5) return;
    p.setPen(QPen(stalkColor(scene), width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath s;
    s.moveTo(0, 0);
    s.quadTo(length * 0.5, length * 0.08, length, 0);
    p.drawPath(s);
}

// Paints in a frame where the fruit hangs along +x; draws a ball lit from the
// scene light, whose direction must be turned into this frame.
void ballLocal(QPainter& p, QPointF centre, double rx, double ry, const QColor& color, const Scene& scene, double gloss,
               double frameAngle)
{
    Scene local;
    local.light = scene.light;
    const QPointF t = scene.light.toward;
    const double c = std::cos(-frameAngle);
    const double s = std::sin(-frameAngle);
    local.light.toward = QPointF(t.x() * c - t.y() * s, t.x() * s + t.y() * c);
    paintBall(p, centre, rx, ry, color, local, gloss);
}

void dots(QPainter& p, QPointF centre, double rx, double ry, const QColor& color, int count, Random& random, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int i = 0; i < count; ++i) {
        const double a = random.uniform(0, 2 * Pi);
        const double r = std::sqrt(random.unit()) * 0.85;
        p.drawEllipse(centre + QPointF(std::cos(a) * rx * r, std::sin(a) * ry * r), size, size);
    }
}

void calyxStar(QPainter& p, QPointF at, double r, const QColor& color, int lobes, double turn)
{
    QPainterPath star;
    for (int k = 0; k < lobes * 2; ++k) {
        const double a = turn + Pi * k / lobes;
        const QPointF pt = at + polar(a, k % 2 ? r * 0.35 : r);
        if (k == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(star);
}

void podShape(QPainter& p, const Item& it, const Scene& scene, Random& random, double frameAngle)
{
    const double len = it.size;
    const QColor color = it.c1;
    const Fruit type = static_cast<Fruit>(it.style);
    if (type == Fruit::BeadPod) {
        const int beads = 4 + static_cast<int>(it.seed % 3);
        const double r = len / (beads * 1.7);
        for (int i = 0; i < beads; ++i) {
            const QPointF c(r * (1.1 + i * 1.7), std::sin(i * 1.3) * r * 0.2);
            if (i > 0) {
                p.setPen(QPen(darken(color, 0.1), r * 0.5));
                p.drawLine(c - QPointF(r * 1.7, 0), c);
            }
            ballLocal(p, c, r, r * 0.92, color, scene, 0.35, frameAngle);
        }
        return;
    }
    const bool twisted = type == Fruit::TwistedPod;
    const bool slender = scene.plant->name == "绿豆" || scene.plant->name == "苦参";
    const double w = len * (twisted ? 0.13 : (slender ? 0.07 : 0.16));
    const double curve = random.uniform(-0.12, 0.12) * len;
    const int n = 24;
    std::vector<QPointF> upper;
    std::vector<QPointF> lower;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const QPointF m(len * t, curve * 4 * t * (1 - t) + (twisted ? std::sin(t * 9) * w * 0.5 : 0));
        double half = w / 2 * std::pow(std::sin(Pi * std::min(1.0, t * 0.97 + 0.03)), 0.35);
        if (twisted) half *= 0.55 + 0.45 * std::abs(std::cos(t * 7.5));
        if (!twisted && !slender) half *= 0.88 + 0.12 * std::abs(std::sin(t * Pi * 6));
        upper.push_back(m + QPointF(0, -half));
        lower.push_back(m + QPointF(0, half));
    }
    QPainterPath body;
    body.moveTo(upper[0]);
    for (const QPointF& pt : upper) body.lineTo(pt);
    for (std::size_t i = lower.size(); i-- > 0;) body.lineTo(lower[i]);
    body.closeSubpath();
    QLinearGradient g(0, -w / 2, 0, w / 2);
    g.setColorAt(0, lighten(color, 0.22));
    g.setColorAt(0.45, color);
    g.setColorAt(1, darken(color, 0.35));
    p.setPen(Qt::NoPen);
    p.fillPath(body, g);
    if (twisted) {
        p.setPen(QPen(QColor(255, 240, 220, 70), w * 0.12));
        for (int i = 0; i < 6; ++i) {
            const double t = (i + 0.5) / 6;
            p.drawLine(QPointF(len * t - 3, -w * 0.15), QPointF(len * t + 3, w * 0.1));
        }
    } else if (slender) {
        p.setPen(QPen(alpha(lighten(color, 0.5), 90), 0.5));
        for (int i = 0; i < 14; ++i) {
            const QPointF at(len * random.uniform(0.05, 0.95), random.uniform(-w / 2, w / 2));
            p.drawLine(at, at + QPointF(random.uniform(-1.5, 1.5), random.uniform(-2, 2)));
        }
    } else {
        // Seam along the edge.
        p.setPen(QPen(alpha(darken(color, 0.4), 140), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(upper.data(), static_cast<int>(upper.size()));
    }
}

void spinyBall(QPainter& p, QPointF c, double r, const QColor& color, const Scene& scene, Random& random, int spines,
               double spineLength, double frameAngle, bool hooked)
{
    p.setPen(QPen(darken(color, 0.1), std::max(0.6, r * 0.06), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < spines; ++i) {
        const double a = random.uniform(0, 2 * Pi);
        const QPointF from = c + QPointF(std::cos(a) * r * 0.8, std::sin(a) * r * 0.8);
        const QPointF to = c + QPointF(std::cos(a) * (r + spineLength), std::sin(a) * (r + spineLength));
        if (hooked) {
            QPainterPath hook;
            hook.moveTo(from);
            hook.quadTo(to, to + polar(a + 2.2, spineLength * 0.35));
            p.drawPath(hook);
        } else {
            p.drawLine(from, to);
        }
    }
    ballLocal(p, c, r, r * 0.95, color, scene, 0.15, frameAngle);
    p.setPen(QPen(alpha(darken(color, 0.2), 200), std::max(0.6, r * 0.05), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < spines / 2; ++i) {
        const double a = random.uniform(0, 2 * Pi);
        const double d = std::sqrt(random.unit()) * r * 0.75;
        const QPointF at = c + QPointF(std::cos(a) * d, std::sin(a) * d);
        p.drawLine(at, at + polar(a, spineLength * 0.6));
    }
}

void wingedNut(QPainter& p, QPointF c, double r, const QColor& color, double turn)
{
    // Two wings spread like a propeller around a small nut.
    for (const int side : {-1, 1}) {
        QPainterPath wing;
        const QPointF dir = polar(turn + side * 1.1, 1);
        wing.moveTo(c);
        wing.cubicTo(c + dir * r * 0.6 + polar(turn, r * 0.3), c + dir * r * 1.4, c + dir * r * 1.5 - polar(turn, r * 0.2));
        wing.cubicTo(c + dir * r * 1.2 - polar(turn, r * 0.5), c + dir * r * 0.4 - polar(turn, r * 0.3), c);
        QLinearGradient g(c, c + dir * r * 1.5);
        g.setColorAt(0, color);
        g.setColorAt(1, lighten(color, 0.25));
        p.setPen(QPen(alpha(darken(color, 0.3), 100), 0.5));
        p.setBrush(g);
        p.drawPath(wing);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(darken(color, 0.25));
    p.drawEllipse(c, r * 0.3, r * 0.3);
}

}  // namespace

void paintFruit(QPainter& p, const Item& it, const Scene& scene)
{
    Random random(it.seed);
    const Fruit type = static_cast<Fruit>(it.style);
    const QColor color = scaled(it.c1, it.light);
    const double r = it.size;
    p.save();
    p.translate(it.pos);
    p.rotate(degrees(it.angle));
    const double frame = it.angle;
    stalk(p, it.width2, std::clamp(r * 0.12, 0.8, 2.4), scene);
    p.translate(it.width2, 0);
    switch (type) {
    case Fruit::Berry:
        ballLocal(p, QPointF(r, 0), r, r, color, scene, 0.55, frame);
        if (scene.plant->name == "花椒") {
            dots(p, QPointF(r, 0), r, r, alpha(darken(color, 0.3), 180), 10, random, r * 0.1);
        } else if (luminance(color) < 0.2) {
            // A waxy bloom on black berries.
            p.setBrush(QColor(150, 160, 200, 40));
            p.drawEllipse(QPointF(r, 0), r * 0.95, r * 0.95);
        }
        calyxStar(p, QPointF(r * 1.85, 0), r * 0.22, darken(color, 0.45), 5, random.uniform(0, 1));
        break;
    case Fruit::Drupe:
        ballLocal(p, QPointF(r * 1.3, 0), r * 1.3, r, color, scene, 0.7, frame);
        break;
    case Fruit::Pome:
        ballLocal(p, QPointF(r, 0), r * 1.02, r, color, scene, 0.45, frame);
        if (r < 14) dots(p, QPointF(r, 0), r * 0.8, r * 0.8, QColor(255, 230, 200, 120), 12, random, std::max(0.5, r * 0.05));
        calyxStar(p, QPointF(r * 1.9, 0), r * 0.3, QColor(70, 50, 30), 5, random.uniform(0, 1));
        break;
    case Fruit::Pear: {
        QPainterPath pear;
        pear.moveTo(0, 0);
        pear.cubicTo(r * 0.5, -r * 0.5, r * 0.6, -r * 0.9, r * 1.3, -r * 1.0);
        pear.cubicTo(r * 2.1, -r * 1.05, r * 2.3, -r * 0.2, r * 2.3, 0);
        pear.cubicTo(r * 2.3, r * 0.2, r * 2.1, r * 1.05, r * 1.3, r * 1.0);
        pear.cubicTo(r * 0.6, r * 0.9, r * 0.5, r * 0.5, 0, 0);
        ballLocal(p, QPointF(r * 1.4, 0), r * 1.1, r * 1.0, color, scene, 0.3, frame);
        p.save();
        p.setClipPath(pear, Qt::IntersectClip);
        ballLocal(p, QPointF(r * 1.3, 0), r * 1.5, r * 1.15, color, scene, 0.3, frame);
        dots(p, QPointF(r * 1.3, 0), r, r, QColor(150, 110, 60, 150), 26, random, std::max(0.5, r * 0.035));
        p.restore();
        break;
    }
    case Fruit::Apricot:
        ballLocal(p, QPointF(r, 0), r, r * 0.96, color, scene, 0.3, frame);
        {
            QRadialGradient blush(QPointF(r * 0.8, -r * 0.4), r * 0.8);
            blush.setColorAt(0, QColor(220, 60, 30, 140));
            blush.setColorAt(1, QColor(220, 60, 30, 0));
            p.setBrush(blush);
            p.drawEllipse(QPointF(r, 0), r, r * 0.96);
            p.setPen(QPen(alpha(darken(color, 0.35), 120), std::max(0.6, r * 0.05)));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(r * 0.2, -r * 0.9, r * 1.6, r * 1.8), 60 * 16, 170 * 16);
        }
        break;
    case Fruit::Persimmon:
        ballLocal(p, QPointF(r * 0.9, 0), r * 0.85, r * 1.05, color, scene, 0.4, frame);
        calyxStar(p, QPointF(r * 0.15, 0), r * 0.5, QColor(90, 100, 50), 4, Pi / 4);
        break;
    case Fruit::Pomegranate:
        ballLocal(p, QPointF(r, 0), r, r, color, scene, 0.35, frame);
        {
            QRadialGradient patch(QPointF(r * 1.2, r * 0.5), r * 0.7);
            patch.setColorAt(0, QColor(230, 190, 90, 110));
            patch.setColorAt(1, QColor(230, 190, 90, 0));
            p.setBrush(patch);
            p.drawEllipse(QPointF(r, 0), r, r);
            p.setBrush(darken(color, 0.15));
            QPainterPath crown;
            crown.moveTo(r * 1.85, -r * 0.25);
            for (int k = 0; k <= 5; ++k) {
                const double y = -r * 0.28 + r * 0.56 * k / 5;
                crown.lineTo(r * 2.25, y);
                if (k < 5) crown.lineTo(r * 2.05, y + r * 0.056);
            }
            crown.lineTo(r * 1.85, r * 0.25);
            crown.closeSubpath();
            p.drawPath(crown);
        }
        break;
    case Fruit::Citrus:
        ballLocal(p, QPointF(r, 0), r, r, color, scene, 0.2, frame);
        dots(p, QPointF(r, 0), r, r, alpha(darken(color, 0.2), 100), 30, random, std::max(0.5, r * 0.045));
        p.setBrush(QColor(255, 255, 240, 30));
        p.drawEllipse(QPointF(r, 0), r, r);
        break;
    case Fruit::Fig: {
        QPainterPath fig;
        fig.moveTo(0, 0);
        fig.cubicTo(r * 0.6, -r * 0.3, r * 0.7, -r * 1.0, r * 1.5, -r * 0.95);
        fig.cubicTo(r * 2.2, -r * 0.8, r * 2.2, r * 0.8, r * 1.5, r * 0.95);
        fig.cubicTo(r * 0.7, r * 1.0, r * 0.6, r * 0.3, 0, 0);
        p.save();
        p.setClipPath(fig, Qt::IntersectClip);
        ballLocal(p, QPointF(r * 1.35, 0), r * 1.3, r * 1.1, color, scene, 0.25, frame);
        p.setPen(QPen(alpha(lighten(color, 0.3), 60), 0.7));
        for (int k = -3; k <= 3; ++k) p.drawLine(QPointF(r * 0.3, 0), QPointF(r * 2.1, k * r * 0.3));
        p.restore();
        break;
    }
    case Fruit::Nut:
        if (scene.plant->name == "文冠果") {
            for (const double y : {-0.45, 0.45, 0.0}) ballLocal(p, QPointF(r * 1.05, y * r), r * 0.85, r * 0.62, color, scene, 0.2, frame);
        } else {
            ballLocal(p, QPointF(r, 0), r * 1.05, r, color, scene, 0.3, frame);
            dots(p, QPointF(r, 0), r, r, QColor(220, 230, 180, 120), 22, random, std::max(0.6, r * 0.05));
        }
        break;
    case Fruit::Gourd:
        ballLocal(p, QPointF(r, 0), r * 1.08, r, color, scene, 0.4, frame);
        p.setPen(QPen(alpha(lighten(color, 0.3), 70), std::max(1.0, r * 0.05)));
        p.setBrush(Qt::NoBrush);
        for (const double k : {0.4, 0.75}) p.drawArc(QRectF(0, -r * k, r * 2.1, r * 2 * k), 20 * 16, 140 * 16);
        break;
    case Fruit::Pod:
    case Fruit::BeadPod:
    case Fruit::TwistedPod: podShape(p, it, scene, random, frame); break;
    case Fruit::Spiny:
        spinyBall(p, QPointF(r, 0), r, color, scene, random, 26, r * (scene.plant->form == Form::Herb && scene.plant->name == "曼陀罗" ? 0.45 : 0.3),
                  frame, false);
        break;
    case Fruit::Burr: {
        p.save();
        p.translate(r * 1.3, 0);
        p.scale(1.35, 1);
        spinyBall(p, QPointF(0, 0), r * 0.8, color, scene, random, 30, r * 0.35, frame, true);
        p.restore();
        p.setPen(QPen(darken(color, 0.2), std::max(1.0, r * 0.12), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r * 2.3, -r * 0.2), QPointF(r * 2.75, -r * 0.35));
        p.drawLine(QPointF(r * 2.3, r * 0.2), QPointF(r * 2.75, r * 0.35));
        break;
    }
    case Fruit::StarBurr:
        for (int k = 0; k < 5; ++k) {
            const double a = 2 * Pi * k / 5;
            const QPointF c = QPointF(r, 0) + polar(a, r * 0.5);
            ballLocal(p, c, r * 0.48, r * 0.4, color, scene, 0.1, frame);
            p.setPen(QPen(darken(color, 0.3), std::max(0.8, r * 0.1), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c, c + polar(a + 0.5, r * 0.7));
            p.drawLine(c, c + polar(a - 0.5, r * 0.7));
        }
        break;
    case Fruit::Samara: {
        const int n = std::max(4, it.count);
        for (int i = 0; i < n; ++i) {
            const QPointF c = QPointF(r * 0.9, 0) + polar(random.uniform(0, 2 * Pi), r * random.uniform(0.2, 0.8));
            const double d = r * random.uniform(0.42, 0.55);
            QRadialGradient g(c, d);
            g.setColorAt(0, darken(color, 0.12));
            g.setColorAt(0.35, color);
            g.setColorAt(1, lighten(color, 0.18));
            p.setPen(QPen(alpha(darken(color, 0.25), 120), 0.6));
            p.setBrush(g);
            p.drawEllipse(c, d, d * 0.92);
            p.setPen(Qt::NoPen);
            p.setBrush(darken(color, 0.3));
            p.drawEllipse(c, d * 0.22, d * 0.22);
        }
        break;
    }
    case Fruit::WingChain: {
        const double len = r;
        p.setPen(QPen(stalkColor(scene), 1.0));
        p.drawLine(QPointF(0, 0), QPointF(len, 0));
        const int nuts = static_cast<int>(len / 11);
        for (int i = 0; i < nuts; ++i) {
            const double t = (i + 1.0) / (nuts + 0.5);
            wingedNut(p, QPointF(len * t, 0), std::clamp(len * 0.07, 4.0, 9.0), scaled(color, 0.9 + 0.1 * (i % 2)), 0.0);
        }
        break;
    }
    case Fruit::WingLong: {
        QPainterPath wing;
        wing.moveTo(0, 0);
        wing.cubicTo(r * 0.6, -r * 0.45, r * 2.2, -r * 0.5, r * 2.6, 0);
        wing.cubicTo(r * 2.2, r * 0.5, r * 0.6, r * 0.45, 0, 0);
        QLinearGradient g(0, -r * 0.5, 0, r * 0.5);
        g.setColorAt(0, lighten(color, 0.2));
        g.setColorAt(1, darken(color, 0.15));
        p.setPen(QPen(alpha(darken(color, 0.3), 120), 0.6));
        p.setBrush(g);
        p.drawPath(wing);
        p.setPen(Qt::NoPen);
        p.setBrush(darken(color, 0.3));
        p.drawEllipse(QPointF(r * 1.3, 0), r * 0.55, r * 0.14);
        break;
    }
    case Fruit::Lantern: {
        QPainterPath lantern;
        lantern.moveTo(0, 0);
        lantern.cubicTo(r * 0.3, -r * 1.2, r * 1.6, -r * 1.0, r * 2.3, 0);
        lantern.cubicTo(r * 1.6, r * 1.0, r * 0.3, r * 1.2, 0, 0);
        QLinearGradient g(0, -r, 0, r);
        g.setColorAt(0, lighten(color, 0.2));
        g.setColorAt(0.5, color);
        g.setColorAt(1, darken(color, 0.3));
        p.setPen(Qt::NoPen);
        p.fillPath(lantern, g);
        p.setPen(QPen(alpha(darken(color, 0.3), 150), 0.9));
        p.setBrush(Qt::NoBrush);
        for (const double k : {-0.55, 0.0, 0.55}) {
            QPainterPath rib;
            rib.moveTo(0, 0);
            rib.cubicTo(r * 0.3, k * r * 1.7, r * 1.6, k * r * 1.4, r * 2.3, 0);
            p.drawPath(rib);
        }
        p.setPen(QPen(alpha(darken(color, 0.2), 80), 0.5));
        for (int k = 0; k < 8; ++k) {
            const double x = r * (0.4 + 0.2 * k);
            p.drawLine(QPointF(x, -r * 0.7), QPointF(x + r * 0.15, -r * 0.2));
        }
        break;
    }
    case Fruit::Seedhead: {
        p.rotate(-degrees(it.angle));
        const int n = 90;
        for (int i = 0; i < n; ++i) {
            const double z = -1 + 2.0 * (i + 0.5) / n;
            const double a = i * 2.39996;
            const double rr = std::sqrt(1 - z * z);
            const QPointF tip(std::cos(a) * rr * r, std::sin(a) * rr * r);
            p.setPen(QPen(QColor(250, 250, 245, static_cast<int>(120 + 100 * (z + 1) / 2)), 0.6));
            p.drawLine(tip * 0.1, tip);
            p.setPen(Qt::NoPen);
            QRadialGradient tuft(tip, r * 0.12);
            tuft.setColorAt(0, QColor(255, 255, 255, 210));
            tuft.setColorAt(1, QColor(255, 255, 255, 0));
            p.setBrush(tuft);
            p.drawEllipse(tip, r * 0.12, r * 0.12);
        }
        p.setBrush(QColor(150, 120, 80));
        p.drawEllipse(QPointF(0, 0), r * 0.12, r * 0.12);
        break;
    }
    case Fruit::Aggregate:
        if (scene.plant->name == "构树") {
            ballLocal(p, QPointF(r, 0), r * 0.75, r * 0.75, darken(color, 0.1), scene, 0.1, frame);
            p.setPen(QPen(color, std::max(1.0, r * 0.12), Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 40; ++k) {
                const double a = random.uniform(0, 2 * Pi);
                const QPointF from = QPointF(r, 0) + polar(a, r * 0.5);
                p.drawLine(from, QPointF(r, 0) + polar(a + random.uniform(-0.2, 0.2), r * random.uniform(0.9, 1.1)));
            }
        } else {
            for (int k = 0; k < 26; ++k) {
                const double t = (k + 0.5) / 26;
                const QPointF c(r * (0.4 + 1.3 * t), std::sin(k * 2.39996) * r * 0.75 * std::sin(Pi * (0.2 + 0.8 * t)));
                ballLocal(p, c, r * 0.3, r * 0.3, scaled(color, random.uniform(0.85, 1.05)), scene, 0.5, frame);
            }
        }
        break;
    case Fruit::Aril: {
        // An opened capsule: valves spread back, bright seeds inside.
        const QColor seed = scene.plant->name == "南蛇藤" ? QColor(214, 40, 26) : QColor(240, 120, 30);
        for (int k = 0; k < 4; ++k) {
            const double a = -Pi + Pi / 4 + k * Pi / 2 + random.uniform(-0.2, 0.2);
            p.save();
            p.translate(r * 0.8, 0);
            p.rotate(degrees(a));
            const QPainterPath valve = petalPath(r * 0.9, r * 0.8, r * 0.3, PetalTip::Round, random);
            p.setPen(QPen(alpha(darken(color, 0.3), 140), 0.6));
            p.setBrush(color);
            p.drawPath(valve);
            p.restore();
        }
        for (int k = 0; k < 3; ++k) ballLocal(p, QPointF(r * 0.8, 0) + polar(k * 2.1, r * 0.28), r * 0.38, r * 0.38, seed, scene, 0.6, frame);
        break;
    }
    case Fruit::PoppyHead: {
        QPainterPath urn;
        urn.moveTo(0, -r * 0.3);
        urn.cubicTo(r * 0.6, -r * 1.1, r * 1.8, -r * 1.0, r * 2.0, -r * 0.6);
        urn.lineTo(r * 2.0, r * 0.6);
        urn.cubicTo(r * 1.8, r * 1.0, r * 0.6, r * 1.1, 0, r * 0.3);
        urn.closeSubpath();
        QLinearGradient g(0, -r, 0, r);
        g.setColorAt(0, lighten(color, 0.25));
        g.setColorAt(1, darken(color, 0.3));
        p.setPen(Qt::NoPen);
        p.fillPath(urn, g);
        p.setBrush(darken(color, 0.2));
        p.drawEllipse(QPointF(r * 2.05, 0), r * 0.2, r * 0.75);
        p.setPen(QPen(QColor(90, 70, 90), 0.8));
        for (int k = -3; k <= 3; ++k) p.drawLine(QPointF(r * 2.05, 0), QPointF(r * 2.1, k * r * 0.2));
        break;
    }
    case Fruit::Millstone:
        for (int k = 0; k < 14; ++k) {
            const double a = 2 * Pi * k / 14;
            p.save();
            p.translate(r, 0);
            p.rotate(degrees(a));
            const QPainterPath seg = petalPath(r, r * 0.42, r * 0.1, PetalTip::Pointed, random);
            p.setPen(QPen(alpha(darken(color, 0.45), 200), 0.7));
            p.setBrush(scaled(color, 0.9 + 0.15 * std::cos(a - 2.3)));
            p.drawPath(seg);
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(darken(color, 0.3));
        p.drawEllipse(QPointF(r, 0), r * 0.2, r * 0.2);
        break;
    case Fruit::Tallow:
        for (int k = 0; k < 3; ++k) ballLocal(p, QPointF(r, 0) + polar(k * 2.1 + 0.4, r * 0.55), r * 0.55, r * 0.55, color, scene, 0.25, frame);
        p.setPen(QPen(QColor(60, 40, 30), 1.0));
        p.drawLine(QPointF(0, 0), QPointF(r * 0.6, 0));
        break;
    case Fruit::Beads: {
        QPainterPath drop;
        drop.moveTo(0, 0);
        drop.cubicTo(r * 0.4, -r * 0.8, r * 1.8, -r * 0.9, r * 1.9, 0);
        drop.cubicTo(r * 1.8, r * 0.9, r * 0.4, r * 0.8, 0, 0);
        p.save();
        p.setClipPath(drop, Qt::IntersectClip);
        ballLocal(p, QPointF(r * 1.15, 0), r * 1.2, r * 0.9, color, scene, 0.8, frame);
        p.restore();
        break;
    }
    case Fruit::Cone:
        if (scene.plant->form == Form::Conifer) {
            ballLocal(p, QPointF(r, 0), r, r * 0.9, color, scene, 0.2, frame);
            p.setBrush(QColor(220, 230, 240, 60));
            p.drawEllipse(QPointF(r, 0), r, r * 0.9);
            p.setPen(QPen(darken(color, 0.2), std::max(0.8, r * 0.1), Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 5; ++k) {
                const QPointF at = QPointF(r, 0) + polar(k * 1.25 + 0.3, r * 0.6);
                p.drawLine(at, at + polar(k * 1.25 + 1.2, r * 0.35));
            }
        } else {
            for (int row = 0; row < 5; ++row) {
                for (const int side : {-1, 1}) {
                    const QPointF c(r * (0.5 + row * 0.32), side * r * 0.3 * std::sin(Pi * (row + 1) / 6.0));
                    ballLocal(p, c, r * 0.42, r * 0.36, scaled(color, row % 2 ? 0.95 : 1.05), scene, 0.1, frame);
                }
            }
        }
        break;
    case Fruit::Rhizome: {
        p.rotate(-degrees(it.angle));
        for (int k = 0; k < 5; ++k) {
            const QPointF c = QPointF(k * r * 0.8 - r * 1.6, std::sin(k * 1.7) * r * 0.25);
            ballLocal(p, c, r * 0.65, r * 0.48, scaled(color, random.uniform(0.9, 1.05)), scene, 0.15, 0);
            p.setPen(QPen(alpha(darken(color, 0.4), 120), 0.7));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(c.x() - r * 0.3, c.y() - r * 0.45, r * 0.6, r * 0.9), 60 * 16, 60 * 16);
            if (k % 2 == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(220, 120, 120));
                p.drawEllipse(c + QPointF(r * 0.2, -r * 0.45), r * 0.16, r * 0.1);
            }
        }
        break;
    }
    case Fruit::Raisin: {
        // Swollen, twisted, fleshy fruit stalks with small round fruits.
        p.setPen(QPen(color, std::max(2.0, r * 0.35), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPointF at(0, 0);
        for (int k = 0; k < 4; ++k) {
            const QPointF next = at + polar(random.uniform(-0.7, 0.7), r * 0.8);
            p.drawLine(at, next);
            const QPointF tip = next + polar(random.uniform(-1.4, 1.4), r * 0.5);
            p.setPen(QPen(lighten(color, 0.1), std::max(1.5, r * 0.25), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(next, tip);
            ballLocal(p, tip, r * 0.32, r * 0.32, QColor(110, 90, 60), scene, 0.3, frame);
            p.setPen(QPen(color, std::max(2.0, r * 0.35), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            at = next;
        }
        break;
    }
    case Fruit::Hip:
        ballLocal(p, QPointF(r * 1.1, 0), r * 1.1, r * 0.95, color, scene, 0.6, frame);
        p.setPen(QPen(QColor(90, 80, 40), std::max(0.8, r * 0.1), Qt::SolidLine, Qt::RoundCap));
        for (const double y : {-0.5, -0.2, 0.2, 0.5}) p.drawLine(QPointF(r * 2.1, 0), QPointF(r * 2.6, y * r));
        break;
    case Fruit::Loquat:
        ballLocal(p, QPointF(r * 1.15, 0), r * 1.15, r * 0.95, color, scene, 0.35, frame);
        p.setBrush(QColor(255, 240, 220, 35));
        p.drawEllipse(QPointF(r * 1.15, 0), r * 1.15, r * 0.95);
        calyxStar(p, QPointF(r * 2.2, 0), r * 0.22, QColor(70, 50, 30), 5, 0.3);
        break;
    case Fruit::Bunch: {
        // A hanging bunch of berries, widest near the top.
        const bool loose = scene.plant->name == "五味子";
        const bool raceme = scene.plant->name == "商陆";
        const int n = loose ? 14 : (raceme ? 30 : 28);
        const double br = loose ? r * 0.2 : (raceme ? r * 0.16 : r * 0.24);
        p.setPen(QPen(stalkColor(scene), 1.0));
        p.drawLine(QPointF(0, 0), QPointF(r * 2.2, 0));
        for (int i = 0; i < n; ++i) {
            const double t = (i + 0.5) / n;
            const double spread = loose ? r * 0.25 : (raceme ? r * 0.2 : r * 0.75 * (1.0 - t * 0.75));
            const QPointF c(r * 0.2 + t * r * 2.2 + random.uniform(-1, 1), random.uniform(-1, 1) * spread);
            if (loose) {
                p.setPen(QPen(stalkColor(scene), 0.6));
                p.drawLine(QPointF(c.x() - 2, 0), c);
            }
            ballLocal(p, c, br, raceme ? br * 0.8 : br, scaled(color, random.uniform(0.85, 1.08)), scene, 0.55, frame);
            if (luminance(color) < 0.2) {
                p.setBrush(QColor(160, 170, 210, 45));
                p.drawEllipse(c, br, br);
            }
        }
        break;
    }
    case Fruit::Needles: {
        for (int k = 0; k < 24; ++k) {
            const double a = -1.3 + 2.6 * k / 23 + random.uniform(-0.05, 0.05);
            p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap));
            const QPointF tip = polar(a, r * random.uniform(1.3, 1.6));
            p.drawLine(polar(a, r * 0.1), tip);
            p.setPen(QPen(color, 0.7));
            p.drawLine(tip, tip + polar(a + 0.4, r * 0.2));
            p.drawLine(tip, tip + polar(a - 0.4, r * 0.2));
        }
        break;
    }
    case Fruit::Silicle:
    case Fruit::None: break;
    }
    p.restore();
}

void paintInsect(QPainter& p, const Item& it, const Scene& scene)
{
    Random random(it.seed);
    const double len = it.size;
    const Bug bug = static_cast<Bug>(it.style);
    p.save();
    p.translate(it.pos);
    // A soft contact shadow.
    if (bug != Bug::Butterfly && bug != Bug::Bee && bug != Bug::Hoverfly) {
        QRadialGradient shadow(-scene.light.toward * len * 0.12, len * 0.55);
        shadow.setColorAt(0, QColor(0, 0, 0, 90));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(-scene.light.toward * len * 0.12, len * 0.55, len * 0.45);
    }
    p.rotate(degrees(it.angle));
    const QColor dark(25, 22, 20);
    switch (bug) {
    case Bug::Ladybird: {
        const double r = len / 2;
        p.setPen(QPen(dark, 0.8));
        for (const int side : {-1, 1}) {
            for (const double x : {-0.3, 0.05, 0.35}) p.drawLine(QPointF(x * r, side * r * 0.7), QPointF(x * r - r * 0.15, side * r * 1.05));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawEllipse(QPointF(r * 0.78, 0), r * 0.38, r * 0.45);
        p.setBrush(QColor(250, 250, 245));
        p.drawEllipse(QPointF(r * 0.85, -r * 0.22), r * 0.12, r * 0.1);
        p.drawEllipse(QPointF(r * 0.85, r * 0.22), r * 0.12, r * 0.1);
        Scene local;
        local.light.toward = polar(std::atan2(scene.light.toward.y(), scene.light.toward.x()) - it.angle, 1);
        paintBall(p, QPointF(-r * 0.08, 0), r * 0.82, r * 0.78, it.c1.isValid() ? it.c1 : QColor(210, 30, 20), local, 0.7);
        p.setPen(QPen(dark, std::max(0.6, r * 0.08)));
        p.drawLine(QPointF(r * 0.7, 0), QPointF(-r * 0.9, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        for (const QPointF& s : {QPointF(0.3, 0.35), QPointF(0.3, -0.35), QPointF(-0.25, 0.45), QPointF(-0.25, -0.45), QPointF(-0.55, 0.2), QPointF(-0.55, -0.2), QPointF(0.55, 0)}) {
            p.drawEllipse(QPointF(s.x() * r, s.y() * r), r * 0.14, r * 0.14);
        }
        break;
    }
    case Bug::Bee:
    case Bug::Hoverfly: {
        const bool bee = bug == Bug::Bee;
        const double r = len / 2;
        // Wings.
        p.setPen(QPen(QColor(120, 120, 130, 120), 0.5));
        p.setBrush(QColor(235, 240, 250, 150));
        for (const int side : {-1, 1}) {
            p.save();
            p.rotate(side * (bee ? 115 : 100));
            p.drawEllipse(QPointF(r * 0.55, 0), r * 0.6, r * 0.26);
            p.restore();
        }
        // Abdomen with stripes.
        QPainterPath abdomen;
        abdomen.addEllipse(QPointF(-r * 0.35, 0), r * 0.65, r * (bee ? 0.42 : 0.32));
        p.setPen(Qt::NoPen);
        p.fillPath(abdomen, bee ? QColor(232, 170, 40) : QColor(240, 190, 40));
        p.save();
        p.setClipPath(abdomen, Qt::IntersectClip);
        p.setBrush(dark);
        for (int k = 0; k < 3; ++k) p.drawRect(QRectF(-r * (0.85 - k * 0.35), -r, r * 0.15, 2 * r));
        p.restore();
        p.setBrush(bee ? QColor(90, 70, 40) : QColor(60, 50, 30));
        p.drawEllipse(QPointF(r * 0.35, 0), r * 0.3, r * 0.3);
        p.setBrush(dark);
        p.drawEllipse(QPointF(r * 0.72, 0), r * 0.22, r * 0.26);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(QPointF(-r * 0.3, -r * 0.18), r * 0.25, r * 0.1);
        break;
    }
    case Bug::Butterfly: {
        const double r = len / 2;
        const QColor wing = it.c1.isValid() ? it.c1 : QColor(245, 150, 40);
        for (const int side : {-1, 1}) {
            QPainterPath fore;
            fore.moveTo(0, 0);
            fore.cubicTo(r * 0.2, side * r * 0.6, r * 0.9, side * r * 1.2, r * 0.5, side * r * 1.5);
            fore.cubicTo(r * 0.1, side * r * 1.6, -r * 0.3, side * r * 0.9, 0, 0);
            QPainterPath hind;
            hind.moveTo(0, 0);
            hind.cubicTo(-r * 0.1, side * r * 0.6, -r * 0.9, side * r * 1.1, -r * 0.7, side * r * 0.5);
            hind.cubicTo(-r * 0.6, side * r * 0.2, -r * 0.3, side * r * 0.05, 0, 0);
            QRadialGradient g(QPointF(0, 0), r * 1.6);
            g.setColorAt(0, darken(wing, 0.2));
            g.setColorAt(0.5, wing);
            g.setColorAt(0.85, lighten(wing, 0.15));
            g.setColorAt(1, dark);
            p.setPen(QPen(dark, 0.8));
            p.setBrush(g);
            p.drawPath(hind);
            p.drawPath(fore);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 250, 245, 220));
            p.drawEllipse(QPointF(r * 0.45, side * r * 1.2), r * 0.12, r * 0.12);
            p.setBrush(dark);
            p.drawEllipse(QPointF(r * 0.3, side * r * 0.75), r * 0.1, r * 0.1);
        }
        p.setBrush(dark);
        p.drawEllipse(QPointF(0, 0), r * 0.6, r * 0.1);
        p.setPen(QPen(dark, 0.6));
        p.drawLine(QPointF(r * 0.5, 0), QPointF(r * 0.95, -r * 0.3));
        p.drawLine(QPointF(r * 0.5, 0), QPointF(r * 0.95, r * 0.3));
        break;
    }
    case Bug::Beetle: {
        const double r = len / 2;
        p.setPen(QPen(dark, 0.8));
        for (const int side : {-1, 1}) {
            for (const double x : {-0.35, 0.0, 0.35}) p.drawLine(QPointF(x * r, side * r * 0.4), QPointF(x * r - r * 0.2, side * r * 0.85));
        }
        p.drawLine(QPointF(r * 0.8, 0), QPointF(r * 1.15, -r * 0.35));
        p.drawLine(QPointF(r * 0.8, 0), QPointF(r * 1.15, r * 0.35));
        Scene local;
        local.light.toward = polar(std::atan2(scene.light.toward.y(), scene.light.toward.x()) - it.angle, 1);
        const QColor shell = it.c1.isValid() ? it.c1 : QColor(40, 140, 90);
        paintBall(p, QPointF(-r * 0.15, 0), r * 0.75, r * 0.5, shell, local, 0.8);
        paintBall(p, QPointF(r * 0.62, 0), r * 0.22, r * 0.28, darken(shell, 0.2), local, 0.5);
        p.setPen(QPen(darken(shell, 0.5), 0.7));
        p.drawLine(QPointF(r * 0.55, 0), QPointF(-r * 0.85, 0));
        break;
    }
    case Bug::Snail: {
        const double r = len / 2;
        QPainterPath foot;
        foot.moveTo(-r * 0.9, r * 0.3);
        foot.quadTo(0, r * 0.55, r * 0.9, r * 0.25);
        foot.quadTo(r * 1.05, 0, r * 0.8, -r * 0.05);
        foot.lineTo(-r * 0.9, r * 0.15);
        foot.closeSubpath();
        p.setPen(Qt::NoPen);
        p.fillPath(foot, QColor(170, 150, 120));
        p.setPen(QPen(QColor(150, 130, 100), 0.8));
        p.drawLine(QPointF(r * 0.8, 0), QPointF(r * 1.0, -r * 0.45));
        p.drawLine(QPointF(r * 0.7, 0), QPointF(r * 0.8, -r * 0.4));
        Scene local;
        local.light.toward = polar(std::atan2(scene.light.toward.y(), scene.light.toward.x()) - it.angle, 1);
        const QColor shell = it.c1.isValid() ? it.c1 : QColor(160, 110, 60);
        paintBall(p, QPointF(-r * 0.1, -r * 0.15), r * 0.62, r * 0.58, shell, local, 0.5);
        p.setPen(QPen(darken(shell, 0.45), std::max(0.7, r * 0.08)));
        p.setBrush(Qt::NoBrush);
        QPainterPath spiral;
        for (int k = 0; k <= 40; ++k) {
            const double a = k * 0.3;
            const QPointF pt = QPointF(-r * 0.1, -r * 0.15) + polar(a, r * 0.55 * (1.0 - k / 44.0));
            if (k == 0) spiral.moveTo(pt);
            else spiral.lineTo(pt);
        }
        p.drawPath(spiral);
        break;
    }
    case Bug::Caterpillar: {
        const double r = len / 2;
        const QColor body = it.c1.isValid() ? it.c1 : QColor(120, 170, 50);
        Scene local;
        local.light.toward = polar(std::atan2(scene.light.toward.y(), scene.light.toward.x()) - it.angle, 1);
        for (int k = 0; k < 7; ++k) {
            const double x = -r * 0.9 + k * r * 0.3;
            const double y = std::sin(k * 0.9) * r * 0.08;
            paintBall(p, QPointF(x, y), r * 0.2, r * 0.22, k == 6 ? darken(body, 0.2) : body, local, 0.3);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 30, 30, 200));
            p.drawEllipse(QPointF(x, y - r * 0.1), r * 0.04, r * 0.04);
        }
        break;
    }
    case Bug::Count: break;
    }
    p.restore();
    (void)random;
}

}  // namespace quillow::photos::plants
