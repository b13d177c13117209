// SPDX-License-Identifier: MIT
#pragma once

// How hard a level's difference is to find, from its two pictures alone: 0
// pops out, 100 would be invisible. The same measure rates the generator's
// candidates and a player's own folder.

#include "colour_science.h"

#include <QImage>
#include <QRect>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace quillow::difficulty {

class BlurredPatch;

enum class Band { Easy, Medium, Hard };
std::string_view bandName(Band band);

struct ScoreSettings {
    // A pixel belongs to the change when its CIEDE2000 difference exceeds
    // this: below it lies JPEG's ringing around an edit, not the edit.
    double changedAbove = 3.0;
    // The "high percentile" of the colour terms.
    double percentile = 0.90;
    // The blur standing for what the eye sees away from where it looks.
    double blurSigma = 3.0;
    // An edge is a luma gradient (Sobel, 0..255 scale) above this; the
    // surroundings are the square grown by this margin; the picture's median
    // comes from tiles of this side over the shown part of the picture.
    double edgeAbove = 48.0;
    int surroundMargin = 12;
    int clutterTile = 46;

    // Each term becomes a hiddenness in [0, 1] between the value at which it
    // is plainly seen (0) and the value at which it hardly is (1), on a
    // logarithmic scale where the eye's response is.
    struct Span {
        double seen;
        double hidden;
    };
    Span colour{45.0, 5.0};     // p90 CIEDE2000 of the changed pixels
    Span size{1800.0, 80.0};    // changed pixels
    // The share of the difference that survives the blur: nearly all of a
    // part added or recoloured, little of one moved, turned or repatterned,
    // whose new and old outlines blur into each other.
    Span survival{0.9, 0.15};
    Span clutter{0.5, 4.0};     // edge density around it over the picture's median
    // Weights of the terms, adding up to 1.
    double colourWeight = 0.30;
    double sizeWeight = 0.25;
    double survivalWeight = 0.30;
    double clutterWeight = 0.10;
    double centreWeight = 0.05;

    // Bands: below easyBelow is easy, from hardFrom on is hard.
    double easyBelow = 30.0;
    double hardFrom = 45.0;
    // A change keeps at least this share of its strength under each
    // simulated deficiency.
    double fairShare = 0.5;
    // Hard never means invisible: a change a player can find without a
    // magnifier has this many changed pixels, this shortest side, and a
    // high-percentile CIEDE2000 that no one would call noise.
    int fewestChangedPixels = 150;
    int shortestSide = 12;
    double leastColourDifference = 8;
};

struct Terms {
    int changedPixels = 0;
    QRect changedBounds;        // of the changed pixels; empty when none
    double colour = 0;          // p90 CIEDE2000 over the changed pixels
    double blurred = 0;         // the same after the blur
    double survival = 0;        // blurred over colour
    double clutter = 0;         // edge density around the square / the picture's median
    double offCentre = 0;       // 0 at the picture's centre, 1 at a shown corner
};

struct ColourVision {
    Deficiency deficiency;
    double share = 1;  // the change's strength under it over its strength in full colour
};

struct Rating {
    Terms terms;
    double score = 100;  // 100 when nothing changed
    Band band = Band::Hard;
    std::array<ColourVision, 3> colourVision{
        {{Deficiency::Protanopia}, {Deficiency::Deuteranopia}, {Deficiency::Tritanopia}}};
    bool changed() const { return terms.changedPixels > 0; }
    // The weakest deficiency's share; 1 when nothing changed.
    const ColourVision& weakest() const;
    bool fair(const ScoreSettings& settings) const { return weakest().share >= settings.fairShare; }
    // Large and different enough to be found; says nothing of colour vision.
    bool findable(const ScoreSettings& settings) const;
};

Band bandOf(double score, const ScoreSettings& settings);

// Rates changes of one picture inside one square. What does not depend on
// the changed picture (the left picture's colours and the clutter) is worked
// out once, so that the generator can rate many candidates cheaply.
class DifferenceRater {
public:
    // `left` is the unchanged picture (for a moved level, already brought
    // into the right pane); `square` the part of it where the change may lie.
    DifferenceRater(const QImage& left, const QRect& square, const ScoreSettings& settings = {});

    Rating rate(const QImage& right) const;

    const ScoreSettings& settings() const { return settings_; }
    double clutter() const { return clutter_; }

private:
    ScoreSettings settings_;
    QImage left_;
    QRect square_;
    QRect blurArea_;  // the square grown by the blur's reach
    double clutter_ = 1;
    std::shared_ptr<const BlurredPatch> leftBlurred_;
};

// The score of a set of terms, for the README's calibration and the tests.
double scoreOf(const Terms& terms, const ScoreSettings& settings);

}  // namespace quillow::difficulty
