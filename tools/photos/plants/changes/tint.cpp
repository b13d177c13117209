// SPDX-License-Identifier: MIT
// A low-contrast recolour: a part's hue turned a little and its lightness
// stepped with it, so that the change survives for a colour-blind player.

#include "change_kind.h"
#include "paint_kit.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> tintPart(const Workspace& workspace, double strength, Random& random)
{
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, changeable), 3, random,
                     [&](Item& item) {
                         const double degrees = (random.chance(0.5) ? 1 : -1) * (14 + 22 * strength);
                         const double step = 0.06 + 0.2 * strength;
                         const QColor hue = turned(item.color, degrees);
                         item.color = luminance(item.color) < 0.45 ? lighten(hue, step) : darken(hue, step);
                         return true;
                     });
}

}  // namespace quillow::photos::plants
