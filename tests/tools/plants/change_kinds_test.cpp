// SPDX-License-Identifier: MIT
// Each kind of change on a fixture scene of its own, the judge's rules, and
// the level plans that choose among the kinds.

#include "change_kind.h"
#include "judge.h"
#include "level_plan.h"
#include "painted_scene.h"
#include "plant_table.h"
#include "scene.h"
#include "scene_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace quillow::photos;
using namespace quillow::photos::plants;

// Spans x 196..261 and y 206..271 (right and bottom are left + 65). Each hand-placed part below
// lies inside it, and the kind test compares every row above y 206 against the base.
const QRect FixtureSquare(196, 206, 66, 66);

// A plant's scene with parts of every sort inside the square: grown from a
// stem, fallen, a ladybird and a loose petal.
PaintedScene fixtureScene(const char* plantName)
{
    // Seeded from the plant name, so every call for the same plant draws the same sequence for the
    // scene, the grown parts and the fallen leaf.
    Random random(plantName);
    Scene scene = buildScene(plantFor(plantName), random, 460, 460);
    // Only the first stem point, (150, 330), lies outside the square; the other three fall inside
    // it, so the stem enters from below-left. Its width tapers from 4 to 2.5.
    Item stem;
    stem.kind = Kind::Stem;
    stem.layer = 1;
    stem.color = QColor(90, 110, 60);
    stem.width = 4;
    stem.endWidth = 2.5;
    stem.pts = {QPointF(150, 330), QPointF(200, 270), QPointF(229, 239), QPointF(245, 215)};
    scene.items.push_back(stem);
    // Each grow call sees the parts appended by the one before, because they are pushed into the
    // scene before the second call.
    for (int n = 0; n < 2; ++n) {
        for (Item& part : grow(scene, FixtureSquare, random)) scene.items.push_back(std::move(part));
    }
    for (Item& part : fallenLeaf(scene, FixtureSquare, random)) scene.items.push_back(std::move(part));
    // Marked as a candidate, like the ladybird; the loose petal further down is not.
    Item flower = makePart(scene, Kind::Flower, QPointF(232, 242), -1.2, 9, random);
    flower.candidate = true;
    scene.items.push_back(flower);
    Item ladybird;
    ladybird.kind = Kind::Insect;
    ladybird.layer = 2;
    ladybird.bug = Bug::Ladybird;
    ladybird.size = 16;
    ladybird.pos = QPointF(214, 226);
    ladybird.color = QColor(214, 32, 24);
    ladybird.candidate = true;
    scene.items.push_back(ladybird);
    Item petal;
    petal.kind = Kind::Petal;
    petal.layer = 2;
    petal.size = 16;
    petal.pos = QPointF(240, 252);
    petal.angle = 0.6;
    petal.color = QColor(250, 236, 240);
    scene.items.push_back(petal);
    // The scene is moved in, so it must not be used after this line.
    return paintScene(std::move(scene));
}

// Pairs a change kind's name with the plant whose fixture scene it runs on.
struct KindCase {
    const char* kind;
    const char* plant;  // whose parts the kind works on
};

class EveryKind : public ::testing::TestWithParam<KindCase> {};

// Proposes changes at three strengths and judges each one. The test passes if at least one is
// fair. The distinct faults of the refused ones go into the failure message.
TEST_P(EveryKind, ChangesTheFixtureFairlyInsideTheSquare)
{
    const KindCase& c = GetParam();
    const PaintedScene base = fixtureScene(c.plant);
    const ChangeKind& kind = changeKind(c.kind);
    const Judge judge(base, FixtureSquare);
    Random random(c.kind);
    int fair = 0;
    std::set<std::string> faults;
    // All three strengths draw from one Random, so the candidates at 0.5 and 0.0 depend on what
    // 1.0 drew first.
    for (const double strength : {1.0, 0.5, 0.0}) {
        const std::vector<Candidate> candidates = kind.propose({base, FixtureSquare}, strength, random);
        for (const Candidate& candidate : candidates) {
            const Verdict verdict = judge.judge(candidate);
            // A refused candidate only adds its fault text. The set keeps one copy of a fault that
            // repeats.
            if (!verdict.fair()) {
                faults.insert(std::string(verdict.fault));
                continue;
            }
            ++fair;
            // The strip compared next spans the full width but stops at the square's top. The
            // sides and the area below the square are not checked here.
            EXPECT_TRUE(FixtureSquare.contains(verdict.rendered.box));
            // Outside the square the picture is the base picture.
            EXPECT_EQ(verdict.rendered.image.copy(0, 0, 460, FixtureSquare.top()), base.full.copy(0, 0, 460, FixtureSquare.top()));
        }
    }
    // The set iterates in sorted order, so the message lists each fault once, separated by "; ".
    std::string why;
    for (const std::string& fault : faults) why += fault + "; ";
    EXPECT_GT(fair, 0) << c.kind << " on " << c.plant << " made no fair change: " << why;
}

