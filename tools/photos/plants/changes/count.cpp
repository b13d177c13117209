// SPDX-License-Identifier: MIT
// One petal, leaflet pair or lobe more or fewer.

#include "change_kind.h"
#include "painters.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

namespace {

// Whose painter lays out as many parts as the item says: a face-view
// flower's petals, a compound leaf's leaflet pairs or fingers.
bool countsItsParts(const Item& item)
{
    if (item.kind == Kind::Flower) return petalsByCount(item.flower);
    return item.kind == Kind::Leaf && (item.leaf == Leaf::Pinnate || item.leaf == Leaf::Bipinnate ||
                                       item.leaf == Leaf::Trifoliate || item.leaf == Leaf::Digitate);
}

}  // namespace

std::vector<Candidate> countParts(const Workspace& workspace, double strength, Random& random)
{
    const auto counted = [](const Item& item) { return changeable(item) && countsItsParts(item); };
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, counted), 3, random,
                     [&](Item& item) {
                         const int step = strength > 0.7 ? 2 : 1;
                         item.countChange = random.chance(0.5) ? step : -step;
                         return true;
                     });
}

}  // namespace quillow::photos::plants
