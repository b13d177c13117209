// SPDX-License-Identifier: MIT
// Composition: from a plant's row and the level's Random, the items of its
// picture. One builder per growth form; all share the helpers that place
// leaves, flowers, buds and fruits.

#include "scene.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace quillow::photos::plants {

namespace {

// Base fruit size in pixels for each fruit kind, before Builder::fruitSize multiplies it by zoom
// and fruitLook.scale. Fruit::None gives 0. A value that matches no case falls out of the switch
// and gets 8.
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


// Qt's y axis grows downward, so -Pi/2 points up the picture and Pi/2 points down. Every angle
// here is measured this way, including those that Polyline::angle returns through atan2.
constexpr double Up = -Pi / 2;
constexpr double Down = Pi / 2;

// A path of points that can be sampled by the fraction of its length walked, not by point index.
// Uneven segments from a curve still give evenly spaced samples.
struct Polyline {
    std::vector<QPointF> pts;
    std::vector<double> at;  // cumulative length

    // at[i] is the distance walked from pts[0] to pts[i], so at always has as many entries as pts
    // and its last entry is the total length. point() reads pts[i - 1] and pts[i] with i starting
    // at 1, so it needs at least two points.
    explicit Polyline(std::vector<QPointF> points) : pts(std::move(points))
    {
        at.push_back(0);
        for (std::size_t i = 1; i < pts.size(); ++i) at.push_back(at.back() + length(pts[i] - pts[i - 1]));
    }
    double total() const { return at.back(); }
    QPointF point(double t) const
    {
        // d is the distance along the path. For example, with at = {0, 30, 80, 100} and t = 0.5, d
        // is 50. The loop stops at i = 2 because at[2] = 80 is not below 50. The result lies 20/50
        // = 0.4 of the way from pts[1] to pts[2]. A t outside [0, 1] is clamped first, so the ends
        // are returned unchanged.
        const double d = std::clamp(t, 0.0, 1.0) * total();
        std::size_t i = 1;
        while (i + 1 < at.size() && at[i] < d) ++i;
        // A segment of zero length, from a repeated point, would divide by zero. The 1e-9 floor
        // keeps the result finite, and the interpolation fraction is then 0.
        const double seg = std::max(1e-9, at[i] - at[i - 1]);
        return pts[i - 1] + (pts[i] - pts[i - 1]) * ((d - at[i - 1]) / seg);
    }
    // Direction of travel at t, taken from two samples 2% of the length behind and ahead. At the
    // ends the window is clipped to [0, 0.02] or [0.98, 1], so the end direction is still defined.
    double angle(double t) const
    {
        const QPointF behind = point(std::max(0.0, t - 0.02));
        const QPointF ahead = point(std::min(1.0, t + 0.02));
        return std::atan2(ahead.y() - behind.y(), ahead.x() - behind.x());
    }
};

// Carries the scene being filled, its plant and the level's Random through every growth-form
// builder. Each helper below draws from the same Random in the order it is called. Adding,
// removing or reordering a draw therefore shifts every later draw and changes the rest of the
// picture.
struct Builder {
    Scene& scene;
    const Plant& plant;
    Random& random;
    // width and height are copied from the scene when the Builder is made, and they bound all
    // placement and edge tests.
    double width;
    double height;
    // Multiplies leaf, flower and fruit sizes. buildScene sets it between 0.9 and 1.15, and
    // makePart leaves it at 1.
    double zoom = 1.0;
    // When true, framePoint and frameAngle reflect the composition left to right. Builders that
    // set it do so before they place anything.
    bool mirror = false;

    // plant is bound by dereferencing target.plant, so the scene's plant pointer must be set
    // before a Builder is made. buildScene and makePart both set it first.
    Builder(Scene& target, Random& random_)
        : scene(target), plant(*target.plant), random(random_), width(target.width), height(target.height)
    {
    }

    // Leaf length in pixels: 68 times the row's leafSize times zoom. For example, leafSize 1.2 at
    // zoom 1.1 gives 89.76.
    double leafLength() const { return 68.0 * plant.leafSize * zoom; }

    double flowerSize() const { return plant.flowerSize * zoom; }
    // For example, a Pome (9) at zoom 1.1 with fruitLook.scale 1 gives 9.9 pixels.
    double fruitSize() const { return defaultFruitSize(plant.fruit) * zoom * plant.fruitLook.scale; }

    // Mirrors x when the composition is flipped.
    QPointF framePoint(double x, double y) const { return {mirror ? width - x : x, y}; }
    // Pi - angle reflects a direction about the vertical, matching the x flip in framePoint. For
    // example, 0.3 (right and slightly down) becomes Pi - 0.3 (left and slightly down).
    double frameAngle(double angle) const { return mirror ? Pi - angle : angle; }

    // A per-leaf colour. Plants with the Autumn trait first blend their leaf colour with one of
    // the five palette colours at a random weight from 0.2 to 0.8. Every leaf then gets a small
    // random variation, so no two leaves match exactly. It is not const because it draws from
    // random.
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

    // Every item gets its own seed from the shared Random as it is stored, and makePart does the
    // same by hand. The returned reference lives in a vector, so it is only good until the next
    // add.
    Item& add(Item item)
    {
        item.seed = random.next();
        scene.items.push_back(std::move(item));
        return scene.items.back();
    }

    // w0 is the width at the stem's start and w1 at its end. Woody stems take a bark colour, grey
    // for Silvery plants and brown otherwise, replaced outright by stemLook.barkColor when the row
    // gives one. Soft stems take a green derived from the leaf colour, reddened with a weight of
    // 0.6 for RedStem plants.
    void stem(const std::vector<QPointF>& pts, double w0, double w1, int layer, bool woody, double light = 1.0)
    {
        Item item;
        item.kind = Kind::Stem;
        item.pts = pts;
        item.width = w0;
        item.endWidth = w1;
        item.layer = layer;
        item.light = light;
        const bool red = (plant.traits & RedStem) != 0;
        if (woody) {
            item.color = vary(plant.traits & Silvery ? QColor(120, 110, 100) : QColor(105, 80, 58), random, 0.08);
            // Applied after vary, so a bark colour given in the row is used exactly, without the
            // random variation.
            if (plant.stemLook.barkColor) item.color = rgb(*plant.stemLook.barkColor);
            item.surface = StemSurface::Bark;
        } else {
            item.color = mix(rgb(plant.leafColor), red ? QColor(170, 60, 60) : QColor(130, 150, 70), red ? 0.6 : 0.3);
            if (plant.stemLook.speckled) item.surface = StemSurface::Speckled;
        }
        add(item);
    }

    // Builds a leaf without storing it, so that rosettes, conifers and makePart can adjust it
    // before add. ratio is blade width over length and petiole is a fraction of length. Compound
    // forms lengthen len instead of changing ratio. For example, a Heart leaf with len 68 gets a
    // width of 57.8 and a petiole of 30.6, each before its random jitter.
    Item makeLeaf(QPointF at, double angle, double len, int layer)
    {
        Item item;
        item.kind = Kind::Leaf;
        item.leaf = plant.leaf;
        item.pos = at;
        item.angle = angle;
        item.layer = layer;
        item.color = leafColor();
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
        // A petiole fraction given in the row replaces the one chosen by leaf shape.
        if (plant.leafLook.petiole) petiole = *plant.leafLook.petiole;
        item.size = len;
        item.width = len * ratio * random.uniform(0.9, 1.1);
        item.petiole = len * petiole * random.uniform(0.8, 1.2);
        // The row's part count, varied by -1 to +1 for pinnate leaves only, and never below 1.
        item.count = std::max(1, plant.parts.count + (plant.leaf == Leaf::Pinnate ? random.between(-1, 1) : 0));
        // Only scale leaves on a weeping plant are drawn feathery.
        item.feathery = plant.leaf == Leaf::Scale && plant.form == Form::Weeping;
        item.candidate = true;
        return item;
    }

    void leaf(QPointF at, double angle, double len, int layer, double light = 1.0)
    {
        Item item = makeLeaf(at, angle, len, layer);
        item.light = light;
        add(item);
    }

    // Builds a flower without storing it. Its colour varies less than leaves do (0.04), and tilt
    // falls between 0.65 and 1.0. count starts as the row's petal number and some kinds replace
    // it: Spurred falls through to Pea and both draw a floret count instead. Rose and Cup flowers
    // are open by chance, and 45% of tubular flowers take the eye colour as their whole colour.
    Item makeFlower(QPointF at, double up, double size, int layer)
    {
        Item item;
        item.kind = Kind::Flower;
        item.flower = plant.flower;
        item.pos = at;
        item.angle = up;
        item.size = size;
        item.layer = layer;
        item.color = vary(rgb(plant.flowerColor), random, 0.04);
        item.eye = rgb(plant.flowerEye);
        item.tilt = random.uniform(0.65, 1.0);
        item.count = plant.flowerLook.petals;
        switch (plant.flower) {
        case Flower::Spike: item.spike = plant.flowerLook.spike; break;
        case Flower::Spurred:
        case Flower::Pea: item.count = draw(plant.flowerLook.florets); break;
        case Flower::Rose: item.open = random.chance(0.5); break;
        case Flower::Cup: item.open = random.chance(0.65); break;
        case Flower::Tubular:
            if (random.chance(0.45)) item.color = rgb(plant.flowerEye);
            break;
        default: break;
        }
        item.candidate = true;
        return item;
    }

    // Does nothing for a plant without flowers, so placement helpers can call it without checking.
    // makeFlower itself does not check.
    void flower(QPointF at, double up, double size, int layer)
    {
        if (plant.flower == Flower::None) return;
        add(makeFlower(at, up, size, layer));
    }

    // A bud takes the kind of flower it would open into. Plants without flowers start from a fixed
    // green, which then goes through the same luminance test as a flower colour.
    Item makeBud(QPointF at, double angle, double size, int layer)
    {
        Item item;
        item.kind = Kind::Bud;
        item.pos = at;
        item.angle = angle;
        item.size = size;
        item.layer = layer;
        item.flower = plant.flower;
        // A bud is a greener shade of a pale flower, a darker one of any other; magnolia's has the flower's own colour.
        QColor color = plant.flower == Flower::None ? QColor(120, 150, 60) : rgb(plant.flowerColor);
        if (plant.flower == Flower::Cup) color = rgb(plant.flowerColor);
        else if (luminance(color) > 0.85) color = mix(color, QColor(200, 220, 160), 0.35);
        else color = darken(color, 0.08);
        item.color = color;
        item.candidate = true;
        return item;
    }

    void bud(QPointF at, double angle, double size, int layer) { add(makeBud(at, angle, size, layer)); }

