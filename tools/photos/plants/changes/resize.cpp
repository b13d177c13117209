// SPDX-License-Identifier: MIT
// A part grown or shrunk by about a fifth.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> resizePart(const Workspace& workspace, double strength, Random& random)
{
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, changeable), 3, random,
                     [&](Item& item) {
                         // The step grows from 0.08 at strength 0 to 0.28 at 1. At 0.5 it is 0.18,
                         // so the factor is 1.18 or 0.82.
                         const double step = 0.08 + 0.2 * strength;
                         const double factor = random.chance(0.5) ? 1 + step : 1 - step;
                         // Size and stroke width scale together. Resizes pushing the part out of
                         // the square are dropped by alterEach.
                         item.size *= factor;
                         item.width *= factor;
                         return true;
                     });
}

}  // namespace quillow::photos::plants
