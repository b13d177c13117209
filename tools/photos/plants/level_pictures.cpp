// SPDX-License-Identifier: MIT
// The three pictures of a level: the plant scene, the scene with one change
// inside the visible target square, and the hint with the change ringed.
//
// The change is made on the scene, the scene is painted again and only the
// pixels inside the visible square are copied into the right picture, so
// everywhere else the two pictures are the same pixels. The level's plan
// says how hard the change should be and which kinds to try; the judge
// measures each candidate, and the first that keeps the rules and meets the
// target wins.

#include "level_pictures.h"

#include "change_kind.h"
#include "hint_ring.h"
#include "judge.h"
#include "level_plan.h"
#include "painted_scene.h"
#include "picture_geometry.h"
#include "plant_table.h"
#include "scene.h"
#include "scene_parts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillow::photos {

using namespace plants;

namespace {

// How near its target a change must score to end the search at once.
constexpr double CloseEnough = 4;
// The judge rates a square cut on the block grid, the checker the whole
// file; they differ by a little, which the search keeps clear of: it keeps
// this far inside a band's edges and above the fair share.
constexpr double BandMargin = 1.5;
constexpr double FairShareMargin = 0.04;
// Candidates measured in one pass over a level's kinds, and for one kind,
// before the best so far is taken.
constexpr int MeasuredAtMost = 48;
constexpr int MeasuredPerKind = 12;
// How much plainer or subtler the next round of a kind is tried.
constexpr double StrengthStep = 0.35;

// QUILLOW_PLANTS_DEBUG=1 names every candidate and the change each level
// gets (a tuning aid); asked once, not for every candidate.
bool tuning()
{
    static const bool on = qEnvironmentVariableIsSet("QUILLOW_PLANTS_DEBUG");
    return on;
}

struct Choice {
    Verdict verdict;
    std::string_view kind;
    double miss = 1e9;  // distance from the target, plus a penalty outside its band
};

bool inBand(double score, difficulty::Band band, const difficulty::ScoreSettings& settings)
{
    switch (band) {
    case difficulty::Band::Easy: return score < settings.easyBelow - BandMargin;
    case difficulty::Band::Medium:
        return score >= settings.easyBelow + BandMargin && score < settings.hardFrom - BandMargin;
    case difficulty::Band::Hard: return score >= settings.hardFrom + BandMargin;
    }
    return false;
}

// One pass over the plan's kinds, keeping in `best` the fair change nearest
// the level's target; true when it lands in the target's band.
bool searchPass(const Judge& judge, const Workspace& workspace, const LevelPlan& plan, Random& random,
                std::optional<Choice>& best)
{
    const difficulty::ScoreSettings& settings = judge.rules().score;
    int measured = 0;
    for (const ChangeKind* kind : plan.kinds) {
        const double span = kind->subtlest - kind->plainest;
        double strength = std::clamp((kind->subtlest - plan.target) / span, 0.0, 1.0);
        const int kindStart = measured;
        const auto withinBudget = [&] { return measured < MeasuredAtMost && measured - kindStart < MeasuredPerKind; };
        for (int round = 0; round < 3 && withinBudget(); ++round) {
            const std::vector<Candidate> candidates = kind->propose(workspace, strength, random);
            if (candidates.empty()) break;
            double scores = 0;
            int fair = 0;
            for (const Candidate& candidate : candidates) {
                Verdict verdict = judge.judge(candidate);
                ++measured;
                if (tuning()) {
                    qWarning("  target %.1f, %.*s at %.2f: %.1f %.*s", plan.target, int(kind->name.size()),
                             kind->name.data(), strength, verdict.rating.score, int(verdict.fault.size()),
                             verdict.fault.data());
                }
                if (!verdict.fair()) continue;
                const double score = verdict.rating.score;
                scores += score;
                ++fair;
                const double miss = std::abs(score - plan.target) + (inBand(score, plan.band, settings) ? 0 : 100);
                if (!best || miss < best->miss) best = Choice{std::move(verdict), kind->name, miss};
                if (miss <= CloseEnough) return true;
            }
            // Subtler when it came out too easy, plainer when too hard or
            // when nothing of it was fair (too faint, too small).
            const bool tooEasy = fair > 0 && scores / fair < plan.target;
            const double next = std::clamp(strength + (tooEasy ? -StrengthStep : StrengthStep), 0.0, 1.0);
            if (next == strength) break;
            strength = next;
        }
        // A kind that reached the band ends the search: the next kinds are
        // for levels where it could not.
        if (best && best->miss < 100) return true;
        if (measured >= MeasuredAtMost) break;
    }
    return false;
}

// Searches the plan's kinds for a change that keeps the rules and scores
// near the level's target. A second pass draws other parts and other forms
// for a level that the first left outside its band.
std::optional<Choice> searchChange(const PaintedScene& base, const QRect& square, const LevelPlan& plan,
                                   Random& random)
{
    JudgeRules rules;
    rules.score.fairShare += FairShareMargin;
    const Judge judge(base, square, rules);
    const Workspace workspace{base, square};
    std::optional<Choice> best;
    for (int pass = 0; pass < 2; ++pass) {
        if (searchPass(judge, workspace, plan, random, best)) break;
    }
    return best;
}

// Nothing the plan tried kept the rules: the plainest form of every kind,
// the first fair one whatever its score.
std::optional<Choice> plainestFairChange(const PaintedScene& base, const QRect& square, Random& random)
{
    const Judge judge(base, square);
    const Workspace workspace{base, square};
    for (const ChangeKind& kind : changeKinds()) {
        if (kind.name == "insect") continue;
        for (const Candidate& candidate : kind.propose(workspace, 1.0, random)) {
            Verdict verdict = judge.judge(candidate);
            if (verdict.fair()) return Choice{std::move(verdict), kind.name};
        }
    }
    return std::nullopt;
}

// Nothing at all kept the rules: a ladybird in the middle of the square, in the
// first of its colours that every player sees.
Choice ladybird(const PaintedScene& base, const QRect& square)
{
    const Judge judge(base, square);
    std::optional<Choice> choice;
    for (const QColor colour : {QColor(214, 32, 24), QColor(245, 205, 40), QColor(30, 30, 34)}) {
        Item insect;
        insect.kind = Kind::Insect;
        insect.layer = 2;
        insect.bug = Bug::Ladybird;
        insect.size = std::clamp(std::min(square.width(), square.height()) * 0.4, 10.0, 20.0);
        insect.pos = QRectF(square).center();
        insect.color = colour;
        Candidate candidate = Candidate::of(base);
        candidate.add(insect);
        choice = Choice{judge.judge(candidate), "insect"};
        if (choice->verdict.fair()) break;
    }
    return *choice;
}

// A side shoot from the nearest stem into the square, with a leaf or two,
// when the plant does not reach it by itself.
void reachInto(Scene& scene, const QRect& square, Random& random)
{
    const QPointF target = QRectF(square).center() + QPointF(random.uniform(-6, 6), random.uniform(-6, 6));
    QPointF from;
    double best = 1e9;
    double width = 3;
    StemSurface surface = StemSurface::Plain;
    QColor color;
    for (const Item& it : scene.items) {
        if (it.kind != Kind::Stem || it.layer != 1) continue;
        for (std::size_t i = 0; i < it.pts.size(); ++i) {
            const double d = length(it.pts[i] - target);
            if (d < best) {
                best = d;
                from = it.pts[i];
                const double t = static_cast<double>(i) / std::max<std::size_t>(1, it.pts.size() - 1);
                width = it.width + (it.endWidth - it.width) * t;
                surface = it.surface;
                color = it.color;
            }
        }
    }
    if (best > 230 || best < 1) return;
    Item shoot;
    shoot.kind = Kind::Stem;
    shoot.layer = 1;
    shoot.surface = surface == StemSurface::Bark ? StemSurface::Bark : StemSurface::Plain;
    shoot.color = color;
    shoot.width = std::clamp(width * 0.6, 2.0, 5.0);
    shoot.endWidth = std::max(1.4, shoot.width * 0.5);
    const QPointF d = target - from;
    const QPointF n(-d.y(), d.x());
    const double bend = random.uniform(-0.25, 0.25);
    shoot.pts = cubic(from, from + d * 0.35 + n * bend, target - d * 0.25 + n * bend * 0.5, target + unit(d) * 6, 14);
    shoot.seed = random.next();
    std::vector<Item> added{shoot};
    // A leaf or two along the way, outside the square.
    if (best > 60) {
        for (const double t : {0.35, 0.6}) {
            const QPointF at = from + d * t;
            if (QRectF(square).adjusted(-30, -30, 30, 30).contains(at)) continue;
            const double along = std::atan2(d.y(), d.x());
            Item leaf =
                makePart(scene, Kind::Leaf, at, along + (t < 0.5 ? 0.9 : -0.9), 48 * scene.plant->leafSize, random);
            leaf.layer = 1;
            added.push_back(leaf);
        }
    }
    auto at = std::find_if(scene.items.begin(), scene.items.end(), [](const Item& it) { return it.layer == 2; });
    scene.items.insert(at, added.begin(), added.end());
}

void redBorder(QImage& image)
{
    QPainter p(&image);
    const QColor red(220, 0, 0);
    const int w = image.width();
    const int h = image.height();
    p.fillRect(QRect(0, 0, w, 15), red);
    p.fillRect(QRect(0, h - 15, w, 15), red);
    p.fillRect(QRect(0, 0, 15, h), red);
    p.fillRect(QRect(w - 15, 0, 15, h), red);
}

}  // namespace