    // Builds a fruit without storing it. The stalk defaults to 0.6 to 1.4 times the size. Several
    // kinds replace it with a fixed share or fixed pixels. Finally, the row's stalkBySize and then
    // stalkPixels override it, so stalkPixels wins when both are set.
    Item makeFruit(QPointF at, double hang, double size, int layer)
    {
        Item item;
        item.kind = Kind::Fruit;
        item.fruit = plant.fruit;
        item.pos = at;
        item.angle = hang;
        item.size = size;
        item.layer = layer;
        item.color = vary(rgb(plant.fruitColor), random, 0.06);
        item.stalk = size * random.uniform(0.6, 1.4);
        const FruitLook& look = plant.fruitLook;
        switch (plant.fruit) {
        case Fruit::Drupe:
            // Only drupes can show unripe fruit, and only when the row gives a chance above zero.
            // Otherwise no random draw is made.
            if (look.unripeChance > 0 && random.chance(look.unripeChance)) {
                item.color = mix(item.color, QColor(190, 200, 90), random.uniform(0.4, 0.8));
            }
            break;
        case Fruit::Persimmon:
        case Fruit::Pomegranate:
        case Fruit::Gourd: item.stalk = size * 0.3; break;
        // A samara is drawn as a group of seven wings on a 2-pixel stalk.
        case Fruit::Samara: item.count = 7; item.stalk = 2; break;
        case Fruit::WingChain:
        case Fruit::Pod:
        case Fruit::BeadPod:
        case Fruit::TwistedPod: item.stalk = 6; break;
        case Fruit::Seedhead:
        case Fruit::Rhizome: item.stalk = 0; break;
        default: break;
        }
        if (look.stalkBySize) item.stalk = size * *look.stalkBySize;
        if (look.stalkPixels) item.stalk = *look.stalkPixels;
        item.candidate = true;
        return item;
    }

    // Does nothing for a plant without fruit, as flower() does.
    void fruit(QPointF at, double hang, double size, int layer)
    {
        if (plant.fruit == Fruit::None) return;
        add(makeFruit(at, hang, size, layer));
    }

    // How many fruits of its kind hang together.
    int usualClusterSize(double size)
    {
        // Pome clusters depend on the size passed in, which is already zoomed and jittered. Below
        // 12 pixels they hang in threes to sixes, and larger ones hang singly or in pairs. Kinds
        // not listed hang alone.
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
        // The row's perCluster range overrides the usual count for the fruit kind.
        const int count = plant.fruitLook.perCluster ? draw(*plant.fruitLook.perCluster) : usualClusterSize(size);
        for (int i = 0; i < count; ++i) {
            // spread runs from -1 to 1 across the cluster and fans the fruits up to 0.55 radians
            // either side of hang. For example, with five fruits, i = 0, 2 and 4 give -1, 0 and 1.
            // The max(1.0, …) keeps a pair at -0.5 and 0.5, and a single fruit gets 0.
            const double spread = count == 1 ? 0 : (i - (count - 1) / 2.0) / std::max(1.0, (count - 1) / 2.0);
            const double a = hang + spread * 0.55 + random.uniform(-0.12, 0.12);
            Item item = makeFruit(at, a, size * random.uniform(0.88, 1.08), layer);
            item.stalk *= random.uniform(0.8, 1.3);
            // Clusters of more than three fruits get stalks at least 1.6 times the fruit size, so
            // the fruits spread out.
            if (count > 3) item.stalk = std::max(item.stalk, size * 1.6);
            add(item);
        }
    }

    // Leaves along a stem from t0 to t1, alternate, opposite or whorled, pointing
    // outwards and drooping a little; sizes fall off towards the tip.
    void leavesAlong(const Polyline& line, double t0, double t1, double spacing, double len, int layer, double droop,
                     double shrink = 0.35, double light = 1.0)
    {
        // Whorled plants also count as opposite. whorled then raises the count per node from 2 to
        // 3.
        const bool opposite = (plant.traits & (Opposite | Whorled)) != 0;
        const bool whorled = (plant.traits & Whorled) != 0;
        const double total = line.total() * (t1 - t0);
        // One node per spacing of the covered length, never fewer than one. For example, a
        // 400-pixel line from t0 = 0.1 to t1 = 0.9 covers 320 pixels, which gives 8 nodes at
        // spacing 40.
        const int nodes = std::max(1, static_cast<int>(total / spacing));
        int side = random.chance(0.5) ? 1 : -1;
        for (int i = 0; i < nodes; ++i) {
            // Each node is jittered within its own slot of the span, so the nodes stay in order
            // along the stem.
            const double t = t0 + (t1 - t0) * (i + random.uniform(0.2, 0.8)) / nodes;
            const QPointF at = line.point(t);
            const double along = line.angle(t);
            // Leaves shrink linearly from len at t0 to len × (1 - shrink) at t1. For example, len
            // 80 with shrink 0.35 falls to 52 at the tip, before jitter. The 0.01 floor avoids
            // dividing by zero on an empty span.
            const double size = len * (1.0 - shrink * (t - t0) / std::max(0.01, t1 - t0)) * random.uniform(0.85, 1.12);
            const int count = whorled ? 3 : (opposite ? 2 : 1);
            for (int k = 0; k < count; ++k) {
                // Single leaves alternate sides from node to node, starting on a random side. A
                // pair takes one leaf on each side.
                const int s = count == 1 ? side : (k == 0 ? -1 : 1);
                // The third leaf of a whorl is turned half a turn from the second, so the whorl
                // points three ways.
                double a = along + s * random.uniform(0.65, 1.15) + (whorled && k == 2 ? Pi : 0);
                // Each leaf is pulled toward Down by a randomised share of droop, so leaves hang a
                // little.
                a = towards(a, Down, droop * random.uniform(0.6, 1.2));
                // 40% of middle-layer leaves move to the front layer, so the stem weaves between
                // leaves.
                const int l = (layer == 1 && random.chance(0.4)) ? 2 : layer;
                leaf(at, a, size, l, light * random.uniform(0.9, 1.05));
            }
            side = -side;
        }
    }

