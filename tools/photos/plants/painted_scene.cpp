// SPDX-License-Identifier: MIT
#include "painted_scene.h"

#include <algorithm>
#include <cstdlib>

namespace quillow::photos::plants {

namespace {

// How far past the square a change's shadow may fall and must be painted.
constexpr int ShadowReach = 28;
// Channel steps below this are rounding or a shadow's faint tail.
constexpr int NoiseSteps = 6;
// A pixel this much changed at the square's edge means the change is cut.
constexpr int ClearSteps = 10;

}  // namespace

PaintedScene paintScene(Scene scene)
{
    PaintedScene p;
    p.backdrop = paintBackdrop(scene);
    for (int k = 0; k < 3; ++k) p.layers[static_cast<std::size_t>(k)] = paintLayer(scene, k);
    p.shadows = castShadows(p.layers, scene);
    p.full = QImage(scene.width, scene.height, QImage::Format_RGB32);
    compose(p.full, p.backdrop, p.layers, p.shadows, scene, p.full.rect());
    p.scene = std::move(scene);
    return p;
}

Rendered render(const PaintedScene& base, const Candidate& candidate, const QRect& square, int edgeClearance)
{
    const QRect reach = square.adjusted(-ShadowReach, -ShadowReach, ShadowReach, ShadowReach).intersected(base.full.rect());
    // Antialiasing reaches a pixel past a part's bounds.
    const QRect clip = candidate.touched.isEmpty()
                           ? reach
                           : candidate.touched.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(reach);
    Layers layers = base.layers;
    for (std::size_t k = 0; k < 3; ++k) {
        if (candidate.dirty[k]) layers[k] = repaintLayer(candidate.scene, static_cast<int>(k), base.layers[k], clip);
    }
    const Shadows shadows = castShadowsAround(layers, base.shadows, clip);
    Rendered r;
    r.image = base.full.copy();
    compose(r.image, base.backdrop, layers, shadows, candidate.scene, square);
    const QRect clear = square.adjusted(edgeClearance, edgeClearance, -edgeClearance, -edgeClearance);
    for (int y = square.top(); y <= square.bottom(); ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(base.full.constScanLine(y));
        auto* b = reinterpret_cast<std::uint32_t*>(r.image.scanLine(y));
        for (int x = square.left(); x <= square.right(); ++x) {
            if (a[x] == b[x]) continue;
            int d = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                d = std::max(d, std::abs(static_cast<int>((a[x] >> shift) & 0xff) -
                                         static_cast<int>((b[x] >> shift) & 0xff)));
            }
            if (d <= NoiseSteps) {
                b[x] = a[x];
                continue;
            }
            r.box |= QRect(x, y, 1, 1);
            if (d > ClearSteps && !clear.contains(x, y)) r.cut = true;
        }
    }
    return r;
}

}  // namespace quillow::photos::plants
