// SPDX-License-Identifier: MIT
// The three pictures of a level: the plant scene, the scene with one change
// inside the visible target square, and the hint with the change ringed.
//
// The change is made on the scene (an item added, removed or recoloured),
// the scene is painted again and only the pixels inside the visible square
// are copied into the right picture, so everywhere else the two pictures are
// the same pixels. A change is kept only when it is clear (enough strongly
// changed pixels) and whole (nothing of it cut by the square's edge).

#include "level_pictures.h"

#include "picture_geometry.h"
#include "plant_table.h"
#include "scene.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace quillow::photos {

using namespace plants;

namespace {

struct Painted {
    Scene scene;
    QImage backdrop;
    Layers layers;
    Shadows shadows;
    QImage full;
};

Painted paintScene(Scene scene)
{
    Painted p;
    p.backdrop = paintBackdrop(scene);
    for (int k = 0; k < 3; ++k) p.layers[static_cast<std::size_t>(k)] = paintLayer(scene, k);
    p.shadows = castShadows(p.layers, scene);
    p.full = QImage(scene.width, scene.height, QImage::Format_RGB32);
    compose(p.full, p.backdrop, p.layers, p.shadows, scene, p.full.rect());
    p.scene = std::move(scene);
    return p;
}

struct Candidate {
    Scene scene;
    std::array<bool, 3> dirty{false, false, false};
};

struct Measured {
    QImage image;
    QRect box;        // every pixel that differs
    QRect strongBox;  // pixels that differ clearly
    int strong = 0;
    bool cut = false;  // the change reaches the square's edge
    const char* how = "";
};

Measured apply(const Painted& base, const Candidate& candidate, const QRect& square)
{
    // Only the square and a margin for the shadows need painting again.
    const QRect clip = square.adjusted(-28, -28, 28, 28).intersected(base.full.rect());
    Layers layers = base.layers;
    for (std::size_t k = 0; k < 3; ++k) {
        if (candidate.dirty[k]) layers[k] = repaintLayer(candidate.scene, static_cast<int>(k), base.layers[k], clip);
    }
    const Shadows shadows = castShadows(layers, candidate.scene);
    Measured m;
    m.image = base.full.copy();
    compose(m.image, base.backdrop, layers, shadows, candidate.scene, square);
    for (int y = square.top(); y <= square.bottom(); ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(base.full.constScanLine(y));
        auto* b = reinterpret_cast<std::uint32_t*>(m.image.scanLine(y));
        for (int x = square.left(); x <= square.right(); ++x) {
            if (a[x] == b[x]) continue;
            int d = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                d = std::max(d, std::abs(static_cast<int>((a[x] >> shift) & 0xff) -
                                         static_cast<int>((b[x] >> shift) & 0xff)));
            }
            // Painting inside a clip may round a level or two differently,
            // and the faint tail of a soft shadow hardly shows: such pixels
            // are no part of the change and keep the left value.
            if (d <= 6) {
                b[x] = a[x];
                continue;
            }
            m.box |= QRect(x, y, 1, 1);
            if (d > 10) {
                if (x <= square.left() + 1 || x >= square.right() - 1 || y <= square.top() + 1 ||
                    y >= square.bottom() - 1) {
                    m.cut = true;
                }
            }
            if (d > 40) {
                ++m.strong;
                m.strongBox |= QRect(x, y, 1, 1);
            }
        }
    }
    return m;
}

bool acceptable(const Measured& m)
{
    if (m.cut || m.strong < 90) return false;
    const int w = m.strongBox.width();
    const int h = m.strongBox.height();
    return std::min(w, h) >= 9 && std::max(w, h) >= 13 && std::max(m.box.width(), m.box.height()) <= 50;
}

bool inside(const QRectF& bounds, const QRect& square, double margin)
{
    return QRectF(square).adjusted(margin, margin, -margin, -margin).contains(bounds);
}

