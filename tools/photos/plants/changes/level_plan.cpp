// SPDX-License-Identifier: MIT
#include "level_plan.h"

#include "level_targets.h"
#include "paint_kit.h"

#include <algorithm>
#include <cmath>

namespace quillow::photos::plants {

namespace {

// Where level 1's extra magnolia bud grows, at the end of a twig of its own.
const QPointF MagnoliaBudFoot(377, 371);

// Level 1's twig that will carry the extra bud; part of both pictures.
void addTwigForBud(Scene& scene)
{
    const QPointF foot = MagnoliaBudFoot;
    QPointF nearest(1e9, 1e9);
    for (const Item& it : scene.items) {
        if (it.kind != Kind::Stem || it.layer != 1) continue;
        for (const QPointF& p : it.pts) {
            if (length(p - foot) < length(nearest - foot) && length(p - foot) > 40) nearest = p;
        }
    }
    if (nearest.x() > 1e8) nearest = QPointF(459, 420);
    Item twig;
    twig.kind = Kind::Stem;
    twig.layer = 1;
    twig.surface = StemSurface::Bark;
    twig.color = QColor(110, 96, 86);
    twig.width = 5;
    twig.endWidth = 2.5;
    twig.pts = cubic(nearest, nearest + (foot - nearest) * 0.4 + QPointF(0, 12), foot + QPointF(0, 14), foot, 12);
    twig.seed = 0x51;
    // Behind the flowers, over the leaves of its layer.
    auto at = std::find_if(scene.items.begin(), scene.items.end(), [](const Item& it) { return it.layer == 2; });
    scene.items.insert(at, twig);
}

Candidate magnoliaBud(const PaintedScene& base, Random& random)
{
    Candidate candidate = Candidate::of(base);
    Item bud = makePart(base.scene, Kind::Bud, MagnoliaBudFoot, -Pi / 2 - 0.08, 34, random);
    bud.color = QColor(150, 40, 140);
    bud.flower = Flower::Cup;
    candidate.add(bud);
    return candidate;
}

constexpr int RestEvery = 4;

// How far a kind's usual scores lie from a target; 0 when they reach it.
double reachGap(const ChangeKind& kind, double target)
{
    if (target < kind.plainest) return kind.plainest - target;
    if (target > kind.subtlest) return target - kind.subtlest;
    return 0;
}

}  // namespace

const std::vector<ScriptedChange>& scriptedChanges()
{
    static const std::vector<ScriptedChange> scripts{
        // The design's own pair: a purple bud more on the magnolia.
        {1, addTwigForBud, magnoliaBud},
    };
    return scripts;
}

namespace {

// The kinds whose usual scores reach the target, then the rest nearest
// first.
struct KindOrder {
    std::vector<const ChangeKind*> reaching;
    std::vector<const ChangeKind*> others;
};

KindOrder kindsFor(int levelNumber, double target)
{
    KindOrder order;
    for (const ChangeKind& kind : changeKinds()) {
        if (levelNumber > kind.lastLevel) continue;
        using enum ChangeKind::Use;
        if (kind.use == OddLevels && levelNumber % 2 == 0) continue;
        // The others rest one level in four, each on its own.
        const auto index = static_cast<int>(&kind - changeKinds().data());
        if (kind.use != OddLevels && levelNumber % RestEvery == (index + 1) % RestEvery) continue;
        (reachGap(kind, target) == 0 ? order.reaching : order.others).push_back(&kind);
    }
    std::stable_sort(order.others.begin(), order.others.end(), [&](const ChangeKind* a, const ChangeKind* b) {
        return reachGap(*a, target) < reachGap(*b, target);
    });
    return order;
}

// The reaching kind each level starts with: the next one round for each
// level, and never the one its neighbour before started with.
const ChangeKind* firstKind(int levelNumber, const std::vector<const ChangeKind*>& reaching)
{
    if (reaching.empty()) return nullptr;
    const std::size_t start = static_cast<std::size_t>(levelNumber) % reaching.size();
    if (levelNumber <= 2 || reaching.size() == 1) return reaching[start];
    const double previousTarget = difficulty::targetScore(levelNumber - 1);
    const ChangeKind* previous = firstKind(levelNumber - 1, kindsFor(levelNumber - 1, previousTarget).reaching);
    return reaching[start] == previous ? reaching[(start + 1) % reaching.size()] : reaching[start];
}

}  // namespace

LevelPlan planFor(int levelNumber, const difficulty::ScoreSettings& settings)
{
    LevelPlan plan;
    plan.target = difficulty::targetScore(levelNumber);
    plan.band = difficulty::bandOf(plan.target, settings);
    for (const ScriptedChange& script : scriptedChanges()) {
        if (script.level == levelNumber) plan.script = &script;
    }
    KindOrder order = kindsFor(levelNumber, plan.target);
    if (const ChangeKind* first = firstKind(levelNumber, order.reaching)) {
        const auto at = std::find(order.reaching.begin(), order.reaching.end(), first);
        std::rotate(order.reaching.begin(), at, order.reaching.end());
        // Behind the others, the kinds that reach almost any target win only
        // the levels where nothing else could.
        std::stable_partition(order.reaching.begin() + 1, order.reaching.end(),
                              [](const ChangeKind* kind) { return kind->use == ChangeKind::Use::Freely; });
    }
    plan.kinds = std::move(order.reaching);
    plan.kinds.insert(plan.kinds.end(), order.others.begin(), order.others.end());
    return plan;
}

}  // namespace quillow::photos::plants
