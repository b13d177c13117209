// SPDX-License-Identifier: MIT
// A small part mirrored left to right about where it grows.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> mirrorPart(const Workspace& workspace, double, Random& random)
{
    const auto small = [](const Item& item) {
        return changeable(item) && (item.kind == Kind::Leaf || item.kind == Kind::Bud || item.kind == Kind::Fruit);
    };
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, small), 3, random,
                     [](Item& item) {
                         item.angle = Pi - item.angle;
                         return true;
                     });
}

}  // namespace quillow::photos::plants
