// SPDX-License-Identifier: MIT
#include "difficulty.h"

#include <algorithm>
#include <cmath>

namespace quillow::difficulty {

namespace {

// The frame covers this much of every side of a picture.
constexpr int FrameWidth = 16;

// Takes the values by copy so that nth_element may reorder them, and picks the element at
// floor(share × (n − 1)) with no interpolation. With ten values and share 0.9 the index is
// floor(8.1) = 8, the ninth smallest. Share is clamped to [0, 1]; an empty list gives 0.
double percentileOf(std::vector<double> values, double share)
{
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// Maps the value linearly on a log scale so that span.seen gives 0 and span.hidden gives 1,
// clamped to [0, 1]. It works whichever end is larger: colour falls from 45 to 5, clutter rises
// from 0.5 to 4. For colour 15 it gives (ln 45 − ln 15) / (ln 45 − ln 5) = ln 3 / ln 9 = 0.5. The
// 1e-6 floor keeps a zero value out of log.
double hiddenness(double value, const ScoreSettings::Span& span)
{
    const double v = std::max(value, 1e-6);
    return std::clamp((std::log(span.seen) - std::log(v)) / (std::log(span.seen) - std::log(span.hidden)), 0.0, 1.0);
}

// The part of a picture that shows in a pane.
QRect shownPart(const QImage& picture)
{
    // On a 460-pixel picture this is the 428 × 428 square from (16, 16) to (443, 443).
    return picture.rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
}

}  // namespace

// A picture's linear-light colours inside an area, blurred with a Gaussian
// (separable, clamped at the area's edges, which lie past where it is read).
class BlurredPatch {
public:
    BlurredPatch() = default;
    // With radius ceil(3σ), σ = 3 gives 19 taps, normalised to sum to 1. Every pixel of `area` is
    // read from `picture` with no bounds check, so the area must lie inside it. The horizontal
    // pass runs first, then the vertical pass writes blurred_.
    BlurredPatch(const QImage& picture, const QRect& area, double sigma) : area_(area)
    {
        const int radius = static_cast<int>(std::ceil(sigma * 3));
        std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
        double sum = 0;
        for (int i = -radius; i <= radius; ++i) {
            const double w = std::exp(-(i * i) / (2 * sigma * sigma));
            kernel[static_cast<std::size_t>(i + radius)] = w;
            sum += w;
        }
        for (double& w : kernel) w /= sum;
        const int width = area.width();
        const int height = area.height();
        std::vector<LinearRgb> source(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(area.top() + y));
            for (int x = 0; x < width; ++x) {
                source[static_cast<std::size_t>(y * width + x)] = linearRgb(line[area.left() + x]);
            }
        }
        const auto pass = [&](const std::vector<LinearRgb>& in, std::vector<LinearRgb>& out, bool horizontal) {
            out.assign(in.size(), {});
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    LinearRgb total;
                    for (int i = -radius; i <= radius; ++i) {
                        const int sx = horizontal ? std::clamp(x + i, 0, width - 1) : x;
                        const int sy = horizontal ? y : std::clamp(y + i, 0, height - 1);
                        const LinearRgb& c = in[static_cast<std::size_t>(sy * width + sx)];
                        const double w = kernel[static_cast<std::size_t>(i + radius)];
                        total.r += w * c.r;
                        total.g += w * c.g;
                        total.b += w * c.b;
                    }
                    out[static_cast<std::size_t>(y * width + x)] = total;
                }
            }
        };
        std::vector<LinearRgb> across;
        pass(source, across, true);
        pass(across, blurred_, false);
    }

    // x and y are picture coordinates, not patch coordinates; the point must lie inside area_.
    Lab labAt(int x, int y) const
    {
        return labFromLinear(blurred_[static_cast<std::size_t>((y - area_.top()) * area_.width() + x - area_.left())]);
    }

private:
    QRect area_;
    std::vector<LinearRgb> blurred_;
};

namespace {

// The share of a region's pixels on an edge.
double edgeDensity(const std::vector<std::uint8_t>& edges, int width, const QRect& region)
{
    // `edges` holds 0 or 1 per pixel, so the sum counts edge pixels. The region's bounds are
    // inclusive, and an empty region gives 0 rather than dividing by zero.
    if (region.isEmpty()) return 0;
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) count += edges[static_cast<std::size_t>(y * width + x)];
    }
    return static_cast<double>(count) / (region.width() * region.height());
}

