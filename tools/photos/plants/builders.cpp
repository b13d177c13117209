// SPDX-License-Identifier: MIT
// Composition: from a plant's row and the level's Random, the items of its
// picture. One builder per growth form; all share the helpers that place
// leaves, flowers, buds and fruits.

#include "scene.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quillow::photos::plants {

namespace {

double defaultFruitSize(Fruit fruit)
{
    switch (fruit) {
    case Fruit::Berry: return 5;
    case Fruit::Bunch: return 22;
    case Fruit::Drupe: return 7;
    case Fruit::Pome: return 9;
    case Fruit::Pear: return 15;
    case Fruit::Apricot: return 14;
    case Fruit::Persimmon: return 22;
    case Fruit::Pomegranate: return 24;
    case Fruit::Citrus: return 15;
    case Fruit::Fig: return 16;
    case Fruit::Nut: return 16;
    case Fruit::Gourd: return 30;
    case Fruit::Pod: return 70;
    case Fruit::BeadPod: return 50;
    case Fruit::TwistedPod: return 150;
    case Fruit::Spiny: return 10;
    case Fruit::Burr: return 7;
    case Fruit::StarBurr: return 7;
    case Fruit::Samara: return 16;
    case Fruit::WingChain: return 150;
    case Fruit::WingLong: return 12;
    case Fruit::Lantern: return 16;
    case Fruit::Seedhead: return 26;
    case Fruit::Aggregate: return 9;
    case Fruit::Aril: return 7;
    case Fruit::PoppyHead: return 12;
    case Fruit::Millstone: return 12;
    case Fruit::Tallow: return 6;
    case Fruit::Beads: return 6;
    case Fruit::Cone: return 9;
    case Fruit::Rhizome: return 16;
    case Fruit::Silicle: return 5;
    case Fruit::Needles: return 14;
    case Fruit::Raisin: return 12;
    case Fruit::Hip: return 10;
    case Fruit::Loquat: return 11;
    case Fruit::None: return 0;
    }
    return 8;
}

// Turns angle a towards target by fraction f, the short way round.
double towards(double a, double target, double f)
{
    double d = target - a;
    while (d > Pi) d -= 2 * Pi;
    while (d < -Pi) d += 2 * Pi;
    return a + d * f;
}

constexpr double Up = -Pi / 2;
constexpr double Down = Pi / 2;

struct Polyline {
    std::vector<QPointF> pts;
    std::vector<double> at;  // cumulative length

    explicit Polyline(std::vector<QPointF> points) : pts(std::move(points))
    {
        at.push_back(0);
        for (std::size_t i = 1; i < pts.size(); ++i) at.push_back(at.back() + length(pts[i] - pts[i - 1]));
    }
    double total() const { return at.back(); }
    QPointF point(double t) const
    {
        const double d = std::clamp(t, 0.0, 1.0) * total();
        std::size_t i = 1;
        while (i + 1 < at.size() && at[i] < d) ++i;
        const double seg = std::max(1e-9, at[i] - at[i - 1]);
        return pts[i - 1] + (pts[i] - pts[i - 1]) * ((d - at[i - 1]) / seg);
    }
    double angle(double t) const
    {
        const QPointF a = point(std::max(0.0, t - 0.02));
        const QPointF b = point(std::min(1.0, t + 0.02));
        return std::atan2(b.y() - a.y(), b.x() - a.x());
    }
};

struct Builder {
    Scene& scene;
    const Plant& plant;
    Random& random;
    double W;
    double H;
    double zoom = 1.0;
    bool mirror = false;

    Builder(Scene& s, Random& r) : scene(s), plant(*s.plant), random(r), W(s.width), H(s.height) {}

    double leafLength() const { return 68.0 * plant.leafSize * zoom; }

    double flowerSize() const { return plant.flowerSize * zoom; }
    double fruitSize() const { return defaultFruitSize(plant.fruit) * zoom * plant.fruitLook.scale; }

    // Mirrors x when the composition is flipped.
    QPointF P(double x, double y) const { return {mirror ? W - x : x, y}; }
    double A(double angle) const { return mirror ? Pi - angle : angle; }

    QColor leafColor()
    {
        QColor base = rgb(plant.leafColor);
        if (plant.traits & Autumn) {
            static constexpr std::uint32_t Palette[] = {0xe8c030, 0xe89a20, 0xd85a20, 0xc03020, 0xa8b040};
            const QColor other = rgb(Palette[random.between(0, 4)]);
            base = mix(base, other, random.uniform(0.2, 0.8));
        }
        return vary(base, random, 0.09);
    }

    Item& add(Item item)
    {
        item.seed = random.next();
        scene.items.push_back(std::move(item));
        return scene.items.back();
    }

    void stem(const std::vector<QPointF>& pts, double w0, double w1, int layer, bool woody, double light = 1.0)
    {
        Item it;
        it.kind = Kind::Stem;
        it.pts = pts;
        it.width = w0;
        it.width2 = w1;
        it.layer = layer;
        it.light = light;
        const bool red = (plant.traits & RedStem) != 0;
        if (woody) {
            it.c1 = vary(plant.traits & Silvery ? QColor(120, 110, 100) : QColor(105, 80, 58), random, 0.08);
            if (plant.stemLook.barkColor) it.c1 = rgb(*plant.stemLook.barkColor);
            it.style = 1;
        } else {
            it.c1 = mix(rgb(plant.leafColor), red ? QColor(170, 60, 60) : QColor(130, 150, 70), red ? 0.6 : 0.3);
            if (plant.stemLook.speckled) it.style = 2;
        }
        add(it);
    }

    Item makeLeaf(QPointF at, double angle, double len, int layer)
    {
        Item it;
        it.kind = Kind::Leaf;
        it.style = static_cast<int>(plant.leaf);
        it.pos = at;
        it.angle = angle;
        it.layer = layer;
        it.c1 = leafColor();
        const LeafDetail& d = scene.detail;
        double ratio = 0.45;
        double petiole = 0.12;
        switch (plant.leaf) {
        case Leaf::Ovate: ratio = 0.55; break;
        case Leaf::Elliptic: ratio = 0.45; break;
        case Leaf::Obovate: ratio = 0.5; break;
        case Leaf::Lanceolate: ratio = 0.24; petiole = 0.05; break;
        case Leaf::Linear: ratio = 0.1; petiole = 0; break;
        case Leaf::Heart: ratio = 0.85; petiole = 0.45; break;
        case Leaf::Round: ratio = 0.92; petiole = 0.25; break;
        case Leaf::Palmate: ratio = 1.0; petiole = 0.5; break;
        case Leaf::Dissected: ratio = 0.45; petiole = 0.1; break;
        case Leaf::Pinnate: petiole = 0.12; len *= 1.9; break;
        case Leaf::Bipinnate: petiole = 0.1; len *= 2.0; break;
        case Leaf::Trifoliate: petiole = 0.35; len *= 1.3; break;
        case Leaf::Digitate: petiole = 0.4; len *= 1.3; break;
        case Leaf::Fan: petiole = 0.45; break;
        case Leaf::Scale: petiole = 0; len *= 2.0; break;
        case Leaf::Thread: petiole = 0; break;
        case Leaf::Strap: ratio = 0.12; petiole = 0; break;
        }
        if (plant.leafLook.petiole) petiole = *plant.leafLook.petiole;
        it.size = len;
        it.width = len * ratio * random.uniform(0.9, 1.1);
        it.width2 = len * petiole * random.uniform(0.8, 1.2);
        it.count = std::max(1, d.count + (plant.leaf == Leaf::Pinnate ? random.between(-1, 1) : 0));
        if (plant.leaf == Leaf::Scale) it.count = plant.form == Form::Weeping ? 1 : 0;
        it.candidate = true;
        return it;
    }

    void leaf(QPointF at, double angle, double len, int layer, double light = 1.0)
    {
        Item it = makeLeaf(at, angle, len, layer);
        it.light = light;
        add(it);
    }