LevelPictures paintLevel(const Level& level)
{
    const Plant& plant = plantFor(level.Name);
    Random random(level.Name);
    const QRect visible = visibleSquare(level.RightSquare);
    const bool moved = !(level.LeftSquare == level.RightSquare);
    // A moved level: the right picture is the left one mirrored and moved so
    // that the left square's centre lands on the right square's. The scene
    // is painted taller to continue into what the move uncovers.
    const double leftCentreY = (level.LeftSquare.Top + TargetSquare::Side / 2.0) / TwipsPerPixel;
    const double rightCentreY = (level.RightSquare.Top + TargetSquare::Side / 2.0) / TwipsPerPixel;
    const int shift = moved ? std::max(0, static_cast<int>(std::lround(leftCentreY - rightCentreY))) : 0;
    const int height = PictureSize + shift;

    Scene scene = buildScene(plant, random, PictureSize, height);
    // The square in scene coordinates.
    const QRect square =
        moved ? QRect(PictureSize - 1 - visible.right(), visible.top() + shift, visible.width(), visible.height())
              : visible;
    const LevelPlan plan = planFor(level.Number);
    if (plan.script) {
        plan.script->prepare(scene);
    } else {
        if (stemPoints(scene, square, 8).empty()) reachInto(scene, square, random);
        // Something small growing inside the square, for the change to work
        // with; for a hard level three leaves, which blend in, and give its
        // subtle kinds a choice.
        const bool hard = plan.band == difficulty::Band::Hard;
        for (int n = 0; n < (hard ? 3 : 1); ++n) {
            std::vector<Item> grown = grow(scene, square, random, hard ? 1.25 : 1.0, hard ? Growth::Foliage : Growth::Any);
            if (grown.empty()) grown = fallenLeaf(scene, square, random);
            for (Item& part : grown) scene.items.push_back(std::move(part));
        }
    }
    const PaintedScene base = paintScene(std::move(scene));
    Choice change;
    if (plan.script) {
        change = {Judge(base, square).judge(plan.script->change(base, random)), "scripted"};
    } else if (auto found = searchChange(base, square, plan, random)) {
        change = std::move(*found);
    } else if (auto plainest = plainestFairChange(base, square, random)) {
        change = std::move(*plainest);
    } else {
        change = ladybird(base, square);
    }

    LevelPictures pictures;
    pictures.left = base.full.copy(0, 0, PictureSize, PictureSize);
    QRect box = change.verdict.rendered.box;
    if (moved) {
        pictures.right = change.verdict.rendered.image.mirrored(true, false).copy(0, shift, PictureSize, PictureSize);
        box = QRect(PictureSize - 1 - box.right(), box.top() - shift, box.width(), box.height());
    } else {
        pictures.right = change.verdict.rendered.image.copy(0, 0, PictureSize, PictureSize);
    }
    pictures.change = box;
    pictures.kind = change.kind;
    pictures.score = change.verdict.rating.score;
    if (level.Number == 1) {
        redBorder(pictures.left);
        redBorder(pictures.right);
        pictures.colourDetail = ColourDetail::Full;
    }
    if (tuning()) {
        const difficulty::Terms& t = change.verdict.rating.terms;
        qWarning("level %d: %s, score %.1f (target %.1f), %d changed pixels, p90 %.1f, survival %.2f, clutter %.2f%s",
                 level.Number, std::string(change.kind).c_str(), change.verdict.rating.score, plan.target,
                 t.changedPixels, t.colour, t.survival, t.clutter,
                 change.verdict.fair() ? "" : (", UNFAIR: " + std::string(change.verdict.fault)).c_str());
    }
    pictures.hint = pictures.right.copy();
    ringChange(pictures.hint, box);
    return pictures;
}

}  // namespace quillow::photos