QColor contrasting(const QColor& c, Random& random)
{
    static constexpr std::uint32_t Palette[] = {0xd81e28, 0xf5cd28, 0xf8f8f4, 0x7846c8, 0xf5821e, 0xf06eaa, 0x466ee0};
    std::array<std::pair<double, QColor>, 7> ranked;
    for (std::size_t i = 0; i < 7; ++i) {
        const QColor p = rgb(Palette[i]);
        const double d = std::hypot(p.red() - c.red(), std::hypot(p.green() - c.green(), p.blue() - c.blue()));
        ranked[i] = {d, p};
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return ranked[static_cast<std::size_t>(random.between(0, 2))].second;
}

QColor recoloured(const Item& it, Random& random)
{
    switch (it.kind) {
    case Kind::Leaf: {
        const QColor autumn = random.chance(0.5) ? QColor(232, 190, 48) : QColor(205, 62, 32);
        return it.color.red() > it.color.green() ? QColor(90, 150, 50) : autumn;
    }
    case Kind::Fruit: {
        const bool greenish = it.color.green() > it.color.red() && it.color.green() > it.color.blue();
        if (greenish) return QColor(205, 40, 30);
        return luminance(it.color) < 0.25 ? QColor(200, 60, 40) : QColor(125, 170, 60);
    }
    case Kind::Insect: return random.chance(0.5) ? QColor(245, 200, 40) : QColor(60, 90, 210);
    default: return contrasting(it.color, random);
    }
}

bool changeable(const Item& it)
{
    return it.candidate && it.layer >= 1 && !it.hidden &&
           (it.kind == Kind::Flower || it.kind == Kind::Bud || it.kind == Kind::Fruit || it.kind == Kind::Insect ||
            it.kind == Kind::Leaf);
}

std::vector<std::size_t> itemsInside(const Scene& scene, const QRect& square)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const Item& it = scene.items[i];
        if (!changeable(it)) continue;
        const QRectF b = itemBounds(it);
        const double longest = std::max(b.width(), b.height());
        if (inside(b, square, 2.5) && longest >= 10 && longest <= 46) found.push_back(i);
    }
    return found;
}

// Points on the plant's stems inside the square, with the stem's direction.
std::vector<std::pair<QPointF, double>> stemPoints(const Scene& scene, const QRect& square, double margin)
{
    std::vector<std::pair<QPointF, double>> found;
    const QRectF area = QRectF(square).adjusted(margin, margin, -margin, -margin);
    for (const Item& it : scene.items) {
        if (it.kind == Kind::Leaf && it.layer >= 1 && area.contains(it.pos)) {
            // A leaf axil: a bud or fruit may grow beside the leaf stalk.
            found.emplace_back(it.pos, it.angle + (it.seed % 2 ? 0.6 : -0.6));
            continue;
        }
        if (it.kind != Kind::Stem || it.layer < 1 || it.pts.size() < 2) continue;
        for (std::size_t i = 0; i + 1 < it.pts.size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                const QPointF p = it.pts[i] + (it.pts[i + 1] - it.pts[i]) * (k / 4.0);
                if (area.contains(p)) {
                    const QPointF d = it.pts[i + 1] - it.pts[i];
                    found.emplace_back(p, std::atan2(d.y(), d.x()));
                }
            }
        }
    }
    return found;
}


bool faceView(Flower f)
{
    switch (f) {
    case Flower::Simple:
    case Flower::Star:
    case Flower::Fringed:
    case Flower::Poppy:
    case Flower::Mallow:
    case Flower::Violet:
    case Flower::Balloon:
    case Flower::Daisy:
    case Flower::Chrysanth:
    case Flower::Dandelion:
    case Flower::Double:
    case Flower::Rose: return true;
    default: return false;
    }
}

bool roundFruit(Fruit f)
{
    switch (f) {
    case Fruit::Berry:
    case Fruit::Drupe:
    case Fruit::Pome:
    case Fruit::Apricot:
    case Fruit::Persimmon:
    case Fruit::Pomegranate:
    case Fruit::Citrus:
    case Fruit::Fig:
    case Fruit::Nut:
    case Fruit::Gourd:
    case Fruit::Hip:
    case Fruit::Loquat:
    case Fruit::Lantern:
    case Fruit::Aggregate:
    case Fruit::Spiny:
    case Fruit::Burr:
    case Fruit::Aril:
    case Fruit::Tallow:
    case Fruit::Beads:
    case Fruit::Cone:
    case Fruit::Bunch: return true;
    default: return false;
    }
}