    // Runs last in buildScene, so every built item can be a host. The insect lands on a flower or
    // leaf of layer 1 or above whose position lies more than 40 pixels inside every edge. If there
    // is no such host, nothing is added.
    void insectMaybe(double chance)
    {
        if (!random.chance(chance)) return;
        // On a random flower or leaf of the middle or front layer, away from the edges.
        std::vector<std::size_t> hosts;
        for (std::size_t i = 0; i < scene.items.size(); ++i) {
            const Item& item = scene.items[i];
            if (item.layer >= 1 && (item.kind == Kind::Flower || item.kind == Kind::Leaf) && item.pos.x() > 40 &&
                item.pos.x() < width - 40 && item.pos.y() > 40 && item.pos.y() < height - 40) {
                hosts.push_back(i);
            }
        }
        if (hosts.empty()) return;
        const Item& host =
            scene.items[hosts[static_cast<std::size_t>(random.between(0, static_cast<int>(hosts.size()) - 1))]];
        Item insect;
        insect.kind = Kind::Insect;
        insect.layer = 2;
        // Takes one of the first three Bug values. Butterflies are drawn larger (26 to 34) than
        // the rest (14 to 20).
        insect.bug = static_cast<Bug>(random.between(0, 2));
        insect.size = insect.bug == Bug::Butterfly ? random.uniform(26, 34) : random.uniform(14, 20);
        // On a leaf, the insect sits past the petiole, halfway along the blade. On a flower, it
        // sits at the flower's position.
        insect.pos = host.kind == Kind::Leaf ? host.pos + polar(host.angle, host.petiole + host.size * 0.5) : host.pos;
        insect.angle = random.uniform(0, 2 * Pi);
        insect.candidate = true;
        add(insect);
    }
};

// ---- Light and backdrop -----------------------------------------------------

void chooseLight(Scene& scene, Random& random, bool low)
{
    // Light comes from either side of straight up. Low light, used at dusk, tilts 1.0 to 1.25
    // radians from vertical. Other light tilts 0.3 to 0.95.
    const double side = random.chance(0.5) ? 1 : -1;
    const double a = Up + side * (low ? random.uniform(1.0, 1.25) : random.uniform(0.3, 0.95));
    scene.light.toward = polar(a, 1);
    scene.warmth = random.uniform(-0.3, 0.8);
    // warmth from -0.3 to 0.8 maps to a blend weight of 0.35 to 0.9 between the cool and warm
    // tints. For example, warmth 0.2 gives 0.6.
    scene.light.tint = mix(QColor(235, 245, 255), QColor(255, 232, 190), (scene.warmth + 1) / 2);
    scene.light.shadowDistance = random.uniform(7, 12);
    scene.vignette = random.uniform(0.18, 0.34);
}

// A backdrop for a pick in [0, 1): the first one whose bound the pick lies
// below, or the last one.
struct Share {
    // Exclusive upper bound of the pick range that selects this backdrop.
    double below;
    Backdrop backdrop;
};
// The shares must be listed in rising order of below. For example, a branch with pick 0.5 fails
// 0.4, passes 0.7 and gets Foliage, while pick 0.9 passes none and gets Forest.
Backdrop byPick(double pick, std::initializer_list<Share> shares, Backdrop rest)
{
    for (const Share& share : shares) {
        if (pick < share.below) return share.backdrop;
    }
    return rest;
}

// Where a plant of its growth form is seen against.
Backdrop backdropFor(const Plant& plant, double pick)
{
    using enum Backdrop;
    // Creepers always get Soil. Vines with the Wall trait always get Wall. The Water trait forces
    // Water for grasses, swords, herbs and shrubs. Swords also go to Water on a pick below 0.3. In
    // every other case the pick chooses among the listed shares.
    switch (plant.form) {
    case Form::Branch:
    case Form::Conifer: return byPick(pick, {{0.4, Sky}, {0.7, Foliage}, {0.85, Dusk}}, Forest);
    case Form::Weeping: return byPick(pick, {{0.55, Water}}, Sky);
    case Form::Vine:
        if (plant.traits & Trait::Wall) return Wall;
        return byPick(pick, {{0.3, Fence}, {0.55, Foliage}, {0.8, Sky}, {0.9, Dusk}}, Forest);
    case Form::Creeper: return Soil;
    case Form::Rosette: return byPick(pick, {{0.6, Soil}}, Meadow);
    case Form::Grass:
    case Form::Sword:
        if ((plant.traits & Trait::Water) || (plant.form == Form::Sword && pick < 0.3)) return Water;
        return byPick(pick, {{0.6, Meadow}, {0.85, Sky}}, Dusk);
    case Form::Herb:
    case Form::Shrub:
        if (plant.traits & Trait::Water) return Water;
        return byPick(pick, {{0.4, Meadow}, {0.6, Sky}, {0.78, Foliage}, {0.9, Dusk}}, Forest);
    }
    // Reached only for a form value that no case names.
    return Foliage;
}

// Chooses the backdrop and then the colours and depths drawn behind the plant. The random draws
// always happen in the same order whatever backdrop is chosen, so later choices keep their place
// in the Random sequence.
void chooseBackdrop(Scene& scene, Random& random)
{
    const Plant& plant = *scene.plant;
    scene.backdrop = backdropFor(plant, random.unit());
    // White flowers read best against something darker than a pale sky.
    if (luminance(rgb(plant.flowerColor)) > 0.9 && scene.backdrop == Backdrop::Sky && random.chance(0.6)) {
        scene.backdrop = Backdrop::Foliage;
    }
    scene.horizon = random.uniform(0.45, 0.7);
    // Rosettes replace the horizon drawn above with a smaller value, 0.18 to 0.3. The first draw
    // still happens.
    if (plant.form == Form::Rosette) scene.horizon = random.uniform(0.18, 0.3);
    // The far greens differ from picture to picture: olive, teal, yellow-green, blue-grey, warm.
    static constexpr std::uint32_t Distances[] = {0x6e7a3c, 0x3c6e64, 0x96a046, 0x5a6e82, 0x82704e, 0x466e46, 0x7a8a5a};
    // A far green that is three quarters one of seven fixed tones and one quarter the plant's own
    // leaf colour, then varied.
    scene.distance = vary(mix(rgb(plant.leafColor), rgb(Distances[random.between(0, 6)]), 0.75), random, 0.1);
    static constexpr std::uint32_t Grounds[] = {0x6e823c, 0x8a8a46, 0x5a7a3a, 0x9a9050, 0x7a8c4a};
    scene.ground = vary(rgb(Grounds[random.between(0, 4)]), random, 0.1);
    scene.sky = mix(QColor(110, 160, 225), QColor(175, 210, 240), random.unit());
    // Soil replaces the ground colour drawn two steps earlier, and that draw still takes its place
    // in the sequence.
    if (scene.backdrop == Backdrop::Soil) scene.ground = vary(QColor(120, 96, 70), random, 0.1);
    // Shadow strength rises with how close the backdrop stands behind the plant. Sky and dusk get
    // none, and soil, wall and fence get 0.45. This field is not touched by chooseLight, so a
    // later call to chooseLight at dusk keeps it.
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
    // Samples a cubic curve through four control points into segments pieces, 16 unless the caller
    // asks for more.
    return cubic(a, b, c, d, segments);
}

// ---- Branches of trees and shrubs --------------------------------------------

void thornsAlong(Builder& builder, const Polyline& line, double stemWidth, int layer)
{
    // Thorns start at 0.15 and stop before 0.95, with steps of 0.12 to 0.25, which gives four to
    // seven thorns. Each thorn is about 1.3 times the stem width, clamped to 4 to 12 pixels and
    // then scaled by the row's thornScale. For example, a 12-pixel stem gives 15.6, which clamps
    // to 12.
    Random& random = builder.random;
    for (double t = 0.15; t < 0.95; t += random.uniform(0.12, 0.25)) {
        Item thorn;
        thorn.kind = Kind::Thorn;
        thorn.pos = line.point(t);
        thorn.angle = line.angle(t) + (random.chance(0.5) ? 1 : -1) * random.uniform(0.7, 1.2);
        thorn.size = std::clamp(stemWidth * 1.3, 4.0, 12.0) * builder.plant.stemLook.thornScale;
        thorn.color = QColor(120, 96, 70);
        thorn.layer = layer;
        builder.add(thorn);
    }
}

// Declared ahead because twigsOf and branchingLimb call each other.
void branchingLimb(Builder& builder, QPointF from, double angle, double len, double stemWidth, int depth, int layer,
                   double light);

// A limb (depth 0) gets two to four twigs and a twig gets one or two. They alternate sides and
// spread over 0.3 to 0.9 of the parent. Each is 40–60% of the parent's length and 55% of its
// width, with a floor of 1.5. Recursion stops because branchingLimb only calls back while depth <
// 2 and the length exceeds 60.
void twigsOf(Builder& builder, const Polyline& line, double len, double stemWidth, int depth, int layer, double light)
{
    Random& random = builder.random;
    const int twigs = depth == 0 ? random.between(2, 4) : random.between(1, 2);
    for (int i = 0; i < twigs; ++i) {
        const double t = 0.3 + 0.6 * (i + random.uniform(0.0, 0.8)) / twigs;
        const double side = (i % 2 ? 1 : -1);
        branchingLimb(builder, line.point(t), line.angle(t) + side * random.uniform(0.45, 0.9),
                      len * random.uniform(0.4, 0.6), std::max(1.5, stemWidth * 0.55), depth + 1, layer, light);
    }
}

// Leaves along a limb; on a tree in flower before its leaves, only a few
// small ones on the twigs.
void limbLeaves(Builder& builder, const Polyline& line, int depth, int layer, double light)
{
    const Plant& plant = builder.plant;
    // Leaves on the back layer are drawn at 80% size.
    const double leafLength = builder.leafLength() * (layer == 0 ? 0.8 : 1.0);
    const bool leafless = (plant.traits & Leafless) != 0;
    const double spacing = plant.leaf == Leaf::Pinnate || plant.leaf == Leaf::Bipinnate ? leafLength * 0.8
                                                                                        : leafLength * 0.42;
    // A leafless tree gets no leaves on the limb itself, only sparse ones on its twigs. Those twig
    // leaves are 2.5 times as far apart and 70% as long.
    if (leafless && depth == 0) return;
    // On the limb, leaves start at 0.45 of its length, leaving its base bare. On twigs they start
    // at 0.12.
    const double from = depth == 0 ? 0.45 : 0.12;
    builder.leavesAlong(line, from, 0.98, leafless ? spacing * 2.5 : spacing, leafLength * (leafless ? 0.7 : 1.0),
                        layer, 0.28, 0.3, light);
}

// Many small flowers on one stalk, shown as one item.
bool isInflorescence(Flower flower)
{
    // Kinds drawn as one item for a whole cluster of small flowers. Branches place these at twig
    // ends rather than one by one.
    return flower == Flower::Panicle || flower == Flower::Umbel || flower == Flower::Lacecap || flower == Flower::Pea ||
           flower == Flower::Raceme || flower == Flower::Catkin || flower == Flower::Smoke || flower == Flower::Spike;
}

// Flowers crowd along the bare twig; magnolia's cups and buds stand upright.
void flowersAlongBareTwig(Builder& builder, const Polyline& line, double size, int layer)
{
    // Cups are placed with steps 1.8 times longer and stand more upright. 35% of them are buds,
    // and the twig's tip always ends in one more cup. Other flowers sit half their size out from
    // the twig.
    Random& random = builder.random;
    const bool cups = builder.plant.flower == Flower::Cup;
    for (double t = 0.2; t < 0.97; t += random.uniform(0.1, 0.2) * (cups ? 1.8 : 1.0)) {
        const QPointF at = line.point(t);
        const double up =
            towards(line.angle(t) + (random.chance(0.5) ? 1 : -1) * random.uniform(0.3, 0.9), Up, cups ? 0.75 : 0.4);
        if (cups) {
            if (random.chance(0.35)) builder.bud(at, up, size * 1.1, layer);
            else builder.flower(at, up, size * random.uniform(0.85, 1.05), layer);
        } else {
            builder.flower(at + polar(up, size * 0.5), up, size * random.uniform(0.85, 1.1), layer);
        }
    }
    if (cups) builder.flower(line.point(1.0), towards(line.angle(1.0), Up, 0.5), size, layer);
}

// An inflorescence at the twig's end and maybe one more from its side;
// catkins and hanging racemes droop.
void inflorescencesAtTwigEnd(Builder& builder, const Polyline& line, double size, int depth, int layer)
{
    Random& random = builder.random;
    // Catkins, and racemes the row marks as hanging, are pulled toward Down. All other
    // inflorescences are pulled toward Up.
    const bool hanging = builder.plant.flower == Flower::Catkin || builder.plant.flowerLook.hangingRacemes;
    const double up = hanging ? towards(line.angle(1.0), Down, 0.8) : towards(line.angle(1.0), Up, 0.4);
    builder.flower(line.point(1.0), up, size * random.uniform(0.85, 1.1), layer);
    // The limb itself always gets the second, side inflorescence. A twig gets one half the time.
    if (depth == 0 || random.chance(0.5)) {
        const double t = random.uniform(0.5, 0.85);
        double a = line.angle(t) + (random.chance(0.5) ? 1 : -1) * 0.7;
        a = hanging ? towards(a, Down, 0.8) : towards(a, Up, 0.3);
        builder.flower(line.point(t), a, size * random.uniform(0.7, 0.95), layer);
    }
}

// One to three single flowers (or buds): at the twig's end and from its side.
void flowersAtTwigEnd(Builder& builder, const Polyline& line, double size, int layer)
{
    Random& random = builder.random;
    // The first flower sits at the tip, facing the twig's direction. Up to two more come off the
    // side between 0.45 and 0.95. Flowers sit 0.8 of their size out from the stem. 18% become
    // buds, which sit on the stem point itself.
    const int n = random.between(1, 3);
    for (int i = 0; i < n; ++i) {
        const double t = i == 0 ? 1.0 : random.uniform(0.45, 0.95);
        const double a = i == 0 ? line.angle(1.0)
                                : line.angle(t) + (random.chance(0.5) ? 1 : -1) * random.uniform(0.5, 1.0);
        const QPointF at = line.point(t) + polar(a, size * 0.8);
        if (random.chance(0.18)) builder.bud(line.point(t), a, size * 0.9, layer);
        else builder.flower(at, a, size * random.uniform(0.85, 1.1), layer);
    }
}

// Berries packed all along the twig.
void berriesAlongTwig(Builder& builder, const Polyline& line, int layer)
{
    Random& random = builder.random;
    // The fixed step from 0.2 to below 0.95 places about 17 berries. Each is pushed 2 to 5 pixels
    // to a random side and faces a random direction.
    for (double s = 0.2; s < 0.95; s += 0.045) {
        const QPointF at = line.point(s) +
                           polar(line.angle(s) + (random.chance(0.5) ? 1 : -1) * Pi / 2, random.uniform(2, 5));
        builder.fruit(at, random.uniform(0, 2 * Pi), builder.fruitSize() * random.uniform(0.85, 1.1), layer);
    }
}

// Fruit for one branch: one or two clusters. Tallow and aril fruits point up along the twig
// instead of hanging. When the row says fruit grows along the twigs, berries fill the whole twig
// once and no clusters are placed.
void limbFruit(Builder& builder, const Polyline& line, int layer)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const int clusters = random.between(1, 2);
    for (int i = 0; i < clusters; ++i) {
        const double t = random.uniform(0.4, 1.0);
        double hang = Down + random.uniform(-0.35, 0.35);
        if (plant.fruit == Fruit::Tallow || plant.fruit == Fruit::Aril) hang = towards(line.angle(t), Up, 0.3);
        if (plant.fruitLook.alongTwigs) {
            berriesAlongTwig(builder, line, layer);
            return;
        }
        builder.fruitCluster(line.point(t), hang, layer);
    }
}

