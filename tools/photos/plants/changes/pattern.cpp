// SPDX-License-Identifier: MIT
// A part's pattern drawn anew, the part itself where it was: the ruffles
// and streaks of a flower's petals, the speckles of a fruit's skin. Parts
// whose painter draws no pattern come out the same and are passed over.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> repattern(const Workspace& workspace, double, Random& random)
{
    const auto patterned = [](const Item& item) {
        return changeable(item) && (item.kind == Kind::Flower || item.kind == Kind::Fruit);
    };
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, patterned), 3, random,
                     [&](Item& item) {
                         item.seed = random.next();
                         return true;
                     });
}

}  // namespace quillow::photos::plants