    Item makeFlower(QPointF at, double up, double size, int layer)
    {
        Item it;
        it.kind = Kind::Flower;
        it.style = static_cast<int>(plant.flower);
        it.pos = at;
        it.angle = up;
        it.size = size;
        it.layer = layer;
        it.c1 = vary(rgb(plant.flowerColor), random, 0.04);
        it.c2 = rgb(plant.flowerEye);
        it.tilt = random.uniform(0.65, 1.0);
        it.count = scene.detail.petals;
        switch (plant.flower) {
        case Flower::Spike: it.count = static_cast<int>(plant.flowerLook.spike); break;
        case Flower::Spurred: it.count = draw(plant.flowerLook.florets); break;
        case Flower::Rose: it.open = random.chance(0.5); break;
        case Flower::Cup: it.open = random.chance(0.65); break;
        case Flower::Tubular:
            if (random.chance(0.45)) it.c1 = rgb(plant.flowerEye);
            break;
        default: break;
        }
        it.candidate = true;
        return it;
    }

    void flower(QPointF at, double up, double size, int layer)
    {
        if (plant.flower == Flower::None) return;
        add(makeFlower(at, up, size, layer));
    }

    Item makeBud(QPointF at, double angle, double size, int layer)
    {
        Item it;
        it.kind = Kind::Bud;
        it.pos = at;
        it.angle = angle;
        it.size = size;
        it.layer = layer;
        it.style = static_cast<int>(plant.flower);
        QColor c = plant.flower == Flower::None ? QColor(120, 150, 60) : rgb(plant.flowerColor);
        if (plant.flower == Flower::Cup) c = rgb(plant.flowerColor);
        else if (luminance(c) > 0.85) c = mix(c, QColor(200, 220, 160), 0.35);
        else c = darken(c, 0.08);
        it.c1 = c;
        it.candidate = true;
        return it;
    }

    void bud(QPointF at, double angle, double size, int layer) { add(makeBud(at, angle, size, layer)); }

    Item makeFruit(QPointF at, double hang, double size, int layer)
    {
        Item it;
        it.kind = Kind::Fruit;
        it.style = static_cast<int>(plant.fruit);
        it.pos = at;
        it.angle = hang;
        it.size = size;
        it.layer = layer;
        it.c1 = vary(rgb(plant.fruitColor), random, 0.06);
        it.width2 = size * random.uniform(0.6, 1.4);
        const FruitLook& look = plant.fruitLook;
        switch (plant.fruit) {
        case Fruit::Drupe:
            if (look.unripeChance > 0 && random.chance(look.unripeChance)) {
                it.c1 = mix(it.c1, QColor(190, 200, 90), random.uniform(0.4, 0.8));
            }
            break;
        case Fruit::Persimmon:
        case Fruit::Pomegranate:
        case Fruit::Gourd: it.width2 = size * 0.3; break;
        case Fruit::Samara: it.count = 7; it.width2 = 2; break;
        case Fruit::WingChain:
        case Fruit::Pod:
        case Fruit::BeadPod:
        case Fruit::TwistedPod: it.width2 = 6; break;
        case Fruit::Seedhead:
        case Fruit::Rhizome: it.width2 = 0; break;
        default: break;
        }
        if (look.stalkBySize) it.width2 = size * *look.stalkBySize;
        if (look.stalkPixels) it.width2 = *look.stalkPixels;
        it.candidate = true;
        return it;
    }

    void fruit(QPointF at, double hang, double size, int layer)
    {
        if (plant.fruit == Fruit::None) return;
        add(makeFruit(at, hang, size, layer));
    }

    // How many fruits of its kind hang together.
    int usualClusterSize(double size)
    {
        switch (plant.fruit) {
        case Fruit::Berry: return random.between(3, 7);
        case Fruit::Drupe: return random.between(1, 3);
        case Fruit::Pome: return size < 12 ? random.between(3, 6) : random.between(1, 2);
        case Fruit::Loquat: return random.between(3, 6);
        case Fruit::Pod: return random.between(1, 3);
        case Fruit::Aril:
        case Fruit::Aggregate:
        case Fruit::Tallow:
        case Fruit::Hip: return random.between(1, 3);
        case Fruit::WingLong:
        case Fruit::BeadPod: return random.between(2, 4);
        default: return 1;
        }
    }

    // A count fixed in the row, or drawn from its range.
    int draw(Count count) { return count.low == count.high ? count.low : random.between(count.low, count.high); }

    // A cluster of fruits hanging from one point.
    void fruitCluster(QPointF at, double hang, int layer)
    {
        if (plant.fruit == Fruit::None) return;
        const double size = fruitSize() * random.uniform(0.85, 1.15);
        const int count = plant.fruitLook.perCluster ? draw(*plant.fruitLook.perCluster) : usualClusterSize(size);
        for (int i = 0; i < count; ++i) {
            const double spread = count == 1 ? 0 : (i - (count - 1) / 2.0) / std::max(1.0, (count - 1) / 2.0);
            const double a = hang + spread * 0.55 + random.uniform(-0.12, 0.12);
            Item it = makeFruit(at, a, size * random.uniform(0.88, 1.08), layer);
            it.width2 *= random.uniform(0.8, 1.3);
            if (count > 3) it.width2 = std::max(it.width2, size * 1.6);
            add(it);
        }
    }

    // Leaves along a stem from t0 to t1, alternate or opposite, pointing
    // outwards and drooping a little; sizes fall off towards the tip.
    void leavesAlong(const Polyline& line, double t0, double t1, double spacing, double len, int layer, double droop,
                     double shrink = 0.35, double light = 1.0)
    {
        const bool opposite = (plant.traits & (Opposite | Whorled)) != 0;
        const bool whorled = (plant.traits & Whorled) != 0;
        const double total = line.total() * (t1 - t0);
        const int nodes = std::max(1, static_cast<int>(total / spacing));
        int side = random.chance(0.5) ? 1 : -1;
        for (int i = 0; i < nodes; ++i) {
            const double t = t0 + (t1 - t0) * (i + random.uniform(0.2, 0.8)) / nodes;
            const QPointF at = line.point(t);
            const double along = line.angle(t);
            const double size = len * (1.0 - shrink * (t - t0) / std::max(0.01, t1 - t0)) * random.uniform(0.85, 1.12);
            const int count = whorled ? 3 : (opposite ? 2 : 1);
            for (int k = 0; k < count; ++k) {
                const int s = count == 1 ? side : (k == 0 ? -1 : 1);
                double a = along + s * random.uniform(0.65, 1.15) + (whorled && k == 2 ? Pi : 0);
                a = towards(a, Down, droop * random.uniform(0.6, 1.2));
                const int l = (layer == 1 && random.chance(0.4)) ? 2 : layer;
                leaf(at, a, size, l, light * random.uniform(0.9, 1.05));
            }
            side = -side;
        }
    }

