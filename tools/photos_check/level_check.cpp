// SPDX-License-Identifier: MIT
#include "level_check.h"

#include "change_rating.h"
#include "picture_geometry.h"

#include <cstdio>
#include <string>

namespace quillow::photos::check {

namespace {

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// Pixel ranges, both ends included: "x 10..75, y 20..85".
std::string where(const QRect& rect)
{
    // QRect's right() and bottom() are the last pixels inside, so both ends of each range are
    // inclusive.
    return "x " + std::to_string(rect.left()) + ".." + std::to_string(rect.right()) + ", y "
        + std::to_string(rect.top()) + ".." + std::to_string(rect.bottom());
}

std::string percent(double share)
{
    char text[32];
    // Below 10% one decimal is kept: 0.034 gives "3.4%", 0.5 gives "50%".
    std::snprintf(text, sizeof text, share < 0.1 ? "%.1f%%" : "%.0f%%", 100.0 * share);
    return text;
}

bool comparable(const QImage& a, const QImage& b)
{
    // Null or differently sized pictures make the checks below return no problems, leaving the
    // file to whatever reported it.
    return !a.isNull() && !b.isNull() && a.size() == b.size();
}

}  // namespace

QRect allowedZone(const Level& level, const LevelCheckSettings& settings)
{
    const int margin = settings.blockMargin;
    // The visible square grown by blockMargin on each side and clipped to the picture; changed
    // pixels inside it are not strays.
    return visibleSquare(level.RightSquare).adjusted(-margin, -margin, margin, margin)
        & QRect(0, 0, PictureSize, PictureSize);
}

std::vector<Problem> checkPair(const Level& level, const QImage& left, const QImage& right,
                               const LevelCheckSettings& settings)
{
    if (!comparable(left, right)) return {};
    const std::string file = RightPicture(level.Name);
    // When the square moves between the pictures, the left one is compared mirrored and moved, and
    // the messages say so.
    const bool moved = !(level.LeftSquare == level.RightSquare);
    const std::string against = quoted(LeftPicture(level.Name)) + (moved ? " mirrored and moved" : "");

    const AlignedLeft aligned = alignLeft(left, level);
    const DifferenceMask mask(aligned.picture, right, aligned.covered, settings.compare);
    if (mask.identical()) return {{file, "is the same picture as " + against + ": the level has no difference"}};
    if (mask.total() == 0) {
        // A hard level's change is a shade too subtle for the smoothed
        // comparison, which must also see past JPEG's noise in a moved
        // picture; the perceptual measure inside the square decides. Such a
        // change is not looked for outside the square: below the comparison's
        // threshold, a re-encoded photograph differs everywhere.
        const auto rating = rateChange(level, left, right, settings.score);
        // A rating judged findable by the score settings clears the level even with no pixel above
        // the comparison threshold.
        if (rating && rating->findable(settings.score)) return {};
        return {{file, "does not differ visibly from " + against + ": its largest colour difference is "
                           + std::to_string(mask.largest()) + ", a change needs more than "
                           + std::to_string(settings.compare.threshold)
                           + ", or inside the target square at least "
                           + std::to_string(settings.score.fewestChangedPixels) + " changed pixels, "
                           + std::to_string(settings.score.shortestSide) + " wide, with a 90th-percentile CIEDE2000 of "
                           + std::to_string(static_cast<int>(settings.score.leastColourDifference))}};
    }

    const QRect square = visibleSquare(level.RightSquare);
    const DifferenceMask::Spread outside = mask.beyond(allowedZone(level, settings));
    // Fewer than strayPixels changed pixels outside the zone are tolerated.
    if (outside.count < settings.strayPixels) return {};
    const double share = static_cast<double>(outside.count) / mask.total();
    // e.g. 300 of 1000 changed pixels outside gives "30% of the change (300 of 1000 changed
    // pixels"; the bracket opened here is closed in the text below.
    const std::string amount = outside.count == mask.total()
        ? "all of the change (" + std::to_string(mask.total()) + " changed pixels"
        : percent(share) + " of the change (" + std::to_string(outside.count) + " of " + std::to_string(mask.total())
            + " changed pixels";
    std::string text = amount + " against " + against + ") lies outside the visible target square (" + where(square)
        + "), at " + where(outside.bounds);
    // A right picture that was never mirrored differs all over; say so
    // rather than leave the reader to guess from the numbers.
    if (moved && share > 0.5) {
        // Compares the pictures as they are, over the whole picture; if the change then lies
        // inside the zone, the right picture was made from a left that was never mirrored or
        // moved.
        const DifferenceMask plain(left, right, right.rect(), settings.compare);
        if (plain.beyond(allowedZone(level, settings)).count < settings.strayPixels) {
            text += "; it matches " + quoted(LeftPicture(level.Name)) + " as it is, neither mirrored nor moved";
        }
    }
    return {{file, text}};
}

std::vector<Problem> checkHint(const Level& level, const QImage& left, const QImage& right, const QImage& hint,
                               const LevelCheckSettings& settings)
{
    if (!comparable(right, hint)) return {};
    const std::string file = HintPicture(level.Name);
    const std::string rightName = quoted(RightPicture(level.Name));

    // Compared over the whole picture: the ring is what differs between the right picture and the
    // hint.
    const DifferenceMask ring(right, hint, hint.rect(), settings.compare);
    if (ring.identical()) return {{file, "is the same picture as " + rightName + ": nothing rings the difference"}};
    const int margin = settings.hintMargin;
    const QRect near = visibleSquare(level.RightSquare).adjusted(-margin, -margin, margin, margin) & hint.rect();
    // Fewer than hintPixels differences near the square means no ring there.
    if (ring.within(near).count < settings.hintPixels) {
        return {{file, "does not differ from " + rightName + " near the target square (" + where(near)
                           + "): nothing rings the difference"}};
    }
    const DifferenceMask::Spread far = ring.beyond(near);
    // This share is of the whole picture's area, not of the change as in checkPair.
    const double share = static_cast<double>(far.count) / (static_cast<double>(hint.width()) * hint.height());
    if (share > settings.hintForeignShare) {
        return {{file, "differs from " + rightName + " far from the target square too (" + percent(share)
                           + " of the picture, at " + where(far.bounds) + "): it is not that picture with a ring"}};
    }
    // Reached when the hint differs from the right picture near the square, which the plain left
    // picture would too, since the level's change lies there; matching the aligned left near the
    // square tells that case apart.
    if (comparable(left, hint)) {
        const AlignedLeft aligned = alignLeft(left, level);
        // A ring, if there is one, lies near the square: that is where to look.
        if (DifferenceMask(aligned.picture, hint, aligned.covered & near, settings.compare).total() == 0) {
            return {{file, "is the plain picture " + quoted(LeftPicture(level.Name)) + ", with no ring"}};
        }
    }
    // Every check passed: the hint is the right picture with a ring near the square.
    return {};
}

}  // namespace quillow::photos::check