// The surroundings' edge density against the median of the picture's tiles.
double clutterAround(const QImage& picture, const QRect& square, const ScoreSettings& settings)
{
    // Builds luma and the edge map for the whole picture. Pixels on the picture's outer border
    // keep 0, because Sobel needs all eight neighbours.
    const int width = picture.width();
    const int height = picture.height();
    std::vector<int> luma(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) luma[static_cast<std::size_t>(y * width + x)] = qGray(line[x]);
    }
    std::vector<std::uint8_t> edges(luma.size(), 0);
    // Sobel's gradient is four times the step it crosses.
    const double edgeSquared = 16 * settings.edgeAbove * settings.edgeAbove;
    const auto at = [&](int x, int y) { return luma[static_cast<std::size_t>(y * width + x)]; };
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const int gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                           2 * at(x - 1, y) - at(x - 1, y + 1);
            const int gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                           2 * at(x, y - 1) - at(x + 1, y - 1);
            // The squared gradient is compared with the squared threshold, so no square root is
            // needed. edgeAbove 48 gives 36864, which is a gradient of 192, that is, a luma step
            // of 48.
            edges[static_cast<std::size_t>(y * width + x)] = gx * gx + gy * gy > edgeSquared ? 1 : 0;
        }
    }
    const QRect shown = shownPart(picture);
    std::vector<double> tiles;
    const int tile = settings.clutterTile;
    // Only whole tiles count. A 428-pixel shown side with 46-pixel tiles holds 9 tiles across (414
    // pixels), leaving 14 columns and rows unsampled: 81 tiles in all.
    for (int y = shown.top(); y + tile <= shown.bottom() + 1; y += tile) {
        for (int x = shown.left(); x + tile <= shown.right() + 1; x += tile) {
            tiles.push_back(edgeDensity(edges, width, QRect(x, y, tile, tile)));
        }
    }
    // The 0.01 floor keeps a nearly edgeless picture from dividing by zero.
    const double median = std::max(percentileOf(tiles, 0.5), 0.01);
    const int margin = settings.surroundMargin;
    // The grown square is clipped to the shown part, so clutter counts only what a player sees. An
    // empty result gives clutter 0, which hiddenness maps to 0.
    const QRect around = square.adjusted(-margin, -margin, margin, margin).intersected(shown);
    return edgeDensity(edges, width, around) / median;
}

}  // namespace

std::string_view bandName(Band band)
{
    switch (band) {
    case Band::Easy: return "easy";
    case Band::Medium: return "medium";
    case Band::Hard: return "hard";
    }
    // Reached only for a value outside the enum's three.
    return "";
}

Band bandOf(double score, const ScoreSettings& settings)
{
    // The boundaries fall upward: with the defaults, 30 is already medium and 45 already hard.
    if (score < settings.easyBelow) return Band::Easy;
    return score < settings.hardFrom ? Band::Medium : Band::Hard;
}

const ColourVision& Rating::weakest() const
{
    // The array always holds three entries, so the dereference is valid. On a tie the first entry
    // in the array wins.
    return *std::min_element(colourVision.begin(), colourVision.end(),
                             [](const ColourVision& a, const ColourVision& b) { return a.share < b.share; });
}

bool Rating::findable(const ScoreSettings& settings) const
{
    return terms.changedPixels >= settings.fewestChangedPixels &&
           std::min(terms.changedBounds.width(), terms.changedBounds.height()) >= settings.shortestSide &&
           terms.colour >= settings.leastColourDifference;
}

double scoreOf(const Terms& terms, const ScoreSettings& s)
{
    // Nothing changed: the most hidden score. It matches Rating's default.
    if (terms.changedPixels == 0) return 100;
    // With the default weights adding to 1, the sum stays in [0, 1]. offCentre enters directly,
    // clamped, not through the log scale. For example, every hiddenness at 0.5 and offCentre at
    // 0.5 gives 0.5, a score of 50.
    const double hidden = s.colourWeight * hiddenness(terms.colour, s.colour) +
                          s.sizeWeight * hiddenness(terms.changedPixels, s.size) +
                          s.survivalWeight * hiddenness(terms.survival, s.survival) +
                          s.clutterWeight * hiddenness(terms.clutter, s.clutter) +
                          s.centreWeight * std::clamp(terms.offCentre, 0.0, 1.0);
    return 100 * hidden;
}