bool simpleLeaf(Leaf l)
{
    switch (l) {
    case Leaf::Ovate:
    case Leaf::Elliptic:
    case Leaf::Obovate:
    case Leaf::Lanceolate:
    case Leaf::Heart:
    case Leaf::Round:
    case Leaf::Fan: return true;
    default: return false;
    }
}

// Shrinks a new part until it fits inside the square; nothing when it cannot.
std::optional<Item> fitted(const Scene& scene, Kind kind, QPointF at, double angle, double size, double smallest,
                           const QRect& square, Random& random)
{
    for (double s = size; s >= smallest; s *= 0.88) {
        Random copy = random;
        Item it = makePart(scene, kind, at, angle, s, copy);
        if (inside(itemBounds(it), square, 3)) {
            random = copy;
            return it;
        }
    }
    return std::nullopt;
}

// A new part growing from a stem inside the square (with its stalk when it
// needs one), fitted to the square; nothing when no stem passes through.
std::vector<Item> grow(const Scene& scene, const QRect& square, Random& random)
{
    const Plant& plant = *scene.plant;
    std::vector<Kind> kinds;
    if (faceView(plant.flower)) kinds.push_back(Kind::Flower);
    if (plant.flower != Flower::None) kinds.push_back(Kind::Bud);
    if (roundFruit(plant.fruit)) {
        kinds.push_back(Kind::Fruit);
        kinds.push_back(Kind::Fruit);
    }
    if (simpleLeaf(plant.leaf)) kinds.push_back(Kind::Leaf);
    if (kinds.empty()) kinds.push_back(Kind::Bud);
    const auto points = stemPoints(scene, square, 6);
    if (points.empty()) return {};
    const double room = std::min(square.width(), square.height());
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto& [at, along] =
            points[static_cast<std::size_t>(random.between(0, static_cast<int>(points.size()) - 1))];
        const Kind kind = kinds[static_cast<std::size_t>(random.between(0, static_cast<int>(kinds.size()) - 1))];
        // Out from the stem, on the side with more room.
        const QPointF centre = QRectF(square).center();
        const QPointF normal = polar(along + Pi / 2, 1);
        const double side = (centre - at).x() * normal.x() + (centre - at).y() * normal.y() >= 0 ? 1 : -1;
        double angle = along + side * random.uniform(0.7, 1.2);
        double size = 0;
        double smallest = 0;
        switch (kind) {
        case Kind::Bud: size = std::min(34.0, room * 0.6); smallest = 13; break;
        case Kind::Flower: size = std::min(17.0, room * 0.28); smallest = 7; break;
        case Kind::Fruit:
            size = std::clamp(room * 0.16, 5.0, 11.0);
            smallest = 4;
            angle = towards(angle, Pi / 2, 0.5);
            break;
        default: size = std::min(38.0, room * 0.62); smallest = 14; break;
        }
        QPointF where = at;
        if (kind == Kind::Flower) where = at + polar(angle, size * 1.15);
        auto part = fitted(scene, kind, where, angle, size, smallest, square, random);
        if (!part) continue;
        std::vector<Item> parts;
        if (kind == Kind::Flower) {
            Item stalk;
            stalk.kind = Kind::Stem;
            stalk.layer = 2;
            stalk.pts = {at, (at + where) / 2 + QPointF(0, -2), where};
            stalk.width = 2;
            stalk.endWidth = 1.5;
            stalk.color = mix(rgb(plant.leafColor), QColor(130, 150, 70), 0.3);
            parts.push_back(stalk);
        }
        parts.push_back(*part);
        return parts;
    }
    return {};
}

enum class Way { Recolour, Remove, Add, Bite, Insect };

class Changer {
public:
    Changer(const Painted& base, const QRect& square, Random& random) : base_(base), square_(square), random_(random) {}

    std::optional<Measured> tryCandidate(const Candidate& c, const char* how)
    {
        ++tries_;
        Measured m = apply(base_, c, square_);
        m.how = how;
        if (acceptable(m)) return m;
        if (!m.cut && m.strong > bestStrong_ && std::max(m.box.width(), m.box.height()) <= 50) {
            bestStrong_ = m.strong;
            best_ = std::move(m);
        }
        return std::nullopt;
    }

