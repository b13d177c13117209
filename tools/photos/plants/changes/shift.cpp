// SPDX-License-Identifier: MIT
// A part moved a few pixels: a leaf's blade further out on a longer stalk,
// a fruit hanging lower or higher, an insect or a fallen petal a step along.

#include "change_kind.h"
#include "scene_parts.h"

#include <algorithm>

namespace quillow::photos::plants {

std::vector<Candidate> shiftPart(const Workspace& workspace, double strength, Random& random)
{
    const auto movable = [](const Item& item) {
        return ((item.kind == Kind::Leaf || item.kind == Kind::Fruit || item.kind == Kind::Insect) && changeable(item)) ||
               item.kind == Kind::Petal;
    };
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, movable), 3, random,
                     [&](Item& item) {
                         const double step = 2 + 6 * strength;
                         switch (item.kind) {
                         case Kind::Leaf: item.petiole = std::max(0.0, item.petiole + step); break;
                         case Kind::Fruit:
                             item.stalk = item.stalk > step + 2 && random.chance(0.5) ? item.stalk - step
                                                                                       : item.stalk + step;
                             break;
                         default: item.pos += polar(random.uniform(0, 2 * Pi), step); break;
                         }
                         return true;
                     });
}

}  // namespace quillow::photos::plants