    void insectMaybe(double chance)
    {
        if (!random.chance(chance)) return;
        // On a random flower or leaf of the front layers.
        std::vector<std::size_t> hosts;
        for (std::size_t i = 0; i < scene.items.size(); ++i) {
            const Item& it = scene.items[i];
            if (it.layer >= 1 && (it.kind == Kind::Flower || it.kind == Kind::Leaf) && it.pos.x() > 40 && it.pos.x() < W - 40 &&
                it.pos.y() > 40 && it.pos.y() < H - 40) {
                hosts.push_back(i);
            }
        }
        if (hosts.empty()) return;
        const Item& host = scene.items[hosts[static_cast<std::size_t>(random.between(0, static_cast<int>(hosts.size()) - 1))]];
        Item bug;
        bug.kind = Kind::Insect;
        bug.layer = 2;
        bug.style = random.between(0, 2);
        bug.size = bug.style == static_cast<int>(Bug::Butterfly) ? random.uniform(26, 34) : random.uniform(14, 20);
        bug.pos = host.kind == Kind::Leaf ? host.pos + polar(host.angle, host.width2 + host.size * 0.5) : host.pos;
        bug.angle = random.uniform(0, 2 * Pi);
        bug.candidate = true;
        add(bug);
    }
};

// ---- Light and backdrop -----------------------------------------------------

void chooseLight(Scene& scene, Random& random, bool low)
{
    const double side = random.chance(0.5) ? 1 : -1;
    const double a = Up + side * (low ? random.uniform(1.0, 1.25) : random.uniform(0.3, 0.95));
    scene.light.toward = polar(a, 1);
    scene.warmth = random.uniform(-0.3, 0.8);
    scene.light.tint = mix(QColor(235, 245, 255), QColor(255, 232, 190), (scene.warmth + 1) / 2);
    scene.light.shadowDistance = random.uniform(7, 12);
    scene.vignette = random.uniform(0.18, 0.34);
}

void chooseBackdrop(Scene& scene, Random& random)
{
    const Plant& plant = *scene.plant;
    const double pick = random.unit();
    switch (plant.form) {
    case Form::Branch:
    case Form::Conifer:
        scene.backdrop = pick < 0.4 ? Backdrop::Sky : (pick < 0.7 ? Backdrop::Foliage : (pick < 0.85 ? Backdrop::Dusk : Backdrop::Forest));
        break;
    case Form::Weeping: scene.backdrop = pick < 0.55 ? Backdrop::Water : Backdrop::Sky; break;
    case Form::Vine:
        if (plant.traits & Wall) scene.backdrop = Backdrop::Wall;
        else scene.backdrop = pick < 0.3 ? Backdrop::Fence : (pick < 0.55 ? Backdrop::Foliage : (pick < 0.8 ? Backdrop::Sky : (pick < 0.9 ? Backdrop::Dusk : Backdrop::Forest)));
        break;
    case Form::Creeper: scene.backdrop = Backdrop::Soil; break;
    case Form::Rosette: scene.backdrop = pick < 0.6 ? Backdrop::Soil : Backdrop::Meadow; break;
    case Form::Grass:
    case Form::Sword:
        scene.backdrop = (plant.traits & Water) || (plant.form == Form::Sword && pick < 0.3) ? Backdrop::Water
                         : (pick < 0.6 ? Backdrop::Meadow : (pick < 0.85 ? Backdrop::Sky : Backdrop::Dusk));
        break;
    case Form::Herb:
    case Form::Shrub:
        scene.backdrop = (plant.traits & Water) ? Backdrop::Water
                         : (pick < 0.4 ? Backdrop::Meadow
                            : (pick < 0.6 ? Backdrop::Sky : (pick < 0.78 ? Backdrop::Foliage : (pick < 0.9 ? Backdrop::Dusk : Backdrop::Forest))));
        break;
    }
    // White flowers read best against something darker than a pale sky.
    if (luminance(rgb(plant.flowerColor)) > 0.9 && scene.backdrop == Backdrop::Sky && random.chance(0.6)) scene.backdrop = Backdrop::Foliage;
    scene.horizon = random.uniform(0.45, 0.7);
    if (plant.form == Form::Rosette) scene.horizon = random.uniform(0.18, 0.3);
    // The far greens differ from picture to picture: olive, teal, yellow-green, blue-grey, warm.
    static constexpr std::uint32_t Distances[] = {0x6e7a3c, 0x3c6e64, 0x96a046, 0x5a6e82, 0x82704e, 0x466e46, 0x7a8a5a};
    scene.distance = vary(mix(rgb(plant.leafColor), rgb(Distances[random.between(0, 6)]), 0.75), random, 0.1);
    static constexpr std::uint32_t Grounds[] = {0x6e823c, 0x8a8a46, 0x5a7a3a, 0x9a9050, 0x7a8c4a};
    scene.ground = vary(rgb(Grounds[random.between(0, 4)]), random, 0.1);
    scene.sky = mix(QColor(110, 160, 225), QColor(175, 210, 240), random.unit());
    if (scene.backdrop == Backdrop::Soil) scene.ground = vary(QColor(120, 96, 70), random, 0.1);
    switch (scene.backdrop) {
    case Backdrop::Sky:
    case Backdrop::Dusk: scene.light.shadow = 0; break;
    case Backdrop::Water: scene.light.shadow = 0.08; break;
    case Backdrop::Foliage:
    case Backdrop::Forest: scene.light.shadow = 0.16; break;
    case Backdrop::Meadow: scene.light.shadow = 0.22; break;
    case Backdrop::Soil:
    case Backdrop::Wall:
    case Backdrop::Fence: scene.light.shadow = 0.45; break;
    }
}

// ---- Forms ------------------------------------------------------------------

std::vector<QPointF> curve(QPointF a, QPointF b, QPointF c, QPointF d, int segments = 16)
{
    return cubic(a, b, c, d, segments);
}

// A branch with twigs, leaves, flowers and fruit; used by trees and shrubs.
void branchingLimb(Builder& b, QPointF from, double angle, double len, double width, int depth, int layer, double light)
{
    Random& r = b.random;
    const Plant& plant = b.plant;
    const bool woody = (plant.traits & Woody) != 0 || plant.form == Form::Branch;
    const double bendA = r.uniform(-0.35, 0.35);
    const QPointF end = from + polar(angle + bendA * 0.5, len);
    const std::vector<QPointF> pts = curve(from, from + polar(angle, len * 0.35), end - polar(angle + bendA, len * 0.35), end);
    b.stem(pts, width, std::max(1.2, width * 0.35), layer, woody || depth == 0, light);
    const Polyline line(pts);
    if (plant.traits & Thorny) {
        for (double t = 0.15; t < 0.95; t += r.uniform(0.12, 0.25)) {
            Item thorn;
            thorn.kind = Kind::Thorn;
            thorn.pos = line.point(t);
            thorn.angle = line.angle(t) + (r.chance(0.5) ? 1 : -1) * r.uniform(0.7, 1.2);
            thorn.size = std::clamp(width * 1.3, 4.0, 12.0) * plant.stemLook.thornScale;
            thorn.c1 = QColor(120, 96, 70);
            thorn.layer = layer;
            b.add(thorn);
        }
    }
    // Twigs.
    if (depth < 2 && len > 60) {
        const int twigs = depth == 0 ? r.between(2, 4) : r.between(1, 2);
        for (int i = 0; i < twigs; ++i) {
            const double t = 0.3 + 0.6 * (i + r.uniform(0.0, 0.8)) / twigs;
            const double side = (i % 2 ? 1 : -1);
            branchingLimb(b, line.point(t), line.angle(t) + side * r.uniform(0.45, 0.9), len * r.uniform(0.4, 0.6),
                          std::max(1.5, width * 0.55), depth + 1, layer, light);
        }
    }
    const double leafLen = b.leafLength() * (layer == 0 ? 0.8 : 1.0);
    const bool leafless = (plant.traits & Leafless) != 0;
    const double spacing = plant.leaf == Leaf::Pinnate || plant.leaf == Leaf::Bipinnate ? leafLen * 0.8 : leafLen * 0.42;
    if (!leafless || depth >= 1) {
        const double from = depth == 0 ? 0.45 : 0.12;
        b.leavesAlong(line, from, 0.98, leafless ? spacing * 2.5 : spacing, leafLen * (leafless ? 0.7 : 1.0), layer, 0.28, 0.3, light);
    }
    // Flowers and fruit.
    const bool showFlowers = plant.flower != Flower::None && (plant.fruit == Fruit::None || r.chance(0.55) || b.scene.seed % 2 == 0);
    const bool showFruit = plant.fruit != Fruit::None && (!showFlowers || r.chance(0.45));
    const int flowerLayer = layer == 0 ? 0 : 2;
    if (showFlowers) {
        const double size = b.flowerSize() * (layer == 0 ? 0.8 : 1.0);
        const Flower f = plant.flower;
        const bool inflorescence = f == Flower::Panicle || f == Flower::Umbel || f == Flower::Lacecap || f == Flower::Pea ||
                                   f == Flower::Raceme || f == Flower::Catkin || f == Flower::Smoke || f == Flower::Spike;
        if (leafless) {
            // Flowers crowd along the bare twig.
            for (double t = 0.2; t < 0.97; t += r.uniform(0.1, 0.2) * (f == Flower::Cup ? 1.8 : 1.0)) {
                const QPointF at = line.point(t);
                const double up = towards(line.angle(t) + (r.chance(0.5) ? 1 : -1) * r.uniform(0.3, 0.9), Up, f == Flower::Cup ? 0.75 : 0.4);
                if (f == Flower::Cup) {
                    if (r.chance(0.35)) b.bud(at, up, size * 1.1, flowerLayer);
                    else b.flower(at, up, size * r.uniform(0.85, 1.05), flowerLayer);
                } else {
                    b.flower(at + polar(up, size * 0.5), up, size * r.uniform(0.85, 1.1), flowerLayer);
                }
            }
            if (f == Flower::Cup) b.flower(line.point(1.0), towards(line.angle(1.0), Up, 0.5), size, flowerLayer);
        } else {
            const QPointF tip = line.point(1.0);
            double up = line.angle(1.0);
            if (f == Flower::Catkin || plant.flowerLook.hangingRacemes) up = towards(up, Down, 0.8);
            else if (inflorescence) up = towards(up, Up, 0.4);
            if (inflorescence) {
                b.flower(tip, up, size * r.uniform(0.85, 1.1), flowerLayer);
                if (depth == 0 || r.chance(0.5)) {
                    const double t = r.uniform(0.5, 0.85);
                    double a = line.angle(t) + (r.chance(0.5) ? 1 : -1) * 0.7;
                    a = (f == Flower::Catkin || plant.flowerLook.hangingRacemes) ? towards(a, Down, 0.8) : towards(a, Up, 0.3);
                    b.flower(line.point(t), a, size * r.uniform(0.7, 0.95), flowerLayer);
                }
            } else {
                const int n = r.between(1, 3);
                for (int i = 0; i < n; ++i) {
                    const double t = i == 0 ? 1.0 : r.uniform(0.45, 0.95);
                    const double a = i == 0 ? up : line.angle(t) + (r.chance(0.5) ? 1 : -1) * r.uniform(0.5, 1.0);
                    const QPointF at = line.point(t) + polar(a, size * 0.8);
                    if (r.chance(0.18)) b.bud(line.point(t), a, size * 0.9, flowerLayer);
                    else b.flower(at, a, size * r.uniform(0.85, 1.1), flowerLayer);
                }
            }
        }
    }
    if (showFruit) {
        const int clusters = depth == 0 ? r.between(1, 2) : r.between(1, 2);
        for (int i = 0; i < clusters; ++i) {
            const double t = r.uniform(0.4, 1.0);
            const QPointF at = line.point(t);
            double hang = Down + r.uniform(-0.35, 0.35);
            if (plant.fruit == Fruit::Tallow || plant.fruit == Fruit::Aril) hang = towards(line.angle(t), Up, 0.3);
            if (plant.fruitLook.alongTwigs) {
                // Berries packed along the twig.
                for (double s = 0.2; s < 0.95; s += 0.045) {
                    const QPointF p = line.point(s) + polar(line.angle(s) + (r.chance(0.5) ? 1 : -1) * Pi / 2, r.uniform(2, 5));
                    b.fruit(p, r.uniform(0, 2 * Pi), b.fruitSize() * r.uniform(0.85, 1.1), flowerLayer);
                }
                break;
            }
            b.fruitCluster(at, hang, flowerLayer);
        }
    }
}

void buildBranch(Builder& b)
{
    Random& r = b.random;
    b.mirror = r.chance(0.5);
    const double W = b.W;
    const double H = b.H;
    // A soft branch behind.
    branchingLimb(b, b.P(W + 10, r.uniform(0.1, 0.4) * H), b.A(Pi + r.uniform(-0.3, 0.3)), W * 0.6, 8, 1, 0, 0.82);
    // The main branch enters from one side.
    const double y = r.uniform(0.25, 0.7) * H;
    const double a = r.uniform(-0.45, 0.25);
    branchingLimb(b, b.P(-15, y), b.A(a), W * r.uniform(0.78, 0.95), b.plant.traits & Woody ? r.uniform(10, 15) : 7, 0, 1, 1.0);
    if (r.chance(0.5)) {
        branchingLimb(b, b.P(-15, std::clamp(y + r.uniform(-0.35, 0.35) * H, 0.1 * H, 0.9 * H)), b.A(r.uniform(-0.5, 0.4)),
                      W * r.uniform(0.45, 0.6), 7, 1, 1, 0.95);
    }
}

void buildWeeping(Builder& b)
{
    Random& r = b.random;
    const Plant& plant = b.plant;
    const double W = b.W;
    const double H = b.H;
    const int twigs = r.between(4, 6);
    for (int layer = 0; layer <= 1; ++layer) {
        const int n = layer == 0 ? 4 : twigs;
        for (int i = 0; i < n; ++i) {
            const double x = W * (0.08 + 0.84 * (i + r.uniform(0.1, 0.9)) / n);
            const double bottom = H * r.uniform(0.65, 1.05);
            const double sway = r.uniform(-60, 60);
            const std::vector<QPointF> pts = curve(QPointF(x - sway * 0.5, -10), QPointF(x, bottom * 0.3),
                                                   QPointF(x + sway, bottom * 0.7), QPointF(x + sway * 0.8, bottom));
            b.stem(pts, layer == 0 ? 2.2 : 3.0, 1.0, layer, plant.leaf == Leaf::Scale, layer == 0 ? 0.82 : 1.0);
            const Polyline line(pts);
            const double len = b.leafLength() * (layer == 0 ? 0.8 : 1.0);
            if (plant.leaf == Leaf::Scale) {
                for (double t = 0.1; t < 0.95; t += 0.14) {
                    Item spray = b.makeLeaf(line.point(t), towards(line.angle(t) + (r.chance(0.5) ? 0.5 : -0.5), Down, 0.5), len * 0.5, layer);
                    spray.count = 1;
                    b.add(spray);
                }
            } else {
                for (double t = 0.05; t < 0.98; t += r.uniform(0.035, 0.06)) {
                    const double side = r.chance(0.5) ? 1 : -1;
                    const double a = towards(line.angle(t) + side * r.uniform(0.3, 0.7), Down, 0.35);
                    b.leaf(line.point(t), a, len * r.uniform(0.8, 1.1), layer == 1 && r.chance(0.4) ? 2 : layer, layer == 0 ? 0.82 : 1.0);
                }
            }
            if (plant.flower != Flower::None) {
                for (double t = r.uniform(0.15, 0.3); t < 0.95; t += r.uniform(0.18, 0.3)) {
                    const double a = plant.flower == Flower::Catkin ? towards(line.angle(t) + r.uniform(-0.8, 0.8), Down, 0.6)
                                                                    : towards(line.angle(t) + r.uniform(-0.6, 0.6), Up, 0.3);
                    b.flower(line.point(t), a, b.flowerSize() * r.uniform(0.8, 1.1), layer == 0 ? 0 : 2);
                }
            }
        }
    }
}

void buildConifer(Builder& b)
{
    Random& r = b.random;
    b.mirror = r.chance(0.5);
    const double W = b.W;
    const double H = b.H;
    for (int pass = 0; pass < 3; ++pass) {
        const int layer = pass == 0 ? 0 : 1;
        const double y = pass == 0 ? r.uniform(0.1, 0.3) * H : (pass == 1 ? r.uniform(0.2, 0.4) * H : r.uniform(0.6, 0.8) * H);
        const QPointF from = b.P(-10, y);
        const double a = b.A(r.uniform(-0.3, 0.1));
        const double len = W * (layer == 0 ? 0.7 : 0.9);
        const std::vector<QPointF> pts = curve(from, from + polar(a, len * 0.3), from + polar(a + 0.15, len * 0.7), from + polar(a + 0.1, len));
        b.stem(pts, layer == 0 ? 7 : 10, 3, layer, true, layer == 0 ? 0.8 : 1.0);
        const Polyline line(pts);
        for (double t = 0.08; t < 0.98; t += r.uniform(0.07, 0.11)) {
            const double side = r.chance(0.5) ? 1 : -1;
            const double angle = line.angle(t) + side * r.uniform(0.35, 0.8);
            Item spray = b.makeLeaf(line.point(t), angle, b.leafLength() * r.uniform(0.8, 1.2), layer);
            spray.light = layer == 0 ? 0.8 : r.uniform(0.9, 1.05);
            if (layer == 1 && r.chance(0.4)) spray.layer = 2;
            b.add(spray);
            if (layer == 1 && r.chance(0.35)) {
                b.fruit(line.point(t) + polar(angle, b.leafLength() * 0.4), angle + side * 0.8, b.fruitSize(), 2);
            }
        }
    }
}

// Stems rising from the ground (herbs and shrubs).
void buildUpright(Builder& b, bool shrub)
{
    Random& r = b.random;
    const Plant& plant = b.plant;
    b.mirror = r.chance(0.5);
    const double W = b.W;
    const double H = b.H;
    // Blurred companions behind.
    for (int i = 0; i < 2; ++i) {
        const double x = W * r.uniform(0.1, 0.9);
        const double top = H * r.uniform(0.3, 0.5);
        const std::vector<QPointF> pts = curve(QPointF(x, H + 10), QPointF(x + r.uniform(-20, 20), H * 0.75),
                                               QPointF(x + r.uniform(-30, 30), top + 60), QPointF(x + r.uniform(-30, 30), top));
        b.stem(pts, 4, 1.5, 0, false, 0.8);
        const Polyline line(pts);
        b.leavesAlong(line, 0.2, 0.95, b.leafLength() * 0.6, b.leafLength() * 0.75, 0, 0.25, 0.35, 0.8);
        if (plant.flower != Flower::None) b.flower(line.point(1.0), Up + r.uniform(-0.3, 0.3), b.flowerSize() * 0.8, 0);
    }
    const int stems = shrub ? r.between(4, 6) : (plant.leafSize > 1.2 ? r.between(1, 2) : r.between(2, 3));
    const double baseX = W * r.uniform(0.4, 0.6);
    for (int i = 0; i < stems; ++i) {
        const double spread = stems == 1 ? 0 : (i - (stems - 1) / 2.0) / ((stems - 1) / 2.0);
        const QPointF base(baseX + spread * W * (shrub ? 0.1 : 0.2) + r.uniform(-10, 10), H + 10);
        const double top = H * (shrub ? r.uniform(0.08, 0.3) : r.uniform(0.06, 0.25)) + std::abs(spread) * H * 0.1;
        const double lean = spread * W * (shrub ? 0.42 : 0.18) + r.uniform(-30, 30);
        const QPointF end(base.x() + lean, top);
        const std::vector<QPointF> pts = curve(base, base + QPointF(lean * 0.1, -(H - top) * 0.4),
                                               end + QPointF(-lean * 0.2, (H - top) * 0.3), end);
        const bool woody = shrub && (plant.traits & Woody);
        b.stem(pts, shrub ? (woody ? 9 : 6) : (plant.leafSize > 1.2 ? 9 : 5.5), shrub ? 2.5 : 2, 1, woody);
        const Polyline line(pts);
        const double len = b.leafLength() * (shrub ? 1.0 : 1.15);
        const bool spaced = plant.leaf == Leaf::Pinnate || plant.leaf == Leaf::Palmate || plant.leafSize > 1.2;
        if (!(plant.traits & Leafless)) {
            const bool compound = plant.leaf == Leaf::Pinnate || plant.leaf == Leaf::Bipinnate || plant.leaf == Leaf::Digitate;
            b.leavesAlong(line, 0.1, 0.92, len * (compound && shrub ? 0.85 : (spaced ? 0.62 : 0.34)), len, 1, 0.22, 0.4);
        }
        // Side branches.
        const int sides = shrub ? r.between(2, 3) : r.between(0, 2);
        for (int k = 0; k < sides; ++k) {
            const double t = r.uniform(0.35, 0.75);
            const double a = towards(line.angle(t) + (r.chance(0.5) ? 1 : -1) * r.uniform(0.5, 0.8), Up, 0.2);
            if (shrub && (plant.traits & Leafless)) {
                branchingLimb(b, line.point(t), a, H * r.uniform(0.3, 0.45), 4, 1, 1, 1.0);
                continue;
            }
            const double sideLen = H * r.uniform(0.18, 0.3);
            const QPointF from = line.point(t);
            const QPointF to = from + polar(a, sideLen);
            const std::vector<QPointF> side = curve(from, from + polar(a, sideLen * 0.4), to - polar(towards(a, Up, 0.5), sideLen * 0.3), to);
            b.stem(side, shrub ? 3.5 : 2.8, 1.3, 1, woody);
            const Polyline sl(side);
            b.leavesAlong(sl, 0.25, 0.92, len * (spaced ? 0.8 : 0.5), len * 0.75, 1, 0.22, 0.35);
            if (plant.flower != Flower::None && !(plant.traits & Leafless)) {
                const double up = towards(sl.angle(1.0), Up, 0.5);
                b.flower(sl.point(1.0) + polar(up, b.flowerSize() * 0.4), up, b.flowerSize() * r.uniform(0.75, 0.95), 2);
            } else if (plant.fruit != Fruit::None) {
                b.fruitCluster(sl.point(r.uniform(0.6, 1.0)), Down + r.uniform(-0.3, 0.3), 2);
            }
        }
        if (plant.traits & Leafless) {
            for (double t = 0.3; t < 0.98; t += r.uniform(0.06, 0.1)) {
                const double a = line.angle(t) + (r.chance(0.5) ? 1 : -1) * r.uniform(0.4, 1.0);
                b.flower(line.point(t) + polar(a, b.flowerSize() * 0.6), a, b.flowerSize() * r.uniform(0.85, 1.1), 2);
            }
            continue;
        }
        // The top: flowers or fruit.
        const QPointF tip = line.point(1.0);
        const double up = towards(line.angle(1.0), Up, 0.6);
        const Flower f = plant.flower;
        const bool axis = f == Flower::Whorls || f == Flower::Spike || f == Flower::Raceme || f == Flower::Panicle ||
                          f == Flower::Helmet || f == Flower::Pea || f == Flower::Cross || f == Flower::Spurred || f == Flower::Umbel ||
                          f == Flower::Cyathium || f == Flower::Tiny;
        const bool showFruit = plant.fruit != Fruit::None && (f == Flower::None || r.chance(0.45));
        if (f != Flower::None && (!showFruit || r.chance(0.5))) {
            if (axis) {
                b.flower(tip - polar(up, 4), up, b.flowerSize() * r.uniform(0.85, 1.1), 2);
                if (plant.flowerLook.flowersInAxils) {
                    for (double t = 0.4; t < 0.9; t += 0.15) b.flower(line.point(t), line.angle(t) + (r.chance(0.5) ? 1.2 : -1.2), b.flowerSize(), 2);
                }
            } else if (f == Flower::Lily || f == Flower::Trumpet || f == Flower::Bell || f == Flower::Thistle ||
                       f == Flower::Tubular) {
                const int n = f == Flower::Bell ? 0 : r.between(1, 3);
                for (int k = 0; k < n; ++k) {
                    double a = k == 0 ? towards(up + r.uniform(-0.6, 0.6), Up, 0.3) : up + (k == 1 ? 0.9 : -0.9);
                    if (f == Flower::Lily) a = up + (k % 2 ? -1 : 1) * r.uniform(1.0, 1.5);
                    const QPointF at = tip + polar(a, 8);
                    b.stem({tip, (tip + at) / 2 + QPointF(0, -3), at}, 2, 1.5, 1, false);
                    b.flower(at, f == Flower::Thistle ? a : a, b.flowerSize() * r.uniform(0.85, 1.05), 2);
                }
                if (f == Flower::Bell) {
                    // Bells hang under the arching stem.
                    for (double t = 0.3; t < 0.95; t += 0.11) {
                        b.flower(line.point(t), Down + r.uniform(-0.25, 0.25), b.flowerSize(), 2);
                    }
                }
                if (r.chance(0.6)) b.bud(tip, up + r.uniform(-0.8, 0.8), b.flowerSize() * 1.1, 2);
            } else {
                // Face-view flowers at the top and in the upper axils.
                b.flower(tip + polar(up, b.flowerSize() * 0.3), up, b.flowerSize() * r.uniform(0.9, 1.1), 2);
                const int more = r.between(0, 2);
                for (int k = 0; k < more; ++k) {
                    const double t = r.uniform(0.55, 0.85);
                    const double a = towards(line.angle(t) + (r.chance(0.5) ? 1 : -1) * 0.8, Up, 0.3);
                    const QPointF at = line.point(t) + polar(a, b.flowerSize() * 1.2);
                    b.stem({line.point(t), (line.point(t) + at) / 2, at}, 1.8, 1.4, 1, false);
                    if (r.chance(0.35)) b.bud(at, a, b.flowerSize() * 0.8, 2);
                    else b.flower(at, a, b.flowerSize() * r.uniform(0.75, 0.95), 2);
                }
            }
        }
        if (showFruit) {
            if (plant.fruit == Fruit::Lantern || plant.fruit == Fruit::Spiny || plant.fruit == Fruit::Burr || plant.fruit == Fruit::Millstone ||
                plant.fruit == Fruit::PoppyHead || plant.fruit == Fruit::Needles) {
                for (double t = 0.45; t < 1.0; t += r.uniform(0.14, 0.22)) {
                    double hang = plant.fruit == Fruit::Lantern ? Down + r.uniform(-0.3, 0.3) : towards(line.angle(t) + r.uniform(-0.9, 0.9), Up, 0.4);
                    if (plant.fruitLook.spreading) hang = line.angle(t) + r.uniform(-1.2, 1.2);
                    b.fruitCluster(line.point(t), hang, 2);
                }
                if (plant.fruit != Fruit::Lantern) b.fruitCluster(tip, up, 2);
            } else {
                b.fruitCluster(tip, towards(up, Down, 0.5), 2);
                b.fruitCluster(line.point(r.uniform(0.5, 0.8)), Down + r.uniform(-0.3, 0.3), 2);
            }
        }
    }
}

void buildRosette(Builder& b)
{
    Random& r = b.random;
    const Plant& plant = b.plant;
    const double W = b.W;
    const double H = b.H;
    const QPointF centre(W * r.uniform(0.4, 0.6), H * r.uniform(0.62, 0.72));
    const double squash = r.uniform(0.5, 0.62);
    const double len = b.leafLength() * 1.9;
    // A blurred neighbour behind, to one side.
    const QPointF other(W * (centre.x() < W / 2 ? r.uniform(0.75, 0.95) : r.uniform(0.05, 0.25)), H * r.uniform(0.3, 0.4));
    for (int k = 0; k < 9; ++k) {
        const double phi = 2 * Pi * k / 9 + r.uniform(-0.2, 0.2);
        const QPointF dir(std::cos(phi), std::sin(phi) * squash);
        b.leaf(other, std::atan2(dir.y(), dir.x()), len * 0.55 * length(dir), 0, 0.85);
    }
    const bool strap = plant.leaf == Leaf::Strap;
    const int leaves = strap ? r.between(9, 13) : r.between(10, 16);
    struct Placed {
        double phi;
        double size;
    };
    std::vector<Placed> placed;
    for (int k = 0; k < leaves; ++k) placed.push_back({2 * Pi * k / leaves + r.uniform(-0.2, 0.2), len * r.uniform(0.7, 1.1)});
    // Back leaves (pointing up the picture) first.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b2) { return std::sin(a.phi) < std::sin(b2.phi); });
    for (const Placed& p : placed) {
        const QPointF dir(std::cos(p.phi), std::sin(p.phi) * squash - (strap ? 0.55 : 0.12));
        const double projected = length(dir);
        const int layer = std::sin(p.phi) > 0.2 ? 2 : 1;
        if (strap) {
            // Arching straps rising from the centre.
            Item blade;
            blade.kind = Kind::Blade;
            blade.layer = layer;
            blade.c1 = b.leafColor();
            blade.width = len * 0.16;
            const QPointF tip = centre + QPointF(std::cos(p.phi) * p.size * 1.1, -p.size * r.uniform(0.4, 0.9) + std::sin(p.phi) * p.size * 0.4);
            blade.pts = curve(centre, centre + QPointF(std::cos(p.phi) * 10, -p.size * 0.5), tip + QPointF(0, -p.size * 0.2), tip, 14);
            blade.candidate = true;
            b.add(blade);
        } else {
            Item leaf = b.makeLeaf(centre, std::atan2(dir.y(), dir.x()), p.size * projected, layer);
            leaf.width2 = std::max(leaf.width2, p.size * 0.15);
            b.add(leaf);
        }
    }
    // Flower stalks or fruit from the centre.
    const Flower f = plant.flower;
    const int stalks = r.between(2, 4);
    const bool showSeed = plant.fruit == Fruit::Seedhead;
    for (int k = 0; k < stalks; ++k) {
        const double lean = r.uniform(-0.5, 0.5);
        const double height = H * r.uniform(0.28, 0.5) * (f == Flower::Violet ? 0.55 : 1.0) * plant.flowerLook.stalkScale;
        const QPointF top = centre + QPointF(lean * W * 0.35, -height);
        const std::vector<QPointF> pts = curve(centre, centre + QPointF(lean * 10, -height * 0.4), top + QPointF(-lean * 20, height * 0.3), top);
        if (plant.fruit == Fruit::Berry && f == Flower::None) {
            // Evergreen with a club of red berries low in the centre.
            for (int i = 0; i < 22; ++i) {
                const QPointF at = centre + QPointF(r.uniform(-14, 14), r.uniform(-30, 0));
                b.fruit(at, r.uniform(0, 2 * Pi), b.fruitSize() * r.uniform(0.9, 1.2), 2);
            }
            break;
        }
        b.stem(pts, 3.2, 2.0, 1, false);
        const Polyline line(pts);
        const double up = towards(line.angle(1.0), Up, 0.5);
        if (showSeed && k == stalks - 1) {
            b.fruit(top, 0, b.fruitSize(), 2);
        } else if (f == Flower::Lily) {
            // Hosta: a raceme of hanging trumpets.
            for (double t = 0.55; t < 1.0; t += 0.1) {
                const double a = towards(line.angle(t) + (r.chance(0.5) ? 1.3 : -1.3), Down, 0.15);
                b.flower(line.point(t), a, b.flowerSize() * r.uniform(0.8, 1.0), 2);
            }
        } else if (f == Flower::Trumpet) {
            for (double t = 0.6; t < 1.0; t += 0.16) b.flower(line.point(t), line.angle(t) + (r.chance(0.5) ? 0.9 : -0.9), b.flowerSize(), 2);
        } else if (f == Flower::Violet || f == Flower::Dandelion) {
            b.flower(top, up, b.flowerSize() * r.uniform(0.85, 1.1), 2);
        } else if (f != Flower::None) {
            b.flower(top - polar(up, b.flowerSize() * 0.3), up, b.flowerSize() * r.uniform(0.8, 1.05), 2);
        }
    }
}

void buildGrass(Builder& b)
{
    Random& r = b.random;
    const Plant& plant = b.plant;
    const double W = b.W;
    const double H = b.H;
    const bool sword = plant.form == Form::Sword;
    const bool ginger = plant.fruit == Fruit::Rhizome;
    const double cx = W * r.uniform(0.38, 0.62);
    const double baseY = H * (ginger ? r.uniform(0.8, 0.86) : 1.02);
    const double bladeWidth = plant.leafLook.bladeWidth;
    // Blurred clumps behind.
    for (int i = 0; i < 10; ++i) {
        const double x = W * r.uniform(0.0, 1.0);
        const double a = Up + r.uniform(-0.6, 0.6);
        const double len = H * r.uniform(0.3, 0.5);
        Item blade;
        blade.kind = Kind::Blade;
        blade.layer = 0;
        blade.c1 = scaled(b.leafColor(), 0.85);
        blade.width = bladeWidth * 0.8;
        blade.style = sword ? 1 : 0;
        const QPointF base(x, H * 0.8);
        const QPointF tip = base + polar(a, len) + QPointF(std::cos(a) * len * 0.3, len * 0.15);
        blade.pts = curve(base, base + polar(a, len * 0.5), tip - QPointF(0, len * 0.2), tip, 12);
        b.add(blade);
    }
    if (ginger) {
        // Leafy shoots with two ranks of leaves, rhizome at the soil.
        b.fruit(QPointF(cx, baseY + 6), 0, b.fruitSize() * 1.2, 2);
        for (int s = 0; s < 3; ++s) {
            const QPointF base(cx - 40 + s * 40 + r.uniform(-8, 8), baseY);
            const QPointF top(base.x() + r.uniform(-60, 60), H * r.uniform(0.1, 0.25));
            const std::vector<QPointF> pts = curve(base, base + QPointF(0, -80), top + QPointF(0, 60), top);
            b.stem(pts, 6, 2, 1, false);
            const Polyline line(pts);
            int side = 1;
            for (double t = 0.2; t < 0.98; t += 0.1) {
                const double a = towards(line.angle(t) + side * 0.85, Down, 0.15);
                b.leaf(line.point(t), a, b.leafLength() * 1.3 * (1.0 - 0.3 * t), r.chance(0.5) ? 2 : 1);
                side = -side;
            }
        }
        return;
    }
    const int blades = sword ? r.between(8, 12) : r.between(18, 28);
    for (int i = 0; i < blades; ++i) {
        const double spread = r.uniform(-1, 1);
        const double a = Up + spread * (sword ? 0.35 : 0.9);
        const double len = H * (sword ? r.uniform(0.45, 0.8) : r.uniform(0.4, 0.85));
        const QPointF base(cx + spread * (sword ? 30 : 20), baseY);
        const double droop = sword ? 0.05 : r.uniform(0.15, 0.5);
        const QPointF mid = base + polar(a, len * 0.5);
        const QPointF tip = base + polar(a, len) + QPointF(std::cos(a) * len * droop * 1.5, len * droop);
        Item blade;
        blade.kind = Kind::Blade;
        blade.layer = r.chance(0.45) ? 2 : 1;
        blade.c1 = b.leafColor();
        if (plant.leafLook.reddishBlades > 0 && r.chance(plant.leafLook.reddishBlades)) blade.c1 = mix(blade.c1, QColor(170, 60, 40), 0.35);
        blade.width = bladeWidth * r.uniform(0.8, 1.15);
        blade.style = sword ? 1 : 0;
        blade.pts = curve(base, mid, tip - QPointF(0, len * droop * 0.6), tip, 16);
        blade.candidate = true;
        b.add(blade);
    }
    // Flowering stalks.
    const Flower f = plant.flower;
    const int stalks = f == Flower::Plume ? r.between(4, 7) : r.between(2, 3);
    for (int k = 0; k < stalks && f != Flower::None; ++k) {
        const double lean = r.uniform(-0.35, 0.35);
        const QPointF base(cx + lean * 30, baseY);
        const double h = H * (f == Flower::Plume ? r.uniform(0.5, 0.85) : r.uniform(0.4, 0.6));
        const QPointF top = base + QPointF(lean * W * 0.45, -h);
        if (f == Flower::Plume) {
            b.flower(base, std::atan2(top.y() - base.y(), top.x() - base.x()), length(top - base), 2);
            continue;
        }
        const std::vector<QPointF> pts = curve(base, base + QPointF(0, -h * 0.4), top + QPointF(-lean * 20, h * 0.3), top);
        b.stem(pts, sword ? 4.5 : 2.2, 2.2, 1, false);
        const Polyline line(pts);
        const double up = towards(line.angle(1.0), Up, 0.5);
        if (f == Flower::Iris) {
            b.flower(top + polar(up, b.flowerSize() * 0.5), up + r.uniform(-0.2, 0.2), b.flowerSize() * r.uniform(0.9, 1.1), 2);
            if (r.chance(0.7)) b.bud(line.point(0.8), up + (r.chance(0.5) ? 0.5 : -0.5), b.flowerSize() * 1.2, 2);
        } else {
            b.flower(line.point(0.45), up, length(top - line.point(0.45)) + 10, 2);
        }
    }
    if (plant.fruit == Fruit::Beads || plant.fruit == Fruit::Berry) {
        for (int k = 0; k < (plant.fruit == Fruit::Beads ? 10 : 7); ++k) {
            const QPointF at(cx + r.uniform(-90, 90), H * r.uniform(0.45, 0.75));
            Item fruit = b.makeFruit(at, Down + r.uniform(-0.5, 0.5), b.fruitSize() * r.uniform(0.9, 1.15), 2);
            if (plant.fruit == Fruit::Beads) {
                static constexpr std::uint32_t Beads[] = {0xd8d6cc, 0x9a9088, 0x5a4a40, 0xe6e2d8};
                fruit.c1 = rgb(Beads[r.between(0, 3)]);
            }
            b.add(fruit);
        }
    }
}

void buildVine(Builder& b)
{
    Random& r = b.random;
    const Plant& plant = b.plant;
    b.mirror = r.chance(0.5);
    const double W = b.W;
    const double H = b.H;
    const bool wall = b.scene.backdrop == Backdrop::Wall;
    // A support: a cane, a wire or nothing (fence and wall are in the backdrop).
    const double pick = r.unit();
    bool cane = false;
    double caneX = 0;
    if (!wall && b.scene.backdrop != Backdrop::Fence && pick < 0.6) {
        cane = true;
        caneX = W * r.uniform(0.3, 0.7);
        Item support;
        support.kind = Kind::Support;
        support.style = r.chance(0.5) ? 1 : 0;
        support.c1 = support.style == 1 ? QColor(190, 170, 110) : QColor(140, 110, 80);
        support.width = support.style == 1 ? 13 : 16;
        support.pts = {QPointF(caneX - 8, H + 10), QPointF(caneX + 8, -10)};
        support.layer = 1;
        b.add(support);
    } else if (!wall && b.scene.backdrop != Backdrop::Fence) {
        Item wire;
        wire.kind = Kind::Support;
        wire.style = 2;
        wire.c1 = QColor(140, 140, 140);
        wire.width = 2.2;
        const double y = H * r.uniform(0.25, 0.4);
        wire.pts = {QPointF(-10, y), QPointF(W + 10, y + r.uniform(-20, 20))};
        wire.layer = 1;
        b.add(wire);
    }
    const int vines = wall ? 3 : r.between(1, 2);
    const double len = b.leafLength();
    for (int v = 0; v < vines; ++v) {
        std::vector<QPointF> pts;
        if (cane && v == 0) {
            // Twining round the cane from the bottom up.
            const int turns = 5;
            for (int i = 0; i <= turns * 8; ++i) {
                const double t = static_cast<double>(i) / (turns * 8);
                const double y = H + 10 - t * (H + 10 - H * 0.05);
                pts.emplace_back(caneX + std::sin(t * turns * 2 * Pi) * 12 - t * 16 + 8, y);
            }
        } else {
            const QPointF from = b.P(r.uniform(-20, W * 0.3), H + 10);
            const QPointF to = b.P(r.uniform(W * 0.4, W + 20), r.uniform(-10, H * 0.3));
            pts = curve(from, from + QPointF(r.uniform(-50, 150), -H * 0.4), to + QPointF(r.uniform(-150, 50), H * 0.4), to, 24);
            // A gentle wave.
            for (std::size_t i = 0; i < pts.size(); ++i) pts[i] += QPointF(std::sin(i * 0.6 + v) * 8, 0);
        }
        const bool woody = (plant.traits & Woody) != 0;
        b.stem(pts, woody ? 5 : 3.2, 1.8, 1, woody);
        const Polyline line(pts);
        // Leaves on long stalks, hanging a little, alternate or opposite.
        const double spacing = len * (plant.leaf == Leaf::Digitate || plant.leaf == Leaf::Palmate ? 0.7 : 0.55) * (wall ? 0.8 : 1.0);
        b.leavesAlong(line, 0.05, 0.97, spacing, len, 1, 0.35, 0.25);
        if (plant.traits & Tendrils) {
            for (double t = 0.12; t < 0.95; t += r.uniform(0.12, 0.2)) {
                const QPointF at = line.point(t);
                const double a = line.angle(t) + (r.chance(0.5) ? 1 : -1) * 0.9;
                Item tendril;
                tendril.kind = Kind::Tendril;
                tendril.layer = 1;
                tendril.width = 1.1;
                std::vector<QPointF> coil;
                const double reach = r.uniform(18, 30);
                for (int i = 0; i <= 20; ++i) {
                    const double s = i / 20.0;
                    const QPointF base = at + polar(a, reach * std::min(1.0, s * 1.6));
                    const double rr = s > 0.55 ? (s - 0.55) * 10 : 0;
                    coil.push_back(base + polar(s * 18, rr));
                }
                tendril.pts = coil;
                b.add(tendril);
            }
        }
        // Flowers and fruit along the vine.
        const bool fruitFirst = plant.flower == Flower::None || (plant.fruit != Fruit::None && r.chance(0.5));
        for (double t = r.uniform(0.1, 0.2); t < 0.97; t += r.uniform(0.14, 0.24)) {
            const QPointF at = line.point(t);
            const double side = r.chance(0.5) ? 1 : -1;
            if (!fruitFirst) {
                const Flower f = plant.flower;
                double a = towards(line.angle(t) + side * r.uniform(0.6, 1.2), Up, 0.3);
                if (f == Flower::Trumpet) {
                    b.flower(at + polar(a, 6), a, b.flowerSize() * r.uniform(0.85, 1.1), 2);
                } else if (f == Flower::Tubular) {
                    b.flower(at, a, b.flowerSize() * r.uniform(0.85, 1.05), 2);
                } else if (f == Flower::Pea || f == Flower::Panicle || f == Flower::Umbel || f == Flower::Tiny) {
                    if (f == Flower::Pea) a = towards(a, Down, 0.6);
                    b.flower(at, a, b.flowerSize() * r.uniform(0.8, 1.05), 2);
                } else {
                    b.flower(at + polar(a, b.flowerSize() * 0.9), a, b.flowerSize() * r.uniform(0.85, 1.1), 2);
                }
                if (r.chance(0.3)) b.bud(line.point(std::min(0.99, t + 0.05)), a + side * 0.6, b.flowerSize() * 0.7, 2);
            } else {
                b.fruitCluster(at, Down + r.uniform(-0.4, 0.4), 2);
            }
        }
    }
}

void buildCreeper(Builder& b)
{
    Random& r = b.random;
    const Plant& plant = b.plant;
    const double W = b.W;
    const double H = b.H;
    const QPointF centre(W * r.uniform(0.3, 0.7), H * r.uniform(0.3, 0.7));
    const int runners = r.between(5, 8);
    const double len = b.leafLength();
    for (int i = 0; i < runners; ++i) {
        const double a = 2 * Pi * i / runners + r.uniform(-0.3, 0.3);
        const double reach = W * r.uniform(0.45, 0.75);
        const QPointF end = centre + polar(a, reach);
        const double bend = r.uniform(-0.6, 0.6);
        const std::vector<QPointF> pts = curve(centre, centre + polar(a + bend, reach * 0.35), end - polar(a - bend, reach * 0.35), end, 20);
        b.stem(pts, 3.2, 1.5, 1, false);
        const Polyline line(pts);
        b.leavesAlong(line, 0.06, 0.98, len * (plant.leaf == Leaf::Pinnate ? 0.9 : 0.6), len, 1, 0.0, 0.3);
        for (double t = r.uniform(0.15, 0.3); t < 0.97; t += r.uniform(0.15, 0.28)) {
            const QPointF at = line.point(t) + polar(line.angle(t) + (r.chance(0.5) ? 1 : -1) * Pi / 2, r.uniform(4, 10));
            if (plant.flower != Flower::None && (plant.fruit == Fruit::None || r.chance(0.6))) {
                b.flower(at, r.uniform(0, 2 * Pi), b.flowerSize() * r.uniform(0.85, 1.1), 2);
            } else if (plant.fruit != Fruit::None) {
                b.fruit(at, r.uniform(0, 2 * Pi), b.fruitSize() * r.uniform(0.9, 1.1), 2);
            }
        }
    }
}


}  // namespace

