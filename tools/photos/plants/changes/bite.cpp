// SPDX-License-Identifier: MIT
// A bite out of a leaf, where a leaf fills a disc of the square.

#include "change_kind.h"
#include "paint_kit.h"
#include "scene_parts.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace quillow::photos::plants {

namespace {

// The last leaf of the layer whose bounds hold the spot, unless a flower or
// fruit lies over the disc first.
std::optional<std::size_t> leafUnder(const Scene& scene, int layer, QPoint centre, int r)
{
    // Walks the items from last to first, so items listed later, which sit over earlier ones, are
    // met first; the i-- > 0 form also stops cleanly at index 0.
    for (std::size_t i = scene.items.size(); i-- > 0;) {
        const Item& it = scene.items[i];
        if (it.layer != layer || it.hidden) continue;
        // Stems, tendrils, supports and thorns are passed over and never block the bite.
        if (it.kind == Kind::Stem || it.kind == Kind::Tendril || it.kind == Kind::Support || it.kind == Kind::Thorn) {
            continue;
        }
        if (it.kind != Kind::Leaf && it.kind != Kind::Blade) {
            // Any other non-leaf item whose bounds touch the disc's bounding square ends the
            // search with nothing.
            if (itemBounds(it).intersects(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r))) return std::nullopt;
            continue;
        }
        // Only the leaf's bounds are checked here; leafFillsDisc then checks its pixels.
        if (itemBounds(it).contains(QPointF(centre))) return i;
    }
    return std::nullopt;
}

// Nine tenths of the disc show the leaf's own colour in its layer.
bool leafFillsDisc(const QImage& layer, const Item& leaf, QPoint centre, int r)
{
    const QColor expected = scaled(leaf.color, leaf.light);
    int good = 0;
    int total = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // Only points inside the circle of radius r are counted.
            if (dx * dx + dy * dy > r * r) continue;
            ++total;
            const QRgb px = layer.pixel(centre.x() + dx, centre.y() + dy);
            // Pixels that are not nearly opaque count toward the total but never as good.
            if (qAlpha(px) < 250) continue;
            const int d = std::abs(qRed(px) - expected.red()) + std::abs(qGreen(px) - expected.green()) +
                          std::abs(qBlue(px) - expected.blue());
            if (d < 140) ++good;
        }
    }
    // Integer division rounds the bar down: for r = 1 the disc has 5 points and 5 * 9 / 10 = 4, so
    // 4 good ones suffice.
    return good >= total * 9 / 10;
}

}  // namespace

std::vector<Candidate> biteLeaf(const Workspace& workspace, double strength, Random& random)
{
    const QRect& square = workspace.square;
    const PaintedScene& base = workspace.base;
    const double room = std::min(square.width(), square.height());
    // For a 50-pixel square, 50 * 0.38 = 19 lies within the clamp, giving 19 at strength 1 and
    // about 12.35 at strength 0.
    const double size = std::clamp(room * 0.38, 13.0, 24.0) * (0.65 + 0.35 * strength);
    // The radius adds 4 pixels of margin around the bite, so size 19 gives r = 13.
    const int r = static_cast<int>(size / 2 + 4);
    std::vector<Candidate> candidates;
    for (int attempt = 0; attempt < 8 && candidates.size() < 2; ++attempt) {
        // The centre keeps r + 3 pixels from each edge, so the whole disc stays inside the square.
        const QPoint centre(random.between(square.left() + r + 3, square.right() - r - 3),
                            random.between(square.top() + r + 3, square.bottom() - r - 3));
        // Layer 2 is tried before layer 1, and the first layer that works ends the attempt.
        for (int layer = 2; layer >= 1; --layer) {
            const auto leaf = leafUnder(base.scene, layer, centre, r);
            if (!leaf) continue;
            if (!leafFillsDisc(base.layers[static_cast<std::size_t>(layer)], base.scene.items[*leaf], centre, r)) continue;
            Candidate candidate = Candidate::of(base);
            Item hole;
            hole.kind = Kind::Hole;
            hole.layer = layer;
            hole.pos = QPointF(centre);
            hole.size = size;
            hole.angle = random.uniform(0, 2 * Pi);
            hole.seed = random.next();
            // The hole goes right after its leaf, ahead of any items that follow it.
            candidate.scene.items.insert(candidate.scene.items.begin() + static_cast<std::ptrdiff_t>(*leaf) + 1, hole);
            candidate.touch(hole);
            candidates.push_back(std::move(candidate));
            break;
        }
    }
    return candidates;
}

}  // namespace quillow::photos::plants