// A branch with twigs, leaves, flowers and fruit; used by trees and shrubs.
// depth 0 is the limb itself, 1 and 2 its twigs.
void branchingLimb(Builder& builder, QPointF from, double angle, double len, double stemWidth, int depth, int layer,
                   double light)
{
    // Grows one branch and, through twigsOf, its twigs. Within one call, items are added in this
    // order: stem, thorns, twigs, leaves, flowers, fruit. The final stable sort keeps that order
    // within a layer, so a limb's leaves paint over its own twigs on the same layer.
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const bool woody = (plant.traits & Woody) != 0 || plant.form == Form::Branch;
    const double bend = random.uniform(-0.35, 0.35);
    // bend turns the end point by half as much as it turns the incoming tangent, giving a gentle S
    // or C.
    const QPointF end = from + polar(angle + bend * 0.5, len);
    const std::vector<QPointF> pts =
        curve(from, from + polar(angle, len * 0.35), end - polar(angle + bend, len * 0.35), end);
    // The limb itself always gets bark. Twigs get bark only on woody plants and Branch forms.
    builder.stem(pts, stemWidth, std::max(1.2, stemWidth * 0.35), layer, woody || depth == 0, light);
    const Polyline line(pts);
    if (plant.traits & Thorny) thornsAlong(builder, line, stemWidth, layer);
    if (depth < 2 && len > 60) twigsOf(builder, line, len, stemWidth, depth, layer, light);
    limbLeaves(builder, line, depth, layer, light);
    // A plant without fruit always shows flowers. Otherwise a branch flowers on a 55% chance, and
    // in a picture whose seed is even every branch flowers. The chance is still drawn on every
    // branch, so the sequence of draws stays the same.
    const bool showFlowers = plant.flower != Flower::None &&
                             (plant.fruit == Fruit::None || random.chance(0.55) || builder.scene.seed % 2 == 0);
    // A branch without flowers shows fruit whenever the plant has any. A flowering branch shows
    // fruit too, 45% of the time.
    const bool showFruit = plant.fruit != Fruit::None && (!showFlowers || random.chance(0.45));
    // Flowers and fruit go to the front layer, except on a branch in the back layer, where they
    // stay at the back.
    const int flowerLayer = layer == 0 ? 0 : 2;
    if (showFlowers) {
        const double size = builder.flowerSize() * (layer == 0 ? 0.8 : 1.0);
        if (plant.traits & Leafless) flowersAlongBareTwig(builder, line, size, flowerLayer);
        else if (isInflorescence(plant.flower)) inflorescencesAtTwigEnd(builder, line, size, depth, flowerLayer);
        else flowersAtTwigEnd(builder, line, size, flowerLayer);
    }
    if (showFruit) limbFruit(builder, line, flowerLayer);
}

// A pear's branches hang heavy with fruit. The one limb other trees show
// can cross the top of the picture and leave the rest of it bare; a pear
// shows an upper limb running down across the picture and a lower one from
// the same side rising under it, both in leaf and fruit.
void pearLimbs(Builder& builder)
{
    // A pear gets two limbs from the same side. The upper one enters 15–35% down and slopes down
    // by 0.2 to 0.45 radians. The lower one starts 35–50% of the height below it, level or rising,
    // and is built as a depth-1 twig 8 pixels wide, so it has fewer twigs.
    Random& random = builder.random;
    const double y = random.uniform(0.15, 0.35) * builder.height;
    branchingLimb(builder, builder.framePoint(-15, y), builder.frameAngle(random.uniform(0.2, 0.45)),
                  builder.width * random.uniform(0.8, 0.95), random.uniform(10, 15), 0, 1, 1.0);
    branchingLimb(builder, builder.framePoint(-15, y + random.uniform(0.35, 0.5) * builder.height),
                  builder.frameAngle(random.uniform(-0.25, 0.05)), builder.width * random.uniform(0.55, 0.7), 8, 1, 1,
                  0.95);
}

// mirror is chosen first, so every point and angle below is reflected with it. The soft branch
// behind enters from the right edge, pointing back into the picture, on the back layer at 82%
// light.
void buildBranch(Builder& builder)
{
    Random& random = builder.random;
    builder.mirror = random.chance(0.5);
    const double width = builder.width;
    const double height = builder.height;
    // A soft branch behind.
    branchingLimb(builder, builder.framePoint(width + 10, random.uniform(0.1, 0.4) * height),
                  builder.frameAngle(Pi + random.uniform(-0.3, 0.3)), width * 0.6, 8, 1, 0, 0.82);
    // Pears replace the single main limb and optional second limb with pearLimbs.
    if (builder.plant.fruit == Fruit::Pear) {
        pearLimbs(builder);
        return;
    }
    // The main branch enters from one side.
    const double y = random.uniform(0.25, 0.7) * height;
    const double a = random.uniform(-0.45, 0.25);
    branchingLimb(builder, builder.framePoint(-15, y), builder.frameAngle(a), width * random.uniform(0.78, 0.95),
                  builder.plant.traits & Woody ? random.uniform(10, 15) : 7, 0, 1, 1.0);
    if (random.chance(0.5)) {
        // Half the time a second limb enters from the same side. Its height is clamped to 10–90%
        // of the picture, so it never enters at a corner.
        branchingLimb(
            builder,
            builder.framePoint(-15, std::clamp(y + random.uniform(-0.35, 0.35) * height, 0.1 * height, 0.9 * height)),
            builder.frameAngle(random.uniform(-0.5, 0.4)), width * random.uniform(0.45, 0.6), 7, 1, 1, 0.95);
    }
}

// Leaves along a hanging twig: tamarisk's feathery sprays, or a willow's
// narrow leaves hanging in two ranks.
void leavesOnHangingTwig(Builder& builder, const Polyline& line, int layer)
{
    // Scale-leaved twigs get seven feathery sprays at fixed steps, each half a leaf long. Other
    // twigs get dense leaves every 0.035 to 0.06 of their length on random sides. On the middle
    // layer 40% of those move to the front. Back-layer leaves are shaded to 82%.
    Random& random = builder.random;
    const double leafLength = builder.leafLength() * (layer == 0 ? 0.8 : 1.0);
    if (builder.plant.leaf == Leaf::Scale) {
        for (double t = 0.1; t < 0.95; t += 0.14) {
            builder.leaf(line.point(t), towards(line.angle(t) + (random.chance(0.5) ? 0.5 : -0.5), Down, 0.5),
                         leafLength * 0.5, layer);
        }
        return;
    }
    for (double t = 0.05; t < 0.98; t += random.uniform(0.035, 0.06)) {
        const double side = random.chance(0.5) ? 1 : -1;
        const double a = towards(line.angle(t) + side * random.uniform(0.3, 0.7), Down, 0.35);
        builder.leaf(line.point(t), a, leafLength * random.uniform(0.8, 1.1),
                     layer == 1 && random.chance(0.4) ? 2 : layer, layer == 0 ? 0.82 : 1.0);
    }
}

// Catkins hang from the twig; other flowers turn up.
void flowersOnHangingTwig(Builder& builder, const Polyline& line, int layer)
{
    Random& random = builder.random;
    // Flowers start between 0.15 and 0.3 and repeat every 0.18 to 0.3 of the twig. Flowers of a
    // back-layer twig stay on the back layer.
    for (double t = random.uniform(0.15, 0.3); t < 0.95; t += random.uniform(0.18, 0.3)) {
        const double a = builder.plant.flower == Flower::Catkin
                             ? towards(line.angle(t) + random.uniform(-0.8, 0.8), Down, 0.6)
                             : towards(line.angle(t) + random.uniform(-0.6, 0.6), Up, 0.3);
        builder.flower(line.point(t), a, builder.flowerSize() * random.uniform(0.8, 1.1), layer == 0 ? 0 : 2);
    }
}

// The i-th of n twigs hanging from above the picture.
void hangingTwig(Builder& builder, int layer, int i, int n)
{
    // The i-th twig is centred in its own slot across the middle 84% of the width. It starts 10
    // pixels above the top edge and ends between 65% and 105% of the height. sway bends it
    // sideways by up to 60 pixels. Only scale-leaved twigs are drawn with bark.
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const double x = builder.width * (0.08 + 0.84 * (i + random.uniform(0.1, 0.9)) / n);
    const double bottom = builder.height * random.uniform(0.65, 1.05);
    const double sway = random.uniform(-60, 60);
    const std::vector<QPointF> pts = curve(QPointF(x - sway * 0.5, -10), QPointF(x, bottom * 0.3),
                                           QPointF(x + sway, bottom * 0.7), QPointF(x + sway * 0.8, bottom));
    builder.stem(pts, layer == 0 ? 2.2 : 3.0, 1.0, layer, plant.leaf == Leaf::Scale, layer == 0 ? 0.82 : 1.0);
    const Polyline line(pts);
    leavesOnHangingTwig(builder, line, layer);
    if (plant.flower != Flower::None) flowersOnHangingTwig(builder, line, layer);
}

// Twigs hanging from above: four soft ones behind, four to six in front.
void buildWeeping(Builder& builder)
{
    // The front count is drawn once, before any twig is built. The back layer always has four
    // twigs.
    const int twigs = builder.random.between(4, 6);
    for (int layer = 0; layer <= 1; ++layer) {
        const int n = layer == 0 ? 4 : twigs;
        for (int i = 0; i < n; ++i) hangingTwig(builder, layer, i, n);
    }
}

// Three sprays of needles from one side. The first pass lies on the back layer near the top. The
// second and third lie on the middle layer in the upper and lower parts. Along each stem, sprays
// alternate at random sides and 40% of front ones move forward. 35% of front-pass sprays also
// carry a fruit 40% of a leaf length out.
void buildConifer(Builder& builder)
{
    Random& random = builder.random;
    builder.mirror = random.chance(0.5);
    const double width = builder.width;
    const double height = builder.height;
    for (int pass = 0; pass < 3; ++pass) {
        const int layer = pass == 0 ? 0 : 1;
        const double y = pass == 0
                             ? random.uniform(0.1, 0.3) * height
                             : (pass == 1 ? random.uniform(0.2, 0.4) * height : random.uniform(0.6, 0.8) * height);
        const QPointF from = builder.framePoint(-10, y);
        const double a = builder.frameAngle(random.uniform(-0.3, 0.1));
        const double len = width * (layer == 0 ? 0.7 : 0.9);
        const std::vector<QPointF> pts =
            curve(from, from + polar(a, len * 0.3), from + polar(a + 0.15, len * 0.7), from + polar(a + 0.1, len));
        builder.stem(pts, layer == 0 ? 7 : 10, 3, layer, true, layer == 0 ? 0.8 : 1.0);
        const Polyline line(pts);
        for (double t = 0.08; t < 0.98; t += random.uniform(0.07, 0.11)) {
            const double side = random.chance(0.5) ? 1 : -1;
            const double angle = line.angle(t) + side * random.uniform(0.35, 0.8);
            Item spray = builder.makeLeaf(line.point(t), angle, builder.leafLength() * random.uniform(0.8, 1.2), layer);
            spray.light = layer == 0 ? 0.8 : random.uniform(0.9, 1.05);
            if (layer == 1 && random.chance(0.4)) spray.layer = 2;
            builder.add(spray);
            if (layer == 1 && random.chance(0.35)) {
                builder.fruit(line.point(t) + polar(angle, builder.leafLength() * 0.4), angle + side * 0.8,
                              builder.fruitSize(), 2);
            }
        }
    }
}

// ---- Upright: stems rising from the ground (herbs and shrubs) -------------

// Blurred companions behind, on the back layer.
void uprightCompanions(Builder& builder)
{
    // Two soft stems rise from below the bottom edge to 30–50% of the height, on the back layer at
    // 80% light. Their leaves and flowers are smaller, so they read as distant.
    Random& random = builder.random;
    const double width = builder.width;
    const double height = builder.height;
    for (int i = 0; i < 2; ++i) {
        const double x = width * random.uniform(0.1, 0.9);
        const double top = height * random.uniform(0.3, 0.5);
        const std::vector<QPointF> pts =
            curve(QPointF(x, height + 10), QPointF(x + random.uniform(-20, 20), height * 0.75),
                  QPointF(x + random.uniform(-30, 30), top + 60), QPointF(x + random.uniform(-30, 30), top));
        builder.stem(pts, 4, 1.5, 0, false, 0.8);
        const Polyline line(pts);
        builder.leavesAlong(line, 0.2, 0.95, builder.leafLength() * 0.6, builder.leafLength() * 0.75, 0, 0.25, 0.35,
                            0.8);
        if (builder.plant.flower != Flower::None) {
            builder.flower(line.point(1.0), Up + random.uniform(-0.3, 0.3), builder.flowerSize() * 0.8, 0);
        }
    }
}

