// SPDX-License-Identifier: MIT
// One petal, leaflet pair or lobe more or fewer.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> countParts(const Workspace& workspace, double strength, Random& random)
{
    const auto counted = [](const Item& item) {
        return changeable(item) && (item.kind == Kind::Flower || item.kind == Kind::Leaf) && item.count >= 3;
    };
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, counted), 3, random,
                     [&](Item& item) {
                         const int step = strength > 0.7 ? 2 : 1;
                         item.count += random.chance(0.5) || item.count - step < 3 ? step : -step;
                         return true;
                     });
}

}  // namespace quillow::photos::plants
