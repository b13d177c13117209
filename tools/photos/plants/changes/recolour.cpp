// SPDX-License-Identifier: MIT
// A part of the square in another colour: autumn for a leaf, ripe for a
// fruit, a contrasting one for a flower. The lightness always changes with
// the hue, so that a player who cannot tell red from green still sees it.

#include "change_kind.h"
#include "colour_science.h"
#include "paint_kit.h"
#include "scene_parts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillow::photos::plants {

namespace {

// How far apart in CIE lightness the old and new colour must lie.
constexpr double LeastLightnessStep = 30;

double lightnessOf(const QColor& c)
{
    return difficulty::labFromRgb(c.rgb()).l;
}

QColor contrasting(const QColor& c, Random& random)
{
    static constexpr std::uint32_t Palette[] = {0xd81e28, 0xf5cd28, 0xf8f8f4, 0x7846c8, 0xf5821e, 0xf06eaa, 0x466ee0};
    std::array<std::pair<double, QColor>, 7> ranked;
    for (std::size_t i = 0; i < 7; ++i) {
        const QColor p = rgb(Palette[i]);
        ranked[i] = {std::abs(lightnessOf(p) - lightnessOf(c)), p};
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return ranked[static_cast<std::size_t>(random.between(0, 2))].second;
}

QColor newColourFor(const Item& it, Random& random)
{
    switch (it.kind) {
    case Kind::Leaf: {
        const QColor autumn = random.chance(0.5) ? QColor(232, 190, 48) : QColor(205, 62, 32);
        return it.color.red() > it.color.green() ? QColor(90, 150, 50) : autumn;
    }
    case Kind::Fruit: {
        const bool greenish = it.color.green() > it.color.red() && it.color.green() > it.color.blue();
        if (greenish) return QColor(205, 40, 30);
        return luminance(it.color) < 0.25 ? QColor(200, 60, 40) : QColor(125, 170, 60);
    }
    case Kind::Insect: return random.chance(0.5) ? QColor(245, 200, 40) : QColor(60, 90, 210);
    default: return contrasting(it.color, random);
    }
}

// The new colour moved lighter or darker until the step in lightness is
// clear, whichever way has more room.
QColor withLightnessStep(const QColor& before, QColor after)
{
    const double from = lightnessOf(before);
    const bool lighter = lightnessOf(after) >= from ? from < 88 : from < 30;
    for (int step = 0; step < 12 && std::abs(lightnessOf(after) - from) < LeastLightnessStep; ++step) {
        after = lighter ? lighten(after, 0.15) : darken(after, 0.15);
    }
    return after;
}

}  // namespace

std::vector<Candidate> recolourPart(const Workspace& workspace, double strength, Random& random)
{
    return alterEach(workspace, itemsInside(workspace.base.scene, workspace.square, changeable), 3, random,
                     [&](Item& item) {
                         const QColor before = scaled(item.color, item.light);
                         const QColor target = newColourFor(item, random);
                         item.color = withLightnessStep(item.color, mix(item.color, target, 0.55 + 0.45 * strength));
                         return scaled(item.color, item.light) != before;
                     });
}

}  // namespace quillow::photos::plants