// One stem of an upright plant, as its side branches and top see it.
struct UprightStem {
    // Holds a reference to the stem's Polyline. An UprightStem must not outlive that line.
    // uprightStem builds both in the same scope.
    const Polyline& line;
    double leafLength;
    // Set for pinnate or palmate leaves or leafSize above 1.2. It widens leaf spacing on side
    // branches.
    bool spaced;  // leaves set wide apart: compound, palmate or large ones
    bool woody;
    bool shrub;
};

// A side branch with leaves, ending in a flower or bearing fruit; on a
// leafless shrub a bare twig.
void uprightSideBranch(Builder& builder, const UprightStem& stem)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const Polyline& line = stem.line;
    const double t = random.uniform(0.35, 0.75);
    const double a = towards(line.angle(t) + (random.chance(0.5) ? 1 : -1) * random.uniform(0.5, 0.8), Up, 0.2);
    // On a leafless shrub, the side branch is a bare branchingLimb twig, which can carry flowers
    // along it.
    if (stem.shrub && (plant.traits & Leafless)) {
        branchingLimb(builder, line.point(t), a, builder.height * random.uniform(0.3, 0.45), 4, 1, 1, 1.0);
        return;
    }
    // A side branch is 18–30% of the picture height and bends toward Up at its end. It ends in a
    // flower when the plant flowers and is not leafless. Otherwise it carries a fruit cluster
    // hanging near its end, if the plant has fruit.
    const double sideLength = builder.height * random.uniform(0.18, 0.3);
    const QPointF from = line.point(t);
    const QPointF to = from + polar(a, sideLength);
    const std::vector<QPointF> pts =
        curve(from, from + polar(a, sideLength * 0.4), to - polar(towards(a, Up, 0.5), sideLength * 0.3), to);
    builder.stem(pts, stem.shrub ? 3.5 : 2.8, 1.3, 1, stem.woody);
    const Polyline side(pts);
    builder.leavesAlong(side, 0.25, 0.92, stem.leafLength * (stem.spaced ? 0.8 : 0.5), stem.leafLength * 0.75, 1, 0.22,
                        0.35);
    if (plant.flower != Flower::None && !(plant.traits & Leafless)) {
        const double up = towards(side.angle(1.0), Up, 0.5);
        builder.flower(side.point(1.0) + polar(up, builder.flowerSize() * 0.4), up,
                       builder.flowerSize() * random.uniform(0.75, 0.95), 2);
    } else if (plant.fruit != Fruit::None) {
        builder.fruitCluster(side.point(random.uniform(0.6, 1.0)), Down + random.uniform(-0.3, 0.3), 2);
    }
}

// Flowers all along a stem that has no leaves yet (forsythia).
void flowersAlongBareStem(Builder& builder, const Polyline& line)
{
    Random& random = builder.random;
    // Flowers start at 0.3 and repeat every 0.06 to 0.1 of the stem. Each sits 0.6 of its size out
    // to a random side.
    for (double t = 0.3; t < 0.98; t += random.uniform(0.06, 0.1)) {
        const double a = line.angle(t) + (random.chance(0.5) ? 1 : -1) * random.uniform(0.4, 1.0);
        builder.flower(line.point(t) + polar(a, builder.flowerSize() * 0.6), a,
                       builder.flowerSize() * random.uniform(0.85, 1.1), 2);
    }
}

// Flowers along an axis (spikes, racemes, panicles, whorls ...) end the stem.
bool onAnAxis(Flower flower)
{
    // Kinds drawn as one item running along the stem's top. axisAtTop places them.
    switch (flower) {
    case Flower::Whorls:
    case Flower::Spike:
    case Flower::Raceme:
    case Flower::Panicle:
    case Flower::Helmet:
    case Flower::Pea:
    case Flower::Cross:
    case Flower::Spurred:
    case Flower::Umbel:
    case Flower::Cyathium:
    case Flower::Tiny: return true;
    default: return false;
    }
}

// Flowers seen from the side on short stalks of their own.
bool onStalks(Flower flower)
{
    // Kinds seen from the side. stalkedFlowersAtTop gives each its own short stalk.
    return flower == Flower::Lily || flower == Flower::Trumpet || flower == Flower::Bell || flower == Flower::Thistle ||
           flower == Flower::Tubular;
}

void axisAtTop(Builder& builder, const Polyline& line, QPointF tip, double up)
{
    Random& random = builder.random;
    // The flower item starts 4 pixels back from the tip, so it overlaps the stem end.
    builder.flower(tip - polar(up, 4), up, builder.flowerSize() * random.uniform(0.85, 1.1), 2);
    // When the row says so, four more flowers (at 0.4, 0.55, 0.7 and 0.85) stand out of the leaf
    // axils, 1.2 radians to either side.
    if (builder.plant.flowerLook.flowersInAxils) {
        for (double t = 0.4; t < 0.9; t += 0.15) {
            builder.flower(line.point(t), line.angle(t) + (random.chance(0.5) ? 1.2 : -1.2), builder.flowerSize(), 2);
        }
    }
}

void stalkedFlowersAtTop(Builder& builder, const Polyline& line, QPointF tip, double up)
{
    Random& random = builder.random;
    const Flower kind = builder.plant.flower;
    // Bells get no stalked flowers at the tip. Instead they hang in six along the arching stem,
    // from 0.3 to below 0.95. Other kinds get one to three flowers on 8-pixel stalks. Lilies
    // alternate to either side of up.
    const int n = kind == Flower::Bell ? 0 : random.between(1, 3);
    for (int k = 0; k < n; ++k) {
        double a = k == 0 ? towards(up + random.uniform(-0.6, 0.6), Up, 0.3) : up + (k == 1 ? 0.9 : -0.9);
        if (kind == Flower::Lily) a = up + (k % 2 ? -1 : 1) * random.uniform(1.0, 1.5);
        const QPointF at = tip + polar(a, 8);
        builder.stem({tip, (tip + at) / 2 + QPointF(0, -3), at}, 2, 1.5, 1, false);
        builder.flower(at, a, builder.flowerSize() * random.uniform(0.85, 1.05), 2);
    }
    if (kind == Flower::Bell) {
        // Bells hang under the arching stem.
        for (double t = 0.3; t < 0.95; t += 0.11) {
            builder.flower(line.point(t), Down + random.uniform(-0.25, 0.25), builder.flowerSize(), 2);
        }
    }
    // 60% of these stems also get a bud at the tip.
    if (random.chance(0.6)) builder.bud(tip, up + random.uniform(-0.8, 0.8), builder.flowerSize() * 1.1, 2);
}

// Face-view flowers at the top and in the upper axils.
void faceFlowersAtTop(Builder& builder, const Polyline& line, QPointF tip, double up)
{
    Random& random = builder.random;
    // The top flower sits just beyond the tip. Zero to two more come from the upper stem on thin
    // stalks 1.2 flower sizes long. 35% of those are buds.
    builder.flower(tip + polar(up, builder.flowerSize() * 0.3), up, builder.flowerSize() * random.uniform(0.9, 1.1), 2);
    const int more = random.between(0, 2);
    for (int k = 0; k < more; ++k) {
        const double t = random.uniform(0.55, 0.85);
        const double a = towards(line.angle(t) + (random.chance(0.5) ? 1 : -1) * 0.8, Up, 0.3);
        const QPointF at = line.point(t) + polar(a, builder.flowerSize() * 1.2);
        builder.stem({line.point(t), (line.point(t) + at) / 2, at}, 1.8, 1.4, 1, false);
        if (random.chance(0.35)) builder.bud(at, a, builder.flowerSize() * 0.8, 2);
        else builder.flower(at, a, builder.flowerSize() * random.uniform(0.75, 0.95), 2);
    }
}

// Capsules and burrs up the upper stem, or hanging clusters at the top.
void fruitAtTop(Builder& builder, const Polyline& line, QPointF tip, double up)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const Fruit kind = plant.fruit;
    // Capsules, burrs and similar fruits repeat up the upper stem from 0.45. Lanterns hang down
    // and get nothing at the tip. The row's spreading flag lets fruits point any way from the
    // stem. All other fruits get one cluster at the tip, turned halfway down, and one hanging from
    // 0.5 to 0.8.
    if (kind == Fruit::Lantern || kind == Fruit::Spiny || kind == Fruit::Burr || kind == Fruit::Millstone ||
        kind == Fruit::PoppyHead || kind == Fruit::Needles) {
        for (double t = 0.45; t < 1.0; t += random.uniform(0.14, 0.22)) {
            double hang = kind == Fruit::Lantern ? Down + random.uniform(-0.3, 0.3)
                                                 : towards(line.angle(t) + random.uniform(-0.9, 0.9), Up, 0.4);
            if (plant.fruitLook.spreading) hang = line.angle(t) + random.uniform(-1.2, 1.2);
            builder.fruitCluster(line.point(t), hang, 2);
        }
        if (kind != Fruit::Lantern) builder.fruitCluster(tip, up, 2);
    } else {
        builder.fruitCluster(tip, towards(up, Down, 0.5), 2);
        builder.fruitCluster(line.point(random.uniform(0.5, 0.8)), Down + random.uniform(-0.3, 0.3), 2);
    }
}

// The top of a stem: flowers, fruit or both.
void uprightTop(Builder& builder, const Polyline& line)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const QPointF tip = line.point(1.0);
    const double up = towards(line.angle(1.0), Up, 0.6);
    const Flower kind = plant.flower;
    // With both flowers and fruit, 55% of stems show flowers only, 22.5% show both and 22.5% show
    // fruit only. A plant without flowers always shows its fruit.
    const bool showFruit = plant.fruit != Fruit::None && (kind == Flower::None || random.chance(0.45));
    if (kind != Flower::None && (!showFruit || random.chance(0.5))) {
        if (onAnAxis(kind)) axisAtTop(builder, line, tip, up);
        else if (onStalks(kind)) stalkedFlowersAtTop(builder, line, tip, up);
        else faceFlowersAtTop(builder, line, tip, up);
    }
    if (showFruit) fruitAtTop(builder, line, tip, up);
}

