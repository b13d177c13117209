// SPDX-License-Identifier: MIT
#include "scene_parts.h"

#include "paint_kit.h"
#include "painters.h"
#include "plant_table.h"

#include <algorithm>
#include <cmath>

namespace quillow::photos::plants {

namespace {

// The sizes of a part a change may take, in pixels along its longest side:
// smaller ones hardly show changed, larger ones are no longer one small
// thing to point at.
constexpr double SmallestPart = 10;
constexpr double LargestPart = 46;

bool faceView(Flower f)
{
    if (petalsByCount(f)) return true;
    switch (f) {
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
        const QRectF bounds = itemBounds(it);
        if (inside(bounds, square, 3) && std::max(bounds.width(), bounds.height()) <= LargestPart) {
            random = copy;
            return it;
        }
    }
    return std::nullopt;
}

}  // namespace

bool inside(const QRectF& bounds, const QRect& square, double margin)
{
    return QRectF(square).adjusted(margin, margin, -margin, -margin).contains(bounds);
}

bool changeable(const Item& it)
{
    return it.candidate && it.layer >= 1 && !it.hidden &&
           (it.kind == Kind::Flower || it.kind == Kind::Bud || it.kind == Kind::Fruit || it.kind == Kind::Insect ||
            it.kind == Kind::Leaf);
}

std::vector<std::size_t> itemsInside(const Scene& scene, const QRect& square,
                                     const std::function<bool(const Item&)>& wanted)
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < scene.items.size(); ++i) {
        const Item& it = scene.items[i];
        if (it.layer < 1 || it.hidden || !wanted(it)) continue;
        const QRectF b = itemBounds(it);
        const double longest = std::max(b.width(), b.height());
        if (inside(b, square, 2.5) && longest >= SmallestPart && longest <= LargestPart) found.push_back(i);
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


// A new part growing from a stem inside the square (with its stalk when it
// needs one), fitted to the square; nothing when no stem passes through.
std::vector<Item> grow(const Scene& scene, const QRect& square, Random& random, double scale, Growth growth)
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
    if (growth == Growth::Foliage) {
        // A compound leaf is too large to grow whole in the square; one fallen
        // into it blends in as well.
        if (!simpleLeaf(plant.leaf)) return fallenLeaf(scene, square, random);
        kinds = {Kind::Leaf};
    }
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
        size *= scale;
        smallest = std::min(smallest, size);
        QPointF where = at;
        if (kind == Kind::Flower) where = at + polar(angle, size * 1.15);
        auto part = fitted(scene, kind, where, angle, size, smallest, square, random);
        if (!part) continue;
        // Grown for the change to work with: every change may take it.
        part->candidate = true;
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


std::vector<Item> fallenLeaf(const Scene& scene, const QRect& square, Random& random)
{
    const double room = std::min(square.width(), square.height());
    const double angle = random.uniform(0, 2 * Pi);
    // No larger than a part a change may take: a box of 44 pixels in the square.
    const QPointF centre = QRectF(square).center();
    const QRect box = QRect(static_cast<int>(centre.x()) - 22, static_cast<int>(centre.y()) - 22, 44, 44) & square;
    for (double size = std::min(34.0, room * 0.55); size >= 10; size *= 0.88) {
        // The leaf grows from its base towards its tip: the base goes half a
        // length back from the centre.
        Random copy = random;
        Item leaf = makePart(scene, Kind::Leaf, centre - polar(angle, size * 0.55), angle, size, copy);
        const QRectF bounds = itemBounds(leaf);
        if (!inside(bounds, box, 3) || std::max(bounds.width(), bounds.height()) > LargestPart) continue;
        random = copy;
        leaf.candidate = true;
        return {leaf};
    }
    return {};
}

std::vector<Candidate> alterEach(const Workspace& workspace, std::vector<std::size_t> found, int most, Random& random,
                                 const std::function<bool(Item&)>& alter)
{
    shuffle(found, random);
    std::vector<Candidate> candidates;
    for (const std::size_t index : found) {
        if (static_cast<int>(candidates.size()) >= most) break;
        Candidate candidate = Candidate::of(workspace.base);
        Item& item = candidate.scene.items[index];
        const Item before = item;
        // What the change would push out of the square is cut by its edge:
        // not worth painting.
        if (!alter(item) || !inside(itemBounds(item), workspace.square, 2.5)) continue;
        candidate.touch(before);
        candidate.touch(item);
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

}  // namespace quillow::photos::plants
