// SPDX-License-Identifier: MIT
#pragma once

// A scene painted once, kept in its parts (backdrop, layers, shadows), so
// that a changed copy of it can be painted again inside one square only.

#include "scene.h"

#include <QImage>
#include <QRect>

#include <array>

namespace quillow::photos::plants {

struct PaintedScene {
    Scene scene;
    QImage backdrop;
    Layers layers;
    Shadows shadows;
    QImage full;
};

PaintedScene paintScene(Scene scene);

// A changed copy of a painted scene: which layers the change touches, and
// where.
struct Candidate {
    Scene scene;
    std::array<bool, 3> dirty{false, false, false};
    // The bounds of every part added, or altered before and after: the
    // layers differ from the base's nowhere else. Empty: anywhere in reach
    // of the square.
    QRectF touched;

    static Candidate of(const PaintedScene& base) { return {base.scene, {}, {}}; }
    void touch(int layer) { dirty[static_cast<std::size_t>(layer)] = true; }
    void touch(const Item& item)
    {
        touch(item.layer);
        touched |= itemBounds(item);
    }
    // A new part on top of its layer.
    void add(const Item& item)
    {
        scene.items.push_back(item);
        touch(item);
    }
};

struct Rendered {
    QImage image;  // the base picture with the candidate painted inside the square
    QRect box;     // every pixel that differs from the base picture
    bool cut = false;  // a clear part of the change reaches the square's edge
};

// Paints the candidate inside the square over the base picture. Pixels that
// differ by a rounding step or the faint tail of a shadow keep the base
// picture's value: they are no part of the change.
Rendered render(const PaintedScene& base, const Candidate& candidate, const QRect& square, int edgeClearance);

}  // namespace quillow::photos::plants