Item makePart(const Scene& scene, Kind kind, QPointF at, double angle, double size, Random& random)
{
    Scene scratch;
    scratch.width = scene.width;
    scratch.height = scene.height;
    scratch.plant = scene.plant;
    scratch.detail = scene.detail;
    scratch.light = scene.light;
    Builder b(scratch, random);
    Item it;
    switch (kind) {
    case Kind::Bud: it = b.makeBud(at, angle, size, 2); break;
    case Kind::Flower: it = b.makeFlower(at, angle, size, 2); it.tilt = random.uniform(0.8, 1.0); break;
    case Kind::Fruit: it = b.makeFruit(at, angle, size, 2); it.width2 = std::min(it.width2, size * 0.6); break;
    default:
        it = b.makeLeaf(at, angle, size, 2);
        it.size = size;
        it.width2 = std::min(it.width2, size * 0.25);
        break;
    }
    it.seed = random.next();
    return it;
}

Scene buildScene(const Plant& plant, Random& random, int width, int height)
{
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.plant = &plant;
    scene.detail = leafDetail(plant);
    scene.seed = random.next();
    chooseLight(scene, random, false);
    chooseBackdrop(scene, random);
    if (scene.backdrop == Backdrop::Dusk) {
        chooseLight(scene, random, true);
        scene.warmth = 1;
        scene.light.tint = QColor(255, 214, 170);
    }
    Builder b(scene, random);
    b.zoom = random.uniform(0.9, 1.15);
    switch (plant.form) {
    case Form::Branch: buildBranch(b); break;
    case Form::Weeping: buildWeeping(b); break;
    case Form::Conifer: buildConifer(b); break;
    case Form::Shrub: buildUpright(b, true); break;
    case Form::Herb: buildUpright(b, false); break;
    case Form::Rosette: buildRosette(b); break;
    case Form::Grass:
    case Form::Sword: buildGrass(b); break;
    case Form::Vine: buildVine(b); break;
    case Form::Creeper: buildCreeper(b); break;
    }
    b.insectMaybe(0.22);
    // Paint order: by layer, keeping the building order within a layer.
    std::stable_sort(scene.items.begin(), scene.items.end(), [](const Item& a, const Item& c) { return a.layer < c.layer; });
    return scene;
}

}  // namespace quillow::photos::plants