// Every name that changeKinds() returns must appear here; the next test checks this. Two kinds run
// on a plant other than the rest.
const KindCase KindCases[] = {
    {"insect", "枣树"}, {"add part", "枣树"}, {"remove part", "枣树"}, {"recolour", "枣树"}, {"bite", "枣树"},
    {"resize", "枣树"}, {"count", "白梨"},   {"drop detail", "枣树"}, {"mirror", "枣树"},   {"turn", "枣树"},
    {"shade", "枣树"},  {"shift", "枣树"},    {"pattern", "玫瑰"}, {"tint", "枣树"},
};

// Test names allow only letters, digits and underscores, so "add part" becomes "add_part".
INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::ValuesIn(KindCases), [](const auto& info) {
    std::string name = info.param.kind;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(ChangeKinds, EveryKindHasAFixtureCaseAndAnUnknownNameThrows)
{
    for (const ChangeKind& kind : changeKinds()) {
        EXPECT_TRUE(std::any_of(std::begin(KindCases), std::end(KindCases),
                                [&](const KindCase& c) { return kind.name == c.kind; }))
            << kind.name << " has no fixture case";
        // The comparison is strict, so a kind whose plainest equals its subtlest fails.
        EXPECT_LT(kind.plainest, kind.subtlest) << kind.name;
    }
    // Looking up a name that is not registered throws rather than returning a default kind.
    EXPECT_THROW(changeKind("no such kind"), std::out_of_range);
}

// The ladybird, 20 across, is centred on the square's left edge at (196, 238), so about half of it
// lies outside.
TEST(Judge, RefusesAChangeCutByTheSquaresEdge)
{
    const PaintedScene base = fixtureScene("枣树");
    Candidate candidate = Candidate::of(base);
    Item ladybird;
    ladybird.kind = Kind::Insect;
    ladybird.layer = 2;
    ladybird.bug = Bug::Ladybird;
    ladybird.size = 20;
    ladybird.pos = QPointF(FixtureSquare.left(), FixtureSquare.center().y());
    ladybird.color = QColor(245, 205, 40);
    candidate.scene.items.push_back(ladybird);
    candidate.touch(2);
    EXPECT_EQ(Judge(base, FixtureSquare).judge(candidate).fault, "cut by the square's edge");
}

// A candidate identical to the base is refused first. A 3 px near-white petal at (229, 239) is
// refused for size or contrast. QRectF gives the true centre; QRect would give (228, 238).
TEST(Judge, RefusesNoChangeAndATinyOne)
{
    const PaintedScene base = fixtureScene("枣树");
    EXPECT_EQ(Judge(base, FixtureSquare).judge(Candidate::of(base)).fault, "nothing changed");
    Candidate speck = Candidate::of(base);
    Item dot;
    dot.kind = Kind::Petal;
    dot.layer = 2;
    dot.size = 3;
    dot.pos = QRectF(FixtureSquare).center();
    dot.color = QColor(250, 250, 250);
    speck.scene.items.push_back(dot);
    speck.touch(2);
    EXPECT_EQ(Judge(base, FixtureSquare).judge(speck).fault, "too small or too faint to find");
}

// Level 1 has a script and no search. For levels 2 to 132, the first kind's plainest-to-subtlest
// range must contain the level's target, and no kind may be offered past its lastLevel.
TEST(LevelPlans, FirstLevelIsScriptedAndTheRestSearchKindsThatReachTheirTarget)
{
    EXPECT_NE(planFor(1).script, nullptr);
    for (int number = 2; number <= 132; ++number) {
        const LevelPlan plan = planFor(number);
        EXPECT_EQ(plan.script, nullptr) << number;
        // An ASSERT rather than an EXPECT, because front() on an empty list would be undefined.
        ASSERT_FALSE(plan.kinds.empty()) << number;
        EXPECT_LE(plan.kinds.front()->plainest, plan.target) << number;
        EXPECT_GE(plan.kinds.front()->subtlest, plan.target) << number;
        for (const ChangeKind* kind : plan.kinds) EXPECT_LE(number, kind->lastLevel) << kind->name;
    }
}

// previous starts null, so level 2 always starts a run of 1. The same first kind on levels 5, 6
// and 7 gives a run of 3 and passes; a fourth in a row fails.
TEST(LevelPlans, NoKindComesFirstOnFourLevelsInARow)
{
    int run = 0;
    const ChangeKind* previous = nullptr;
    for (int number = 2; number <= 132; ++number) {
        const ChangeKind* first = planFor(number).kinds.front();
        run = first == previous ? run + 1 : 1;
        previous = first;
        EXPECT_LE(run, 3) << first->name << " first on level " << number << " and the three before";
    }
}

}  // namespace
