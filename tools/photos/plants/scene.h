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
    Stem,      // pts, width at the first point -> endWidth at the last, surface, color bark or green
    Leaf,      // pos = base of the petiole, angle = towards the tip, size = blade length, width = blade width,
               // petiole, leaf (feathery for a Scale), count of leaflets or lobes
    Blade,     // grass, strap or sword blade: pts along the blade, width at the base, bladeKind
    Flower,    // pos = centre, size = radius, flower (spike for a Spike), angle = the flower's up,
               // tilt = foreshortening, color the petals, eye
    Bud,       // pos = base, angle = towards the tip, size = length, flower it opens into
    Fruit,     // pos = where it hangs from, angle = hanging direction, size = radius, stalk, fruit
    Insect,    // pos = centre, angle = heading, size = length, bug
    Tendril,   // pts
    Thorn,     // pos, angle, size
    Petal,     // a loose petal: pos, angle, size, color
    Support,   // a stake, bamboo cane or wire: pts, width, supportKind
    Hole,      // a bite out of a leaf: clears its layer inside a ragged outline (pos, size = diameter)
};

enum class Bug : std::uint8_t { Ladybird, Bee, Butterfly, Beetle, Snail, Caterpillar, Hoverfly, Count };

// What a stem's painter adds over its colour: cracks of bark (on stems wider
// than 5 px) or red speckles.
enum class StemSurface : std::uint8_t { Plain, Bark, Speckled };
// How a blade narrows: grass and rosette straps from about halfway, a sword
// leaf only near its tip.
enum class BladeKind : std::uint8_t { Grass, Sword };
// A wooden stake with grain, a bamboo cane with nodes, or a thin wire.
enum class SupportKind : std::uint8_t { Stake, Bamboo, Wire };

struct Item {
    Kind kind = Kind::Leaf;
    // Which one of its kind the item is; only the field of its kind is read.
    Leaf leaf = Leaf::Ovate;
    bool feathery = false;  // a Scale spray of fine threads (tamarisk), not flat scales
    Flower flower = Flower::None;  // flowers and buds
    SpikeShape spike = SpikeShape::Cone;  // of a Flower::Spike
    Fruit fruit = Fruit::None;
    Bug bug = Bug::Ladybird;
    StemSurface surface = StemSurface::Plain;
    BladeKind bladeKind = BladeKind::Grass;
    SupportKind supportKind = SupportKind::Stake;
    int layer = 1;  // 0 back (soft), 1 middle, 2 front
    QPointF pos;
    double angle = 0;  // radians
    double size = 10;
    double width = 4;
    double endWidth = 1;  // stems: the width at the last point
    double petiole = 0;   // leaves: the leaf stalk's length
    double stalk = 0;     // fruits: the length of the stalk they hang from
    double tilt = 1;
    double light = 1;  // brightness factor
    QColor color;      // the item's own: bark, blade, petals, skin, wings
    QColor eye;        // flowers: the centre, throat, anthers or second colour
    std::uint64_t seed = 0;
    std::vector<QPointF> pts;
    int count = 0;       // leaflet pairs or lobes, petals, spurred florets, samaras
    int countChange = 0;  // petals, leaflet pairs or lobes more (or fewer) than its kind has
    bool open = true;    // roses and cups: open or half open
    bool candidate = false;  // may be removed or recoloured by the change
    bool hidden = false;
};

struct Light {
    QPointF toward{-0.55, -0.83};  // unit vector pointing to the light source
    QColor tint{255, 246, 224};
    double shadow = 0.38;           // drop shadow strength
    double shadowDistance = 9;
};

enum class Backdrop : std::uint8_t { Sky, Foliage, Meadow, Soil, Wall, Water, Dusk, Forest, Fence };

struct Scene {
    int width = 460;
    int height = 460;
    const Plant* plant = nullptr;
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
// The same after the layers changed inside clip only: `before`, made again
// as far as the blur carries the change.
Shadows castShadowsAround(const Layers& layers, const Shadows& before, const QRect& clip);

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