// One stem from the ground, spread -1 (left) .. 1 (right) of the clump.
void uprightStem(Builder& builder, bool shrub, double spread, double baseX)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const double width = builder.width;
    const double height = builder.height;
    // The base sits 10 pixels below the bottom edge, shifted by spread: up to 10% of the width for
    // shrubs, 20% for herbs. Outer stems end up to 10% of the height lower than central ones.
    const QPointF base(baseX + spread * width * (shrub ? 0.1 : 0.2) + random.uniform(-10, 10), height + 10);
    const double top = height * (shrub ? random.uniform(0.08, 0.3) : random.uniform(0.06, 0.25)) +
                       std::abs(spread) * height * 0.1;
    // Shrubs fan widely, up to 42% of the width. For example, a herb with spread -1 in an
    // 800-pixel picture leans about 144 pixels left, give or take 30.
    const double lean = spread * width * (shrub ? 0.42 : 0.18) + random.uniform(-30, 30);
    const QPointF end(base.x() + lean, top);
    const std::vector<QPointF> pts = curve(base, base + QPointF(lean * 0.1, -(height - top) * 0.4),
                                           end + QPointF(-lean * 0.2, (height - top) * 0.3), end);
    const bool woody = shrub && (plant.traits & Woody);
    // Stem width: woody shrubs 9 and other shrubs 6. Big-leaved herbs get 9 and other herbs 5.5.
    // All taper to 2 or 2.5.
    builder.stem(pts, shrub ? (woody ? 9 : 6) : (plant.leafSize > 1.2 ? 9 : 5.5), shrub ? 2.5 : 2, 1, woody);
    const Polyline line(pts);
    const double leafLength = builder.leafLength() * (shrub ? 1.0 : 1.15);
    const bool spaced = plant.leaf == Leaf::Pinnate || plant.leaf == Leaf::Palmate || plant.leafSize > 1.2;
    if (!(plant.traits & Leafless)) {
        const bool compound = plant.leaf == Leaf::Pinnate || plant.leaf == Leaf::Bipinnate ||
                              plant.leaf == Leaf::Digitate;
        // Leaf spacing as a share of leaf length: 0.85 for compound leaves on shrubs, 0.62 for
        // spaced leaves, 0.34 otherwise. Leafless plants get none here.
        builder.leavesAlong(line, 0.1, 0.92, leafLength * (compound && shrub ? 0.85 : (spaced ? 0.62 : 0.34)),
                            leafLength, 1, 0.22, 0.4);
    }
    const UprightStem stem{line, leafLength, spaced, woody, shrub};
    // Shrubs get two or three side branches. Herbs get zero to two.
    const int sides = shrub ? random.between(2, 3) : random.between(0, 2);
    for (int k = 0; k < sides; ++k) uprightSideBranch(builder, stem);
    // Leafless plants carry flowers all along the stem instead of at its top.
    if (plant.traits & Leafless) flowersAlongBareStem(builder, line);
    else uprightTop(builder, line);
}

void buildUpright(Builder& builder, bool shrub)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    builder.mirror = random.chance(0.5);
    uprightCompanions(builder);
    // Shrubs have four to six stems. Herbs have two or three, or one or two when their leaves are
    // large.
    const int stems = shrub ? random.between(4, 6)
                            : (plant.leafSize > 1.2 ? random.between(1, 2) : random.between(2, 3));
    const double baseX = builder.width * random.uniform(0.4, 0.6);
    for (int i = 0; i < stems; ++i) {
        // spread runs evenly from -1 to 1 across the stems. For example, three stems get -1, 0 and
        // 1. A single stem gets 0, which avoids dividing by zero.
        const double spread = stems == 1 ? 0 : (i - (stems - 1) / 2.0) / ((stems - 1) / 2.0);
        uprightStem(builder, shrub, spread, baseX);
    }
}

// ---- Rosettes: a ring of basal leaves seen from above -------------------------

// The ground plan of a rosette: its centre, how much the ring is squashed
// by the view from above, and the length of its leaves.
struct Ring {
    // Centre of the ring, where the leaves start.
    QPointF centre;
    // Vertical scale of leaf directions: below 1 the ring looks flattened, as seen at a slant from
    // above.
    double squash;
    // Leaf length for this ring: 1.9 times the builder's leaf length.
    double leafLength;
};

// A blurred neighbour behind, to one side.
void rosetteNeighbour(Builder& builder, const Ring& ring)
{
    // The neighbour stands in the half of the picture opposite the ring centre, 30–40% down. It
    // has nine leaves on the back layer at 85% light. Leaves are scaled by the length of their
    // squashed direction, so with squash 0.55 a leaf pointing straight down is 55% as long as one
    // pointing sideways.
    Random& random = builder.random;
    const double width = builder.width;
    const QPointF other(width * (ring.centre.x() < width / 2 ? random.uniform(0.75, 0.95) : random.uniform(0.05, 0.25)),
                        builder.height * random.uniform(0.3, 0.4));
    for (int k = 0; k < 9; ++k) {
        const double phi = 2 * Pi * k / 9 + random.uniform(-0.2, 0.2);
        const QPointF dir(std::cos(phi), std::sin(phi) * ring.squash);
        builder.leaf(other, std::atan2(dir.y(), dir.x()), ring.leafLength * 0.55 * length(dir), 0, 0.85);
    }
}

// An arching strap rising from the centre.
void strapLeaf(Builder& builder, const Ring& ring, double phi, double size, int layer)
{
    // A strap leaf is one Blade item. Its width is 16% of the ring's leaf length. Its tip rises
    // 0.4 to 0.9 of the leaf's size above the centre, lower for leaves toward the front.
    Item blade;
    blade.kind = Kind::Blade;
    blade.layer = layer;
    blade.color = builder.leafColor();
    blade.width = ring.leafLength * 0.16;
    const QPointF centre = ring.centre;
    const QPointF tip = centre + QPointF(std::cos(phi) * size * 1.1,
                                         -size * builder.random.uniform(0.4, 0.9) + std::sin(phi) * size * 0.4);
    blade.pts =
        curve(centre, centre + QPointF(std::cos(phi) * 10, -size * 0.5), tip + QPointF(0, -size * 0.2), tip, 14);
    blade.candidate = true;
    builder.add(blade);
}

void rosetteLeaves(Builder& builder, const Ring& ring)
{
    Random& random = builder.random;
    const bool strap = builder.plant.leaf == Leaf::Strap;
    // Strap rosettes have 9 to 13 leaves and others 10 to 16. Each is evenly placed around the
    // ring with a little angular jitter.
    const int leaves = strap ? random.between(9, 13) : random.between(10, 16);
    struct Placed {
        double phi;  // around the ring
        double size;
    };
    std::vector<Placed> placed;
    for (int k = 0; k < leaves; ++k) {
        placed.push_back({2 * Pi * k / leaves + random.uniform(-0.2, 0.2), ring.leafLength * random.uniform(0.7, 1.1)});
    }
    // Back leaves (pointing up the picture) first.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return std::sin(a.phi) < std::sin(b.phi); });
    for (const Placed& leaf : placed) {
        // Directions are lifted upward by 0.55 for straps and 0.12 for others, so leaves rise from
        // the centre rather than lying flat.
        const QPointF dir(std::cos(leaf.phi), std::sin(leaf.phi) * ring.squash - (strap ? 0.55 : 0.12));
        // Leaves pointing well toward the viewer, with sine above 0.2, go on the front layer.
        const int layer = std::sin(leaf.phi) > 0.2 ? 2 : 1;
        if (strap) {
            strapLeaf(builder, ring, leaf.phi, leaf.size, layer);
            continue;
        }
        Item item = builder.makeLeaf(ring.centre, std::atan2(dir.y(), dir.x()), leaf.size * length(dir), layer);
        // Rosette leaves get a petiole of at least 15% of their size, so the blades stand clear of
        // the centre.
        item.petiole = std::max(item.petiole, leaf.size * 0.15);
        builder.add(item);
    }
}

// An evergreen's club of red berries low in the centre.
void berryClub(Builder& builder, QPointF centre)
{
    Random& random = builder.random;
    // Twenty-two berries scattered within 14 pixels either side of the centre and up to 30 pixels
    // above it, all on the front layer.
    for (int i = 0; i < 22; ++i) {
        const QPointF at = centre + QPointF(random.uniform(-14, 14), random.uniform(-30, 0));
        builder.fruit(at, random.uniform(0, 2 * Pi), builder.fruitSize() * random.uniform(0.9, 1.2), 2);
    }
}

void flowersOnStalk(Builder& builder, const Polyline& line, QPointF top)
{
    Random& random = builder.random;
    const Flower kind = builder.plant.flower;
    const double up = towards(line.angle(1.0), Up, 0.5);
    // Hosta-style trumpets hang in five, from 0.55 of the stalk upward. Trumpets stand out
    // sideways in three, from 0.6. Violets and dandelions sit exactly on the top. Any other flower
    // is pulled back 0.3 of its size from the top.
    if (kind == Flower::Lily) {
        // Hosta: a raceme of hanging trumpets.
        for (double t = 0.55; t < 1.0; t += 0.1) {
            const double a = towards(line.angle(t) + (random.chance(0.5) ? 1.3 : -1.3), Down, 0.15);
            builder.flower(line.point(t), a, builder.flowerSize() * random.uniform(0.8, 1.0), 2);
        }
    } else if (kind == Flower::Trumpet) {
        for (double t = 0.6; t < 1.0; t += 0.16) {
            builder.flower(line.point(t), line.angle(t) + (random.chance(0.5) ? 0.9 : -0.9), builder.flowerSize(), 2);
        }
    } else if (kind == Flower::Violet || kind == Flower::Dandelion) {
        builder.flower(top, up, builder.flowerSize() * random.uniform(0.85, 1.1), 2);
    } else if (kind != Flower::None) {
        builder.flower(top - polar(up, builder.flowerSize() * 0.3), up,
                       builder.flowerSize() * random.uniform(0.8, 1.05), 2);
    }
}

// Flower stalks from the centre; a dandelion's last one carries its clock.
void rosetteStalks(Builder& builder, QPointF centre)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    // Rosettes have two to four stalks. Violet stalks are 55% as tall, and all are scaled by the
    // row's stalkScale.
    const int stalks = random.between(2, 4);
    for (int k = 0; k < stalks; ++k) {
        const double lean = random.uniform(-0.5, 0.5);
        const double stalkHeight = builder.height * random.uniform(0.28, 0.5) *
                                   (plant.flower == Flower::Violet ? 0.55 : 1.0) * plant.flowerLook.stalkScale;
        const QPointF top = centre + QPointF(lean * builder.width * 0.35, -stalkHeight);
        // A berrying plant without flowers gets a berry club instead of stalks. Because it returns
        // on the first pass, only the lean and height draws of that pass are made.
        if (plant.fruit == Fruit::Berry && plant.flower == Flower::None) {
            berryClub(builder, centre);
            return;
        }
        const std::vector<QPointF> pts = curve(centre, centre + QPointF(lean * 10, -stalkHeight * 0.4),
                                               top + QPointF(-lean * 20, stalkHeight * 0.3), top);
        builder.stem(pts, 3.2, 2.0, 1, false);
        // A seedhead plant's last stalk carries its seedhead. Any earlier stalks flower.
        if (plant.fruit == Fruit::Seedhead && k == stalks - 1) builder.fruit(top, 0, builder.fruitSize(), 2);
        else flowersOnStalk(builder, Polyline(pts), top);
    }
}

void buildRosette(Builder& builder)
{
    Random& random = builder.random;
    // The ring sits near the middle across and 62–72% down. This leaves room above for the flower
    // stalks.
    const QPointF centre(builder.width * random.uniform(0.4, 0.6), builder.height * random.uniform(0.62, 0.72));
    const double squash = random.uniform(0.5, 0.62);
    const Ring ring{centre, squash, builder.leafLength() * 1.9};
    rosetteNeighbour(builder, ring);
    rosetteLeaves(builder, ring);
    rosetteStalks(builder, centre);
}

// ---- Grasses and sword leaves ----------------------------------------------