    std::optional<Measured> recolour()
    {
        auto found = itemsInside(base_.scene, square_);
        shuffle(found);
        for (std::size_t n = 0; n < std::min<std::size_t>(found.size(), 3); ++n) {
            Candidate c{base_.scene, {}};
            Item& it = c.scene.items[found[n]];
            it.color = recoloured(it, random_);
            c.dirty[static_cast<std::size_t>(it.layer)] = true;
            if (auto m = tryCandidate(c, "recolour")) return m;
        }
        return std::nullopt;
    }

    std::optional<Measured> remove()
    {
        auto found = itemsInside(base_.scene, square_);
        shuffle(found);
        for (std::size_t n = 0; n < std::min<std::size_t>(found.size(), 3); ++n) {
            Candidate c{base_.scene, {}};
            Item& it = c.scene.items[found[n]];
            it.hidden = true;
            c.dirty[static_cast<std::size_t>(it.layer)] = true;
            if (auto m = tryCandidate(c, "remove")) return m;
        }
        return std::nullopt;
    }

    std::optional<Measured> add()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto parts = grow(base_.scene, square_, random_);
            if (parts.empty()) return std::nullopt;
            Candidate c{base_.scene, {}};
            for (const Item& part : parts) c.scene.items.push_back(part);
            c.dirty[2] = true;
            if (auto m = tryCandidate(c, "add")) return m;
        }
        return std::nullopt;
    }

    std::optional<Measured> insect(bool relaxed)
    {
        const double room = std::min(square_.width(), square_.height());
        for (int attempt = 0; attempt < (relaxed ? 6 : 3); ++attempt) {
            // When nothing fitted, smaller insects nearer the middle.
            const double shrink = relaxed ? 1.0 - 0.08 * attempt : 1.0;
            Item insect;
            insect.kind = Kind::Insect;
            insect.layer = 2;
            insect.seed = random_.next();
            insect.angle = random_.uniform(0, 2 * Pi);
            const double jitter = relaxed ? 1.5 : 4.0;
            const QPointF centre = QRectF(square_).center() +
                                   QPointF(random_.uniform(-jitter, jitter), random_.uniform(-jitter, jitter));
            // Crawlers on the plant, fliers in the air.
            const int x = std::clamp(static_cast<int>(centre.x()), 0, base_.scene.width - 1);
            const int y = std::clamp(static_cast<int>(centre.y()), 0, base_.scene.height - 1);
            const bool onPlant = (base_.layers[1].pixel(x, y) >> 24) > 200 || (base_.layers[2].pixel(x, y) >> 24) > 200;
            static constexpr Bug Crawlers[] = {Bug::Ladybird, Bug::Beetle, Bug::Snail, Bug::Caterpillar, Bug::Ladybird};
            static constexpr Bug Fliers[] = {Bug::Bee, Bug::Butterfly, Bug::Hoverfly, Bug::Butterfly};
            Bug kind = onPlant ? Crawlers[random_.between(0, 4)] : Fliers[random_.between(0, 3)];
            if (relaxed) kind = attempt % 2 ? Bug::Ladybird : Bug::Butterfly;  // the most visible ones
            insect.bug = kind;
            double size = kind == Bug::Butterfly
                              ? (room - 16) / 1.75
                              : (kind == Bug::Caterpillar || kind == Bug::Snail ? room * 0.42 : room * 0.32);
            size = std::clamp(size, 14.0, kind == Bug::Butterfly ? 26.0 : 24.0);
            insect.size = size * shrink;
            insect.pos = centre;
            if (kind == Bug::Butterfly) {
                static constexpr std::uint32_t Wings[] = {0xf5961e, 0xf8f6ee, 0x5a82e0, 0xf2d23a};
                insect.color = rgb(Wings[relaxed ? 3 : random_.between(0, 3)]);
            } else if (kind == Bug::Ladybird) {
                insect.color = random_.chance(0.7) ? QColor(214, 32, 24) : QColor(240, 150, 20);
            } else if (kind == Bug::Beetle) {
                insect.color = random_.chance(0.5) ? QColor(40, 150, 90) : QColor(60, 90, 200);
            }
            Candidate c{base_.scene, {}};
            c.scene.items.push_back(insect);
            c.dirty[2] = true;
            if (auto m = tryCandidate(c, "insect")) return m;
        }
        return std::nullopt;
    }

    std::optional<Measured> bite()
    {
        // A bite out of a leaf: a spot where a leaf fills a disc.
        const double room = std::min(square_.width(), square_.height());
        const double size = std::clamp(room * 0.38, 13.0, 24.0);
        const int r = static_cast<int>(size / 2 + 4);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const QPoint centre(random_.between(square_.left() + r + 3, square_.right() - r - 3),
                                random_.between(square_.top() + r + 3, square_.bottom() - r - 3));
            for (int layer = 2; layer >= 1; --layer) {
                const QImage& image = base_.layers[static_cast<std::size_t>(layer)];
                // The last leaf of this layer that covers the spot.
                std::optional<std::size_t> leaf;
                for (std::size_t i = base_.scene.items.size(); i-- > 0;) {
                    const Item& it = base_.scene.items[i];
                    if (it.layer != layer) continue;
                    if (it.kind == Kind::Stem || it.kind == Kind::Tendril || it.kind == Kind::Support ||
                        it.kind == Kind::Thorn) {
                        continue;
                    }
                    if (it.kind != Kind::Leaf && it.kind != Kind::Blade) {
                        if (itemBounds(it).intersects(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r))) break;
                        continue;
                    }
                    if (itemBounds(it).contains(QPointF(centre))) {
                        leaf = i;
                        break;
                    }
                }
                if (!leaf) continue;
                const QColor expected = scaled(base_.scene.items[*leaf].color, base_.scene.items[*leaf].light);
                int good = 0;
                int total = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        if (dx * dx + dy * dy > r * r) continue;
                        ++total;
                        const QRgb px = image.pixel(centre.x() + dx, centre.y() + dy);
                        if (qAlpha(px) < 250) continue;
                        const int d = std::abs(qRed(px) - expected.red()) + std::abs(qGreen(px) - expected.green()) +
                                      std::abs(qBlue(px) - expected.blue());
                        if (d < 140) ++good;
                    }
                }
                if (good < total * 9 / 10) continue;
                Candidate c{base_.scene, {}};
                Item hole;
                hole.kind = Kind::Hole;
                hole.layer = layer;
                hole.pos = QPointF(centre);
                hole.size = size;
                hole.angle = random_.uniform(0, 2 * Pi);
                hole.seed = random_.next();
                c.scene.items.insert(c.scene.items.begin() + static_cast<std::ptrdiff_t>(*leaf) + 1, hole);
                c.dirty[static_cast<std::size_t>(layer)] = true;
                if (auto m = tryCandidate(c, "bite")) return m;
                break;
            }
        }
        return std::nullopt;
    }

    std::optional<Measured> best() { return best_; }
    int tries() const { return tries_; }

