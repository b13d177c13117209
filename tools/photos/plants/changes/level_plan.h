// SPDX-License-Identifier: MIT
#pragma once

// What each level's change should be: its target difficulty and the kinds
// to try, in order; or, for a level whose change is part of the design, the
// change itself.

#include "change_kind.h"
#include "difficulty.h"
#include "painted_scene.h"
#include "random.h"

#include <vector>

namespace quillow::photos::plants {

// A change written out instead of searched for.
struct ScriptedChange {
    int level;
    // What both pictures get before the change.
    void (*prepare)(Scene& scene);
    Candidate (*change)(const PaintedScene& base, Random& random);
};
const std::vector<ScriptedChange>& scriptedChanges();

struct LevelPlan {
    double target = 0;
    difficulty::Band band = difficulty::Band::Easy;
    // Those whose usual scores reach the target first, starting at a
    // different one for each level so that neighbours differ; then the rest,
    // nearest first.
    std::vector<const ChangeKind*> kinds;
    const ScriptedChange* script = nullptr;
};

LevelPlan planFor(int levelNumber, const difficulty::ScoreSettings& settings = {});

}  // namespace quillow::photos::plants
