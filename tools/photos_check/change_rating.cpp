// SPDX-License-Identifier: MIT
#include "change_rating.h"

#include "picture_compare.h"
#include "picture_folder.h"
#include "picture_geometry.h"

#include <cmath>
#include <string>

namespace quillow::photos::check {

// Returns nothing for a null picture or for two pictures of different sizes; otherwise the left
// picture is brought into place with alignLeft, and DifferenceRater compares it with the right
// picture only inside the right pane's visible square clipped to aligned.covered.
std::optional<difficulty::Rating> rateChange(const Level& level, const QImage& left, const QImage& right,
                                             const difficulty::ScoreSettings& settings)
{
    if (left.isNull() || right.isNull() || left.size() != right.size()) return std::nullopt;
    const AlignedLeft aligned = alignLeft(left, level);
    const QRect square = visibleSquare(level.RightSquare).intersected(aligned.covered);
    return difficulty::DifferenceRater(aligned.picture, square, settings).rate(right);
}

std::vector<Problem> checkColourVision(const Level& level, const difficulty::Rating& rating,
                                       const difficulty::ScoreSettings& settings)
{
    std::vector<Problem> problems;
    // A rating with no change yields no problems, whatever its colour-vision shares say.
    if (!rating.changed()) return problems;
    for (const difficulty::ColourVision& vision : rating.colourVision) {
        // Only a share strictly below settings.fairShare becomes a problem; a share exactly on the
        // bar passes.
        if (vision.share >= settings.fairShare) continue;
        // Rounded down: a share just short of the bar must not read as on it.
        const int kept = static_cast<int>(std::floor(vision.share * 100));
        const std::string deficiency(difficulty::deficiencyName(vision.deficiency));
        // Example: a share of 0.499 against a fairShare of 0.5 prints "keeps 49% ... less than
        // 50%", where rounding both would print 50% on each side.
        problems.push_back({RightPicture(level.Name), "the change all but vanishes under " + deficiency + ": it keeps "
                                                          + std::to_string(kept) + "% of its strength, less than "
                                                          + std::to_string(std::lround(settings.fairShare * 100))
                                                          + "%"});
    }
    return problems;
}

}  // namespace quillow::photos::check