private:
    template <typename T>
    void shuffle(std::vector<T>& v)
    {
        for (std::size_t i = v.size(); i > 1; --i) {
            std::swap(v[i - 1], v[static_cast<std::size_t>(random_.between(0, static_cast<int>(i) - 1))]);
        }
    }

    const Painted& base_;
    QRect square_;
    Random& random_;
    std::optional<Measured> best_;
    int bestStrong_ = 0;
    int tries_ = 0;
};

Measured chooseChange(const Painted& base, const QRect& square, Random& random)
{
    Changer changer(base, square, random);
    // The ways in a random order, an insect usually last: it fits anywhere.
    std::array<Way, 4> ways{Way::Recolour, Way::Remove, Way::Add, Way::Bite};
    for (std::size_t i = ways.size(); i > 1; --i) {
        std::swap(ways[i - 1], ways[static_cast<std::size_t>(random.between(0, static_cast<int>(i) - 1))]);
    }
    std::vector<Way> order(ways.begin(), ways.end());
    order.insert(order.begin() + (random.chance(0.2) ? 0 : static_cast<std::ptrdiff_t>(order.size())), Way::Insect);
    for (const Way way : order) {
        std::optional<Measured> m;
        switch (way) {
        case Way::Recolour: m = changer.recolour(); break;
        case Way::Remove: m = changer.remove(); break;
        case Way::Add: m = changer.add(); break;
        case Way::Bite: m = changer.bite(); break;
        case Way::Insect: m = changer.insect(false); break;
        }
        if (m) return *m;
    }
    if (auto m = changer.insect(true)) return *m;
    if (auto m = changer.best()) return *m;
    // Nothing met the bar: a ladybird in the middle of the square.
    Item insect;
    insect.kind = Kind::Insect;
    insect.layer = 2;
    insect.bug = Bug::Ladybird;
    insect.size = std::clamp(std::min(square.width(), square.height()) * 0.4, 10.0, 20.0);
    insect.pos = QRectF(square).center();
    insect.color = QColor(214, 32, 24);
    Candidate c{base.scene, {false, false, true}};
    c.scene.items.push_back(insect);
    return apply(base, c, square);
}