// Where a clump of grass or sword leaves rises from.
struct Clump {
    // Centre x of the clump.
    double x;
    // y of the clump's base. For grasses it lies just below the bottom edge, and for ginger it is
    // on the soil inside the picture.
    double baseY;
    bool sword;
};

// Blurred clumps behind.
void backgroundBlades(Builder& builder, bool sword)
{
    Random& random = builder.random;
    const double height = builder.height;
    // Ten blades anywhere across the width, based at 80% of the height, on the back layer. They
    // are darkened to 85% and slightly narrower than the row's blade width.
    for (int i = 0; i < 10; ++i) {
        const double x = builder.width * random.uniform(0.0, 1.0);
        const double a = Up + random.uniform(-0.6, 0.6);
        const double len = height * random.uniform(0.3, 0.5);
        Item blade;
        blade.kind = Kind::Blade;
        blade.layer = 0;
        blade.color = scaled(builder.leafColor(), 0.85);
        blade.width = builder.plant.leafLook.bladeWidth * 0.8;
        blade.bladeKind = sword ? BladeKind::Sword : BladeKind::Grass;
        const QPointF base(x, height * 0.8);
        const QPointF tip = base + polar(a, len) + QPointF(std::cos(a) * len * 0.3, len * 0.15);
        blade.pts = curve(base, base + polar(a, len * 0.5), tip - QPointF(0, len * 0.2), tip, 12);
        builder.add(blade);
    }
}

// Ginger: leafy shoots with two ranks of leaves, the rhizome at the soil.
void gingerShoots(Builder& builder, const Clump& clump)
{
    Random& random = builder.random;
    // The rhizome lies 6 pixels below the base, on the front layer, 1.2 times the fruit size.
    builder.fruit(QPointF(clump.x, clump.baseY + 6), 0, builder.fruitSize() * 1.2, 2);
    // Three shoots 40 pixels apart, centred on the clump. Each rises 10–25% of the height and
    // carries eight leaves alternating sides, shrinking toward the top.
    for (int s = 0; s < 3; ++s) {
        const QPointF base(clump.x - 40 + s * 40 + random.uniform(-8, 8), clump.baseY);
        const QPointF top(base.x() + random.uniform(-60, 60), builder.height * random.uniform(0.1, 0.25));
        const std::vector<QPointF> pts = curve(base, base + QPointF(0, -80), top + QPointF(0, 60), top);
        builder.stem(pts, 6, 2, 1, false);
        const Polyline line(pts);
        int side = 1;
        for (double t = 0.2; t < 0.98; t += 0.1) {
            const double a = towards(line.angle(t) + side * 0.85, Down, 0.15);
            builder.leaf(line.point(t), a, builder.leafLength() * 1.3 * (1.0 - 0.3 * t), random.chance(0.5) ? 2 : 1);
            side = -side;
        }
    }
}

// Arching grass blades, or a stiff fan of sword leaves.
void clumpBlades(Builder& builder, const Clump& clump)
{
    Random& random = builder.random;
    const LeafLook& look = builder.plant.leafLook;
    const bool sword = clump.sword;
    // Swords are fewer (8 to 12) and fan within 0.35 radians of up. Grasses number 18 to 28 and
    // fan within 0.9.
    const int blades = sword ? random.between(8, 12) : random.between(18, 28);
    for (int i = 0; i < blades; ++i) {
        const double spread = random.uniform(-1, 1);
        const double a = Up + spread * (sword ? 0.35 : 0.9);
        const double len = builder.height * (sword ? random.uniform(0.45, 0.8) : random.uniform(0.4, 0.85));
        const QPointF base(clump.x + spread * (sword ? 30 : 20), clump.baseY);
        const double droop = sword ? 0.05 : random.uniform(0.15, 0.5);
        const QPointF mid = base + polar(a, len * 0.5);
        // droop pushes the tip outward and down by a share of the blade's length. Swords barely
        // droop (0.05). Grass droops 0.15 to 0.5, so for example a 400-pixel grass blade with
        // droop 0.3 ends 120 pixels lower.
        const QPointF tip = base + polar(a, len) + QPointF(std::cos(a) * len * droop * 1.5, len * droop);
        Item blade;
        blade.kind = Kind::Blade;
        blade.layer = random.chance(0.45) ? 2 : 1;
        blade.color = builder.leafColor();
        // The row can redden a share of the blades. With a chance of zero, no draw is made.
        if (look.reddishBlades > 0 && random.chance(look.reddishBlades)) {
            blade.color = mix(blade.color, QColor(170, 60, 40), 0.35);
        }
        blade.width = look.bladeWidth * random.uniform(0.8, 1.15);
        blade.bladeKind = sword ? BladeKind::Sword : BladeKind::Grass;
        blade.pts = curve(base, mid, tip - QPointF(0, len * droop * 0.6), tip, 16);
        blade.candidate = true;
        builder.add(blade);
    }
}

// A flowering stalk: a plume is one item from the base to the top; an iris
// opens at the top with a bud below; a spike fills the upper half.
void grassFlowerStalk(Builder& builder, const Clump& clump)
{
    Random& random = builder.random;
    const Flower kind = builder.plant.flower;
    const double lean = random.uniform(-0.35, 0.35);
    const QPointF base(clump.x + lean * 30, clump.baseY);
    // A plume is one item from base to top, with size equal to their distance. Iris stalks end in
    // a flower just past the tip, and 70% also carry a bud at 0.8. Any other kind becomes a spike
    // from 0.45 to the top, with 10 extra pixels of size.
    const double rise = builder.height * (kind == Flower::Plume ? random.uniform(0.5, 0.85) : random.uniform(0.4, 0.6));
    const QPointF top = base + QPointF(lean * builder.width * 0.45, -rise);
    if (kind == Flower::Plume) {
        builder.flower(base, std::atan2(top.y() - base.y(), top.x() - base.x()), length(top - base), 2);
        return;
    }
    const std::vector<QPointF> pts =
        curve(base, base + QPointF(0, -rise * 0.4), top + QPointF(-lean * 20, rise * 0.3), top);
    builder.stem(pts, clump.sword ? 4.5 : 2.2, 2.2, 1, false);
    const Polyline line(pts);
    const double up = towards(line.angle(1.0), Up, 0.5);
    if (kind == Flower::Iris) {
        builder.flower(top + polar(up, builder.flowerSize() * 0.5), up + random.uniform(-0.2, 0.2),
                       builder.flowerSize() * random.uniform(0.9, 1.1), 2);
        if (random.chance(0.7)) {
            builder.bud(line.point(0.8), up + (random.chance(0.5) ? 0.5 : -0.5), builder.flowerSize() * 1.2, 2);
        }
    } else {
        builder.flower(line.point(0.45), up, length(top - line.point(0.45)) + 10, 2);
    }
}

// Job's tears in their many colours, or berries, among the blades.
void fruitAmongBlades(Builder& builder, const Clump& clump)
{
    Random& random = builder.random;
    const Fruit kind = builder.plant.fruit;
    // Ten beads or seven berries, scattered within 90 pixels of the clump and 45–75% down, on the
    // front layer. Beads each take one of four colours.
    for (int k = 0; k < (kind == Fruit::Beads ? 10 : 7); ++k) {
        const QPointF at(clump.x + random.uniform(-90, 90), builder.height * random.uniform(0.45, 0.75));
        Item fruit =
            builder.makeFruit(at, Down + random.uniform(-0.5, 0.5), builder.fruitSize() * random.uniform(0.9, 1.15), 2);
        if (kind == Fruit::Beads) {
            static constexpr std::uint32_t Beads[] = {0xd8d6cc, 0x9a9088, 0x5a4a40, 0xe6e2d8};
            fruit.color = rgb(Beads[random.between(0, 3)]);
        }
        builder.add(fruit);
    }
}

void buildGrass(Builder& builder)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    // A Rhizome fruit marks ginger. Its clump stands on soil 80–86% down and gets shoots instead
    // of blades, flower stalks or scattered fruit.
    const bool ginger = plant.fruit == Fruit::Rhizome;
    const double x = builder.width * random.uniform(0.38, 0.62);
    const Clump clump{x, builder.height * (ginger ? random.uniform(0.8, 0.86) : 1.02), plant.form == Form::Sword};
    backgroundBlades(builder, clump.sword);
    if (ginger) {
        gingerShoots(builder, clump);
        return;
    }
    clumpBlades(builder, clump);
    const Flower kind = plant.flower;
    // Plumes get four to seven stalks and other flowers two or three. The stalk count is drawn
    // even for plants without flowers, so the sequence of draws stays the same.
    const int stalks = kind == Flower::Plume ? random.between(4, 7) : random.between(2, 3);
    for (int k = 0; k < stalks && kind != Flower::None; ++k) grassFlowerStalk(builder, clump);
    if (plant.fruit == Fruit::Beads || plant.fruit == Fruit::Berry) fruitAmongBlades(builder, clump);
}

// ---- Vines -----------------------------------------------------------------

// A support: a cane or a wire; none before a fence or a wall, which the
// backdrop paints. Returns where a cane stands.
std::optional<double> vineSupport(Builder& builder, bool wall)
{
    Random& random = builder.random;
    const double width = builder.width;
    const double height = builder.height;
    // The pick is drawn before the wall and fence test, so it is consumed even when no support is
    // added.
    const double pick = random.unit();
    if (wall || builder.scene.backdrop == Backdrop::Fence) return std::nullopt;
    // 60% of the time the support is a cane, bamboo or stake, crossing the full height and leaning
    // 16 pixels. Otherwise it is a wire strung across the width 25–40% down, which returns no
    // position.
    if (pick < 0.6) {
        const double caneX = width * random.uniform(0.3, 0.7);
        Item support;
        support.kind = Kind::Support;
        const bool bamboo = random.chance(0.5);
        support.supportKind = bamboo ? SupportKind::Bamboo : SupportKind::Stake;
        support.color = bamboo ? QColor(190, 170, 110) : QColor(140, 110, 80);
        support.width = bamboo ? 13 : 16;
        support.pts = {QPointF(caneX - 8, height + 10), QPointF(caneX + 8, -10)};
        support.layer = 1;
        builder.add(support);
        return caneX;
    }
    Item wire;
    wire.kind = Kind::Support;
    wire.supportKind = SupportKind::Wire;
    wire.color = QColor(140, 140, 140);
    wire.width = 2.2;
    const double y = height * random.uniform(0.25, 0.4);
    wire.pts = {QPointF(-10, y), QPointF(width + 10, y + random.uniform(-20, 20))};
    wire.layer = 1;
    builder.add(wire);
    return std::nullopt;
}

// Twining round the cane from the bottom up.
std::vector<QPointF> twiningPath(double caneX, double height)
{
    // 41 points rising from below the bottom edge to 5% of the height, through five turns of 12
    // pixels either side of the cane. The drift term moves the path from caneX + 8 at the bottom
    // to caneX - 8 at the top.
    std::vector<QPointF> pts;
    const int turns = 5;
    for (int i = 0; i <= turns * 8; ++i) {
        const double t = static_cast<double>(i) / (turns * 8);
        const double y = height + 10 - t * (height + 10 - height * 0.05);
        pts.emplace_back(caneX + std::sin(t * turns * 2 * Pi) * 12 - t * 16 + 8, y);
    }
    return pts;
}

