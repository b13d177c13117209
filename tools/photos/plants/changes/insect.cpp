// SPDX-License-Identifier: MIT
// An insect settles in the square: the plainest change there is, kept for
// the first levels.

#include "change_kind.h"
#include "paint_kit.h"
#include "scene_parts.h"

#include <algorithm>

namespace quillow::photos::plants {

std::vector<Candidate> addInsect(const Workspace& workspace, double strength, Random& random)
{
    const QRect& square = workspace.square;
    const PaintedScene& base = workspace.base;
    const double room = std::min(square.width(), square.height());
    std::vector<Candidate> candidates;
    // Three attempts, each a separate candidate holding one insect added to its own copy of the
    // base scene.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Item insect;
        insect.kind = Kind::Insect;
        insect.layer = 2;
        insect.seed = random.next();
        insect.angle = random.uniform(0, 2 * Pi);
        // The insect sits within 4 pixels of the square's centre on each axis.
        const QPointF centre = QRectF(square).center() + QPointF(random.uniform(-4, 4), random.uniform(-4, 4));
        // Crawlers on the plant, fliers in the air.
        const int x = std::clamp(static_cast<int>(centre.x()), 0, base.scene.width - 1);
        // Clamped into the scene so the layer pixel reads below stay in range.
        const int y = std::clamp(static_cast<int>(centre.y()), 0, base.scene.height - 1);
        // The top byte of the pixel is its alpha. An alpha above 200 on layer 1 or 2 counts as
        // plant under the insect.
        const bool onPlant = (base.layers[1].pixel(x, y) >> 24) > 200 || (base.layers[2].pixel(x, y) >> 24) > 200;
        // Ladybird appears twice in five entries, so it is drawn twice as often. Butterfly is
        // doubled among the fliers likewise.
        static constexpr Bug Crawlers[] = {Bug::Ladybird, Bug::Beetle, Bug::Snail, Bug::Caterpillar, Bug::Ladybird};
        static constexpr Bug Fliers[] = {Bug::Bee, Bug::Butterfly, Bug::Hoverfly, Bug::Butterfly};
        Bug kind = onPlant ? Crawlers[random.between(0, 4)] : Fliers[random.between(0, 3)];
        // At its plainest, only the boldest: a ladybird or a butterfly.
        if (strength > 0.8) kind = attempt % 2 ? Bug::Ladybird : Bug::Butterfly;
        insect.bug = kind;
        // For example, with room 40 a butterfly gives (40 - 16) / 1.75 ≈ 13.7, which is clamped up
        // to 14. At strength 0.5 that stays 14, and at strength 1 it becomes 18.2.
        double size = kind == Bug::Butterfly ? (room - 16) / 1.75
                                             : (kind == Bug::Caterpillar || kind == Bug::Snail ? room * 0.42 : room * 0.32);
        size = std::clamp(size, 14.0, kind == Bug::Butterfly ? 26.0 : 24.0);
        insect.size = size * (0.7 + 0.6 * strength);
        insect.pos = centre;
        // Only butterflies, ladybirds and beetles get a colour here; other bugs keep the item's
        // own.
        if (kind == Bug::Butterfly) {
            static constexpr std::uint32_t Wings[] = {0xf5961e, 0xf8f6ee, 0x5a82e0, 0xf2d23a};
            insect.color = rgb(Wings[random.between(0, 3)]);
        } else if (kind == Bug::Ladybird) {
            insect.color = random.chance(0.7) ? QColor(214, 32, 24) : QColor(240, 150, 20);
        } else if (kind == Bug::Beetle) {
            insect.color = random.chance(0.5) ? QColor(40, 150, 90) : QColor(60, 90, 200);
        }
        Candidate candidate = Candidate::of(base);
        candidate.add(insect);
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

}  // namespace quillow::photos::plants