// Level 1: an extra magnolia bud at the end of a twig, centred near (375, 350).
Measured budChange(Painted& base, const QRect& square, Random& random)
{
    Candidate c{base.scene, {false, false, true}};
    const QPointF foot(377, 371);
    Item bud = makePart(base.scene, Kind::Bud, foot, -Pi / 2 - 0.08, 34, random);
    bud.color = QColor(150, 40, 140);
    bud.flower = Flower::Cup;
    c.scene.items.push_back(bud);
    return apply(base, c, square);
}

// A side shoot from the nearest stem into the square, with a leaf or two,
// when the plant does not reach it by itself.
void reachInto(Scene& scene, const QRect& square, Random& random)
{
    const QPointF target = QRectF(square).center() + QPointF(random.uniform(-6, 6), random.uniform(-6, 6));
    QPointF from;
    double best = 1e9;
    double width = 3;
    StemSurface surface = StemSurface::Plain;
    QColor color;
    for (const Item& it : scene.items) {
        if (it.kind != Kind::Stem || it.layer != 1) continue;
        for (std::size_t i = 0; i < it.pts.size(); ++i) {
            const double d = length(it.pts[i] - target);
            if (d < best) {
                best = d;
                from = it.pts[i];
                const double t = static_cast<double>(i) / std::max<std::size_t>(1, it.pts.size() - 1);
                width = it.width + (it.endWidth - it.width) * t;
                surface = it.surface;
                color = it.color;
            }
        }
    }
    if (best > 230 || best < 1) return;
    Item shoot;
    shoot.kind = Kind::Stem;
    shoot.layer = 1;
    shoot.surface = surface == StemSurface::Bark ? StemSurface::Bark : StemSurface::Plain;
    shoot.color = color;
    shoot.width = std::clamp(width * 0.6, 2.0, 5.0);
    shoot.endWidth = std::max(1.4, shoot.width * 0.5);
    const QPointF d = target - from;
    const QPointF n(-d.y(), d.x());
    const double bend = random.uniform(-0.25, 0.25);
    shoot.pts = cubic(from, from + d * 0.35 + n * bend, target - d * 0.25 + n * bend * 0.5, target + unit(d) * 6, 14);
    shoot.seed = random.next();
    std::vector<Item> added{shoot};
    // A leaf or two along the way, outside the square.
    if (best > 60) {
        for (const double t : {0.35, 0.6}) {
            const QPointF at = from + d * t;
            if (QRectF(square).adjusted(-30, -30, 30, 30).contains(at)) continue;
            const double along = std::atan2(d.y(), d.x());
            Item leaf =
                makePart(scene, Kind::Leaf, at, along + (t < 0.5 ? 0.9 : -0.9), 48 * scene.plant->leafSize, random);
            leaf.layer = 1;
            added.push_back(leaf);
        }
    }
    auto at = std::find_if(scene.items.begin(), scene.items.end(), [](const Item& it) { return it.layer == 2; });
    scene.items.insert(at, added.begin(), added.end());
}

// Level 1's twig that will carry the extra bud; part of both pictures.
void addTwigForBud(Scene& scene)
{
    const QPointF foot(377, 371);
    QPointF nearest(1e9, 1e9);
    for (const Item& it : scene.items) {
        if (it.kind != Kind::Stem || it.layer != 1) continue;
        for (const QPointF& p : it.pts) {
            if (length(p - foot) < length(nearest - foot) && length(p - foot) > 40) nearest = p;
        }
    }
    if (nearest.x() > 1e8) nearest = QPointF(459, 420);
    Item twig;
    twig.kind = Kind::Stem;
    twig.layer = 1;
    twig.surface = StemSurface::Bark;
    twig.color = QColor(110, 96, 86);
    twig.width = 5;
    twig.endWidth = 2.5;
    twig.pts = cubic(nearest, nearest + (foot - nearest) * 0.4 + QPointF(0, 12), foot + QPointF(0, 14), foot, 12);
    twig.seed = 0x51;
    // Behind the flowers, over the leaves of its layer.
    auto at = std::find_if(scene.items.begin(), scene.items.end(), [](const Item& it) { return it.layer == 2; });
    scene.items.insert(at, twig);
}