// Climbing from the bottom edge across the picture, in a gentle wave.
std::vector<QPointF> climbingPath(Builder& builder, int vine)
{
    Random& random = builder.random;
    const double width = builder.width;
    const double height = builder.height;
    // The vine starts at the bottom edge in the left third and ends in the upper part of the right
    // side. Both ends are mirrored with the composition.
    const QPointF from = builder.framePoint(random.uniform(-20, width * 0.3), height + 10);
    const QPointF to = builder.framePoint(random.uniform(width * 0.4, width + 20), random.uniform(-10, height * 0.3));
    std::vector<QPointF> pts = curve(from, from + QPointF(random.uniform(-50, 150), -height * 0.4),
                                     to + QPointF(random.uniform(-150, 50), height * 0.4), to, 24);
    // A small sideways wave, shifted in phase by the vine's index, so two vines do not run in
    // step.
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] += QPointF(std::sin(i * 0.6 + vine) * 8, 0);
    return pts;
}

// Tendrils reaching out from the stem and curling at their ends.
void tendrilsAlong(Builder& builder, const Polyline& line)
{
    Random& random = builder.random;
    // Tendrils start at 0.12 and repeat every 0.12 to 0.2 of the vine, at 0.9 radians to either
    // side.
    for (double t = 0.12; t < 0.95; t += random.uniform(0.12, 0.2)) {
        const QPointF at = line.point(t);
        const double a = line.angle(t) + (random.chance(0.5) ? 1 : -1) * 0.9;
        Item tendril;
        tendril.kind = Kind::Tendril;
        tendril.layer = 1;
        tendril.width = 1.1;
        const double reach = random.uniform(18, 30);
        for (int i = 0; i <= 20; ++i) {
            const double s = i / 20.0;
            // The tendril reaches out straight over the first 62.5% of its samples. From s = 0.55
            // an offset grows to 4.5 pixels and turns by s × 18 radians, which curls the end into
            // a spiral.
            const QPointF base = at + polar(a, reach * std::min(1.0, s * 1.6));
            const double curl = s > 0.55 ? (s - 0.55) * 10 : 0;
            tendril.pts.push_back(base + polar(s * 18, curl));
        }
        builder.add(tendril);
    }
}

// A flower (and maybe a bud) at t on the vine, on side +1 or -1.
void vineFlower(Builder& builder, const Polyline& line, double t, double side)
{
    Random& random = builder.random;
    const Flower kind = builder.plant.flower;
    const QPointF at = line.point(t);
    // Trumpets sit 6 pixels out and tubular flowers sit on the vine. Pea, panicle, umbel and tiny
    // flowers also sit on the vine, with peas drooping. All other kinds sit nearly a flower size
    // out.
    double a = towards(line.angle(t) + side * random.uniform(0.6, 1.2), Up, 0.3);
    if (kind == Flower::Trumpet) {
        builder.flower(at + polar(a, 6), a, builder.flowerSize() * random.uniform(0.85, 1.1), 2);
    } else if (kind == Flower::Tubular) {
        builder.flower(at, a, builder.flowerSize() * random.uniform(0.85, 1.05), 2);
    } else if (kind == Flower::Pea || kind == Flower::Panicle || kind == Flower::Umbel || kind == Flower::Tiny) {
        if (kind == Flower::Pea) a = towards(a, Down, 0.6);
        builder.flower(at, a, builder.flowerSize() * random.uniform(0.8, 1.05), 2);
    } else {
        builder.flower(at + polar(a, builder.flowerSize() * 0.9), a, builder.flowerSize() * random.uniform(0.85, 1.1),
                       2);
    }
    // 30% of flowers also get a bud just further along the vine, at most at 0.99.
    if (random.chance(0.3)) {
        builder.bud(line.point(std::min(0.99, t + 0.05)), a + side * 0.6, builder.flowerSize() * 0.7, 2);
    }
}

// Flowers or, on some vines, fruit clusters along the vine.
void flowersOrFruitAlong(Builder& builder, const Polyline& line)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    // Chosen once for the whole vine, so a vine shows all fruit or all flowers. A vine without
    // flowers always shows fruit.
    const bool showFruit = plant.flower == Flower::None || (plant.fruit != Fruit::None && random.chance(0.5));
    for (double t = random.uniform(0.1, 0.2); t < 0.97; t += random.uniform(0.14, 0.24)) {
        const QPointF at = line.point(t);
        const double side = random.chance(0.5) ? 1 : -1;
        if (showFruit) builder.fruitCluster(at, Down + random.uniform(-0.4, 0.4), 2);
        else vineFlower(builder, line, t, side);
    }
}

void buildVine(Builder& builder)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    builder.mirror = random.chance(0.5);
    // A wall gets three vines and no support. Elsewhere one or two vines grow, and the first
    // twines round the cane when there is one.
    const bool wall = builder.scene.backdrop == Backdrop::Wall;
    const std::optional<double> caneX = vineSupport(builder, wall);
    const int vines = wall ? 3 : random.between(1, 2);
    const double leafLength = builder.leafLength();
    for (int v = 0; v < vines; ++v) {
        const std::vector<QPointF> pts = caneX && v == 0 ? twiningPath(*caneX, builder.height)
                                                         : climbingPath(builder, v);
        const bool woody = (plant.traits & Woody) != 0;
        builder.stem(pts, woody ? 5 : 3.2, 1.8, 1, woody);
        const Polyline line(pts);
        // Leaves on long stalks, hanging a little, alternate or opposite.
        const double spacing = leafLength * (plant.leaf == Leaf::Digitate || plant.leaf == Leaf::Palmate ? 0.7 : 0.55) *
                               (wall ? 0.8 : 1.0);
        builder.leavesAlong(line, 0.05, 0.97, spacing, leafLength, 1, 0.35, 0.25);
        if (plant.traits & Tendrils) tendrilsAlong(builder, line);
        flowersOrFruitAlong(builder, line);
    }
}

void buildCreeper(Builder& builder)
{
    Random& random = builder.random;
    const Plant& plant = builder.plant;
    const double width = builder.width;
    const double height = builder.height;
    // Five to eight runners fan out evenly around a centre in the middle 40% of the picture. Each
    // reaches 45–75% of the width, so most run past the edges. Their leaves do not droop.
    const QPointF centre(width * random.uniform(0.3, 0.7), height * random.uniform(0.3, 0.7));
    const int runners = random.between(5, 8);
    const double len = builder.leafLength();
    for (int i = 0; i < runners; ++i) {
        const double a = 2 * Pi * i / runners + random.uniform(-0.3, 0.3);
        const double reach = width * random.uniform(0.45, 0.75);
        const QPointF end = centre + polar(a, reach);
        const double bend = random.uniform(-0.6, 0.6);
        const std::vector<QPointF> pts =
            curve(centre, centre + polar(a + bend, reach * 0.35), end - polar(a - bend, reach * 0.35), end, 20);
        builder.stem(pts, 3.2, 1.5, 1, false);
        const Polyline line(pts);
        builder.leavesAlong(line, 0.06, 0.98, len * (plant.leaf == Leaf::Pinnate ? 0.9 : 0.6), len, 1, 0.0, 0.3);
        for (double t = random.uniform(0.15, 0.3); t < 0.97; t += random.uniform(0.15, 0.28)) {
            const QPointF at = line.point(t) +
                               polar(line.angle(t) + (random.chance(0.5) ? 1 : -1) * Pi / 2, random.uniform(4, 10));
            // Along each runner, flowers win 60% of the time when the plant has fruit too. The
            // offset of 4 to 10 pixels sets each flower or fruit beside the runner.
            if (plant.flower != Flower::None && (plant.fruit == Fruit::None || random.chance(0.6))) {
                builder.flower(at, random.uniform(0, 2 * Pi), builder.flowerSize() * random.uniform(0.85, 1.1), 2);
            } else if (plant.fruit != Fruit::None) {
                builder.fruit(at, random.uniform(0, 2 * Pi), builder.fruitSize() * random.uniform(0.9, 1.1), 2);
            }
        }
    }
}


}  // namespace

// Builds one loose bud, flower, fruit or leaf with the plant's own look. A scratch scene with the
// same size, plant and light lets the Builder helpers run without touching the real scene. zoom
// stays 1 and mirror false, and the item is set on the front layer. Any kind not listed becomes a
// leaf. Its size is reset to the one asked for, which undoes the lengthening of compound leaves,
// and its petiole is capped at a quarter of it.
Item makePart(const Scene& scene, Kind kind, QPointF at, double angle, double size, Random& random)
{
    Scene scratch;
    scratch.width = scene.width;
    scratch.height = scene.height;
    scratch.plant = scene.plant;
    scratch.light = scene.light;
    Builder builder(scratch, random);
    Item item;
    switch (kind) {
    case Kind::Bud: item = builder.makeBud(at, angle, size, 2); break;
    // A loose flower gets a narrower tilt range, 0.8 to 1.0, so it faces the viewer more squarely.
    case Kind::Flower: item = builder.makeFlower(at, angle, size, 2); item.tilt = random.uniform(0.8, 1.0); break;
    case Kind::Fruit:
        item = builder.makeFruit(at, angle, size, 2);
        item.stalk = std::min(item.stalk, size * 0.6);
        break;
    default:
        item = builder.makeLeaf(at, angle, size, 2);
        item.size = size;
        item.petiole = std::min(item.petiole, size * 0.25);
        break;
    }
    // The item is returned without add, so it gets its seed here.
    item.seed = random.next();
    return item;
}

// Fills a scene for one plant and picture size. The order is seed, light, backdrop, a second
// lighting for dusk, zoom, then the form's builder and a possible insect. All draw from the one
// Random in that order.
Scene buildScene(const Plant& plant, Random& random, int width, int height)
{
    Scene scene;
    scene.width = width;
    scene.height = height;
    scene.plant = &plant;
    scene.seed = random.next();
    chooseLight(scene, random, false);
    chooseBackdrop(scene, random);
    // Dusk calls chooseLight again with low light. That replaces the direction, warmth, tint,
    // shadow distance and vignette, then warmth and tint are fixed to their warmest. The shadow
    // strength set by chooseBackdrop is kept.
    if (scene.backdrop == Backdrop::Dusk) {
        chooseLight(scene, random, true);
        scene.warmth = 1;
        scene.light.tint = QColor(255, 214, 170);
    }
    Builder builder(scene, random);
    builder.zoom = random.uniform(0.9, 1.15);
    switch (plant.form) {
    case Form::Branch: buildBranch(builder); break;
    case Form::Weeping: buildWeeping(builder); break;
    case Form::Conifer: buildConifer(builder); break;
    case Form::Shrub: buildUpright(builder, true); break;
    case Form::Herb: buildUpright(builder, false); break;
    case Form::Rosette: buildRosette(builder); break;
    case Form::Grass:
    case Form::Sword: buildGrass(builder); break;
    case Form::Vine: buildVine(builder); break;
    case Form::Creeper: buildCreeper(builder); break;
    }
    builder.insectMaybe(0.22);
    // Paint order: by layer, keeping the building order within a layer.
    std::stable_sort(scene.items.begin(), scene.items.end(),
                     [](const Item& a, const Item& c) { return a.layer < c.layer; });
    return scene;
}

}  // namespace quillow::photos::plants
