// SPDX-License-Identifier: MIT
// A flower, bud, fruit, insect or leaf in the square is gone.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> removePart(const Workspace& workspace, double strength, Random& random)
{
    // The plainer the change wanted, the larger the part taken.
    auto found = itemsInside(workspace.base.scene, workspace.square, changeable);
    std::erase_if(found, [&](std::size_t index) {
        const QRectF b = itemBounds(workspace.base.scene.items[index]);
        const double longest = std::max(b.width(), b.height());
        return strength > 0.5 ? longest < 18 : longest > 30;
    });
    return alterEach(workspace, std::move(found), 3, random, [](Item& item) {
        item.hidden = true;
        return true;
    });
}

}  // namespace quillow::photos::plants