void ring(QImage& hint, const QRect& change)
{
    QPainter p(&hint);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(change).center();
    const double rx = change.width() / 2.0 * 1.35 + 8;
    const double ry = change.height() / 2.0 * 1.35 + 8;
    const double r = std::max(rx, ry);
    const double ex = std::max(rx, r * 0.85);
    const double ey = std::max(ry, r * 0.85);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 0, 0, 110), 6.5));
    p.drawEllipse(c, ex, ey);
    p.setPen(QPen(QColor(232, 22, 22), 4));
    p.drawEllipse(c, ex, ey);
}

void redBorder(QImage& image)
{
    QPainter p(&image);
    const QColor red(220, 0, 0);
    const int w = image.width();
    const int h = image.height();
    p.fillRect(QRect(0, 0, w, 15), red);
    p.fillRect(QRect(0, h - 15, w, 15), red);
    p.fillRect(QRect(0, 0, 15, h), red);
    p.fillRect(QRect(w - 15, 0, 15, h), red);
}

}  // namespace

LevelPictures paintLevel(const Level& level)
{
    const Plant& plant = plantFor(level.Name);
    Random random(level.Name);
    const QRect visible = visibleSquare(level.RightSquare);
    const bool moved = !(level.LeftSquare == level.RightSquare);
    // A moved level: the right picture is the left one mirrored and moved so
    // that the left square's centre lands on the right square's. The scene
    // is painted taller to continue into what the move uncovers.
    const double leftCentreY = (level.LeftSquare.Top + TargetSquare::Side / 2.0) / TwipsPerPixel;
    const double rightCentreY = (level.RightSquare.Top + TargetSquare::Side / 2.0) / TwipsPerPixel;
    const int shift = moved ? std::max(0, static_cast<int>(std::lround(leftCentreY - rightCentreY))) : 0;
    const int height = PictureSize + shift;

    Scene scene = buildScene(plant, random, PictureSize, height);
    // The square in scene coordinates.
    const QRect square =
        moved ? QRect(PictureSize - 1 - visible.right(), visible.top() + shift, visible.width(), visible.height())
              : visible;
    if (level.Number == 1) {
        addTwigForBud(scene);
    } else if (random.chance(0.9)) {
        if (stemPoints(scene, square, 8).empty()) reachInto(scene, square, random);
        // Something small growing inside the square, for the change to work with.
        for (Item& part : grow(scene, square, random)) scene.items.push_back(std::move(part));
    }
    Painted base = paintScene(std::move(scene));
    Measured change = level.Number == 1 ? budChange(base, square, random) : chooseChange(base, square, random);

    LevelPictures pictures;
    pictures.left = base.full.copy(0, 0, PictureSize, PictureSize);
    QRect box = change.box.isValid() ? change.box : change.strongBox;
    if (moved) {
        pictures.right = change.image.mirrored(true, false).copy(0, shift, PictureSize, PictureSize);
        box = QRect(PictureSize - 1 - box.right(), box.top() - shift, box.width(), box.height());
    } else {
        pictures.right = change.image.copy(0, 0, PictureSize, PictureSize);
    }
    pictures.change = box;
    if (level.Number == 1) {
        redBorder(pictures.left);
        redBorder(pictures.right);
        pictures.colourDetail = ColourDetail::Full;
    }
    // QUILLOW_PLANTS_DEBUG=1 names the kind of change of every level painted (a tuning aid).
    if (qEnvironmentVariableIsSet("QUILLOW_PLANTS_DEBUG")) {
        qWarning("level %d: %s, %d clearly changed pixels, box %dx%d", level.Number, change.how, change.strong,
                 box.width(),
                 box.height());
    }
    pictures.hint = pictures.right.copy();
    ring(pictures.hint, box);
    return pictures;
}



}  // namespace quillow::photos
