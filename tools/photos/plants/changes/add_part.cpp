// SPDX-License-Identifier: MIT
// One more bud, flower, fruit or leaf growing from a stem in the square.

#include "change_kind.h"
#include "scene_parts.h"

namespace quillow::photos::plants {

std::vector<Candidate> addPart(const Workspace& workspace, double strength, Random& random)
{
    std::vector<Candidate> candidates;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::vector<Item> parts = grow(workspace.base.scene, workspace.square, random, 0.6 + 0.4 * strength);
        if (parts.empty()) break;
        Candidate candidate = Candidate::of(workspace.base);
        for (const Item& part : parts) candidate.add(part);
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

}  // namespace quillow::photos::plants
