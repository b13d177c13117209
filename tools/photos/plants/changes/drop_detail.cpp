// SPDX-License-Identifier: MIT
// A small detail gone: a thorn, a tendril or a fallen petal.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> dropDetail(const Workspace& workspace, double, Random& random)
{
    const auto detail = [](const Item& item) {
        return item.kind == Kind::Thorn || item.kind == Kind::Tendril || item.kind == Kind::Petal;
    };
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, detail), 3, random,
                     [](Item& item) {
                         item.hidden = true;
                         return true;
                     });
}

}  // namespace quillow::photos::plants
