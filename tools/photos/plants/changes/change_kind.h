// SPDX-License-Identifier: MIT
#pragma once

// The kinds of change a level can get. Each kind proposes changed copies of
// the level's scene; the judge measures them and the level's plan picks.
// A new kind is one file here and one line in change_kinds.cpp's table.

#include "painted_scene.h"
#include "random.h"

#include <QRect>

#include <string_view>
#include <vector>

namespace quillow::photos::plants {

// What a kind may look at: the painted scene and the square the change must
// stay inside.
struct Workspace {
    const PaintedScene& base;
    QRect square;
};

// Candidates of the kind. Strength runs from 0, the subtlest form of the
// change, to 1, the plainest; none when the scene offers nothing to change.
using Proposer = std::vector<Candidate> (*)(const Workspace& workspace, double strength, Random& random);

struct ChangeKind {
    std::string_view name;
    Proposer propose;
    // The scores it usually reaches at strength 1 and at strength 0: where
    // the plan reaches for it.
    double plainest;
    double subtlest;
    // Only levels up to this one may have it.
    int lastLevel = 132;
    // How the plans use it besides its scores. A kind that reaches nearly
    // any level of its range would win every level where the others fail,
    // many in a row: such kinds are tried last, and either keep to odd
    // levels or rest one level in four, as every freely used kind does, so
    // that none runs longer than three.
    enum class Use { Freely, OddLevels, LastResort };
    Use use = Use::Freely;
};

// From the easiest kinds to find to the hardest, as studies of change
// detection rank them.
const std::vector<ChangeKind>& changeKinds();
// Throws std::out_of_range for a name no kind has.
const ChangeKind& changeKind(std::string_view name);

}  // namespace quillow::photos::plants
