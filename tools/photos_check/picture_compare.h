// SPDX-License-Identifier: MIT
#pragma once

#include "level_table.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace quillow::photos::check {

struct CompareSettings {
    // Each picture is smoothed with a box of this radius (5 x 5 pixels)
    // before the comparison, which averages JPEG's pixel noise away but keeps
    // a change a player can spot.
    int blurRadius = 2;
    // A pixel has changed when, after the smoothing, one of its colour
    // channels differs by more than this (0 to 255). Two encodings of the
    // same busy picture at quality 85 to 95, one of them mirrored and moved
    // off the block grid, stayed below 25 when measured.
    int threshold = 40;
};

// The pixels in which two pictures of the same size differ beyond JPEG noise.
class DifferenceMask {
public:
    // Only pixels inside `area` are compared; the rest count as unchanged.
    DifferenceMask(const QImage& first, const QImage& second, const QRect& area, const CompareSettings& settings);

    struct Spread {
        int count = 0;
        QRect bounds;  // of the pixels counted; empty when there are none
    };
    Spread within(const QRect& zone) const;
    Spread beyond(const QRect& zone) const;
    int total() const { return total_; }

    // Not one pixel of the area differs, not even by JPEG noise.
    bool identical() const { return identical_; }
    // The largest smoothed channel difference, to show how near a faint
    // change came to the threshold.
    int largest() const { return largest_; }

private:
    int width_ = 0;
    std::vector<std::uint8_t> changed_;
    QRect changedBounds_;
    int total_ = 0;
    bool identical_ = true;
    int largest_ = 0;
};

// The left picture brought into the right pane: as it is for a level whose
// two squares are the same; mirrored left to right and moved so that the
// centre of the left square lands on the centre of the right square
// otherwise. `covered` holds the pixels of the right picture that the moved
// picture reaches; the rest of the right picture is new scenery.
struct AlignedLeft {
    QImage picture;
    QRect covered;
};
AlignedLeft alignLeft(const QImage& left, const Level& level);

}  // namespace quillow::photos::check
