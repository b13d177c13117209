// SPDX-License-Identifier: MIT
#pragma once

// A plant picture as a list of items (stems, leaves, flowers, fruits,
// insects) on a backdrop. Building a scene uses the level's Random; painting
// a scene uses nothing but the scene, so a changed copy of a scene paints the
// same pixels wherever the change does not reach.

#include "paint_kit.h"
#include "plant_table.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <array>
#include <cstdint>
#include <vector>

namespace quillow::photos::plants {

enum class Kind : std::uint8_t {
    Stem,      // pts, width -> width2, c1 bark or green
    Leaf,      // pos = base of the petiole, angle = towards the tip, size = blade length, width = blade width
    Blade,     // grass or sword blade: pts along the blade, width at the base
    Flower,    // pos = centre, size = radius, style = Flower, angle = the flower's up, tilt = foreshortening
    Bud,       // pos = base, angle = towards the tip, size = length
    Fruit,     // pos = where it hangs from, angle = hanging direction, size = radius, style = Fruit
    Insect,    // pos = centre, angle = heading, size = length, style = Bug
    Tendril,   // pts
    Thorn,     // pos, angle, size
    Petal,     // a loose petal: pos, angle, size, c1
    Support,   // a stake, wire or trellis bar: pts, width
    Hole,      // a bite out of a leaf: clears its layer inside a ragged outline (pos, size = diameter)
};

enum class Bug : std::uint8_t { Ladybird, Bee, Butterfly, Beetle, Snail, Caterpillar, Hoverfly, Count };

struct Item {
    Kind kind = Kind::Leaf;
    int style = 0;
    int layer = 1;  // 0 back (soft), 1 middle, 2 front
    QPointF pos;
    double angle = 0;  // radians
    double size = 10;
    double width = 4;
    double width2 = 1;
    double tilt = 1;
    double light = 1;  // brightness factor
    QColor c1, c2, c3;
    std::uint64_t seed = 0;
    std::vector<QPointF> pts;
    int count = 0;       // leaflets, petals, florets, fruits
    bool open = true;    // flowers: open or half open; fruits: ripe
    bool candidate = false;  // may be removed or recoloured by the change
    bool hidden = false;
};

struct Light {
    QPointF toward{-0.55, -0.83};  // unit vector pointing to the light source
    QColor tint{255, 246, 224};
    double shadow = 0.38;           // drop shadow strength
    double shadowDistance = 9;
};

// The lobes or leaflets and the petals of a plant, from its row.
struct LeafDetail {
    int count;      // lobes of a palmate leaf, leaflet pairs of a pinnate one, leaflets of a digitate one
    double shape;   // lobe depth (0..1) or leaflet width / length
    int petals;     // petals of a simple flower
};
LeafDetail leafDetail(const Plant& plant);

enum class Backdrop : std::uint8_t { Sky, Foliage, Meadow, Soil, Wall, Water, Dusk, Forest, Fence };

struct Scene {
    int width = 460;
    int height = 460;
    const Plant* plant = nullptr;
    LeafDetail detail{};
    Light light;
    Backdrop backdrop = Backdrop::Foliage;
    std::uint64_t seed = 0;
    double horizon = 0.6;  // where ground meets the distance, as a fraction of the height
    QColor ground{90, 110, 60};
    QColor distance{90, 130, 80};
    QColor sky{150, 190, 230};
    double warmth = 0;     // -1 cool .. 1 warm
    double vignette = 0.25;
    std::vector<Item> items;
};

// Builds the scene of a plant (items, light, backdrop) from its row and the level's Random.
Scene buildScene(const Plant& plant, Random& random, int width, int height);

// The parts of the picture that do not change: the backdrop with the far
// plants, painted once.
QImage paintBackdrop(const Scene& scene);

// The painted layers of the items (ARGB32 premultiplied, transparent where
// empty), one per depth.
using Layers = std::array<QImage, 3>;
QImage paintLayer(const Scene& scene, int layer);
// The same layer painted again only inside clip, over a copy of a layer
// painted before: items that cannot reach the clip are skipped.
QImage repaintLayer(const Scene& scene, int layer, const QImage& before, const QRect& clip);

// The soft shadows the layers cast: of the middle and front layers on what
// lies behind them, and of the front layer on the middle one.
struct Shadows {
    QImage far;
    QImage near;
};
Shadows castShadows(const Layers& layers, const Scene& scene);

// Backdrop, shadows and layers into the final picture, only inside rect.
void compose(QImage& target, const QImage& backdrop, const Layers& layers, const Shadows& shadows, const Scene& scene,
             const QRect& rect);

// A new part of the plant (a bud, flower, fruit or leaf) made the way the
// scene's builder makes them; for the change.
Item makePart(const Scene& scene, Kind kind, QPointF at, double angle, double size, Random& random);

// The item painter; also used for added items.
void paintItem(QPainter& painter, const Item& item, const Scene& scene);

// A conservative bounding box of an item in scene pixels.
QRectF itemBounds(const Item& item);

}  // namespace quillow::photos::plants
