// SPDX-License-Identifier: MIT
// A part a shade lighter or darker, its hue kept: a low-contrast change
// that needs a look at each part in turn.

#include "change_kind.h"
#include "paint_kit.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> shadePart(const Workspace& workspace, double strength, Random& random)
{
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, changeable), 3, random,
                     [&](Item& item) {
                         const double step = 0.07 + 0.27 * strength;
                         // Dark parts get lighter, light ones darker: both have room then.
                         item.color = luminance(item.color) < 0.45 ? lighten(item.color, step)
                                                                   : darken(item.color, step);
                         return true;
                     });
}

}  // namespace quillow::photos::plants
