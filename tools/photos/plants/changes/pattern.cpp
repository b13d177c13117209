// SPDX-License-Identifier: MIT
// A part's pattern drawn anew: a ladybird's spots, a leaf's veins, the
// streaks of a petal or a fruit's skin, the part itself where it was.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> repattern(const Workspace& workspace, double, Random& random)
{
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, changeable), 3, random,
                     [&](Item& item) {
                         item.seed = random.next();
                         return true;
                     });
}

}  // namespace quillow::photos::plants