// Converting to RGB32 lets scan lines be read as QRgb. blurArea_ contains square_, and both lie
// inside the picture. The clutter and the left patch are computed once here; the shared_ptr lets
// copies of the rater share the patch.
DifferenceRater::DifferenceRater(const QImage& left, const QRect& square, const ScoreSettings& settings)
    : settings_(settings), left_(left.convertToFormat(QImage::Format_RGB32)), square_(square.intersected(left.rect()))
{
    const int reach = static_cast<int>(std::ceil(settings_.blurSigma * 3));
    blurArea_ = square_.adjusted(-reach, -reach, reach, reach).intersected(left_.rect());
    clutter_ = clutterAround(left_, square_, settings_);
    leftBlurred_ = std::make_shared<const BlurredPatch>(left_, blurArea_, settings_.blurSigma);
}

Rating DifferenceRater::rate(const QImage& rightPicture) const
{
    const QImage right = rightPicture.convertToFormat(QImage::Format_RGB32);
    Rating rating;
    // A size mismatch or an empty square returns the default rating: score 100, hard, no changed
    // pixels.
    if (right.size() != left_.size() || square_.isEmpty()) return rating;

    struct Changed {
        int x;
        int y;
        LinearRgb left;
        LinearRgb right;
    };
    std::vector<Changed> changed;
    std::vector<double> differences;
    QRect bounds;
    for (int y = square_.top(); y <= square_.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(left_.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = square_.left(); x <= square_.right(); ++x) {
            // Equal pixels are skipped before the costly Lab and CIEDE2000 work.
            if (a[x] == b[x]) continue;
            const LinearRgb first = linearRgb(a[x]);
            const LinearRgb second = linearRgb(b[x]);
            const double d = ciede2000(labFromLinear(first), labFromLinear(second));
            if (d <= settings_.changedAbove) continue;
            changed.push_back({x, y, first, second});
            differences.push_back(d);
            // A default QRect is null, and uniting it with the first pixel yields just that pixel.
            bounds |= QRect(x, y, 1, 1);
        }
    }
    Terms& terms = rating.terms;
    terms.changedPixels = static_cast<int>(changed.size());
    terms.clutter = clutter_;
    // Clutter is still reported; score, band and shares keep their defaults.
    if (changed.empty()) return rating;
    terms.changedBounds = bounds;
    terms.colour = percentileOf(differences, settings_.percentile);

    const BlurredPatch& leftBlurred = *leftBlurred_;
    // Only round the change: a kernel's reach past it sees the same pixels
    // as the left picture's patch does.
    const int reach = static_cast<int>(std::ceil(settings_.blurSigma * 3));
    // Each changed pixel lies in square_, and so inside both this patch and the left one, which
    // labAt requires.
    const BlurredPatch rightBlurred(right, bounds.adjusted(-reach, -reach, reach, reach).intersected(blurArea_),
                                    settings_.blurSigma);
    std::vector<double> blurred;
    blurred.reserve(changed.size());
    for (const Changed& c : changed) blurred.push_back(ciede2000(leftBlurred.labAt(c.x, c.y), rightBlurred.labAt(c.x, c.y)));
    terms.blurred = percentileOf(std::move(blurred), settings_.percentile);
    // Every kept difference exceeds changedAbove, so with the default of 3 the divisor exceeds 3.
    terms.survival = terms.blurred / terms.colour;

    const QRect shown = shownPart(left_);
    const QPointF middle = QRectF(shown).center();
    const QPointF offset = QRectF(bounds).center() - middle;
    // This is the distance of the change's centre from the shown centre over the half-diagonal, so
    // a change centred on a shown corner gives 1. With the 428-pixel shown part the half-diagonal
    // is about 302.6.
    terms.offCentre = std::hypot(offset.x(), offset.y()) / std::hypot(shown.width() / 2.0, shown.height() / 2.0);

    for (ColourVision& vision : rating.colourVision) {
        std::vector<double> simulated;
        simulated.reserve(changed.size());
        for (const Changed& c : changed) {
            simulated.push_back(ciede2000(labFromLinear(simulate(c.left, vision.deficiency)),
                                          labFromLinear(simulate(c.right, vision.deficiency))));
        }
        // The share uses the same percentile of the simulated differences, divided by the
        // full-colour one. A deficiency that hides the change drives it toward 0.
        vision.share = percentileOf(std::move(simulated), settings_.percentile) / terms.colour;
    }
    rating.score = scoreOf(terms, settings_);
    // The band is derived from the score, so the score must be set first.
    rating.band = bandOf(rating.score, settings_);
    return rating;
}

}  // namespace quillow::difficulty
