// SPDX-License-Identifier: MIT
// A leaf, bud, fruit or flower turned by some degrees about where it grows.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> turnPart(const Workspace& workspace, double strength, Random& random)
{
    const auto turnable = [](const Item& item) {
        return changeable(item) && (item.kind == Kind::Leaf || item.kind == Kind::Bud || item.kind == Kind::Fruit ||
                                    item.kind == Kind::Flower || item.kind == Kind::Insect);
    };
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, turnable), 3, random,
                     [&](Item& item) {
                         const double degrees = 7 + 31 * strength;
                         item.angle += (random.chance(0.5) ? 1 : -1) * degrees * Pi / 180;
                         return true;
                     });
}

}  // namespace quillow::photos::plants
