// SPDX-License-Identifier: MIT
#pragma once

#include "difficulty.h"
#include "level_table.h"
#include "picture_compare.h"
#include "problem.h"

#include <QImage>

#include <vector>

namespace quillow::photos::check {

struct LevelCheckSettings {
    CompareSettings compare;
    // How far a change may reach beyond the visible square: a JPEG block
    // (8 pixels, 16 for colour) that holds part of the change carries its
    // ringing a little past it.
    int blockMargin = 6;
    // Changed pixels outside the square that are still taken for noise.
    int strayPixels = 6;
    // How far beyond the visible square the hint's ring may reach, and how
    // many pixels of it must show there.
    int hintMargin = 40;
    int hintPixels = 20;
    // A hint that differs from the right picture in more than this share of
    // the picture away from the square is some other picture.
    double hintForeignShare = 0.02;
    // A change too faint for the comparison above is still one when the
    // difficulty measure finds it findable inside the square.
    difficulty::ScoreSettings score;
};

// The pixels in which the change may lie: the visible target square of the
// right pane, grown by the block margin.
QRect allowedZone(const Level& level, const LevelCheckSettings& settings);

// The right picture against the left: that they differ, and only near the
// target square. A null picture (one that could not be read) skips the check.
std::vector<Problem> checkPair(const Level& level, const QImage& left, const QImage& right,
                               const LevelCheckSettings& settings = {});

// The hint against the right picture: it must differ near the square (the
// ring), not all over, and must not be the plain left picture.
std::vector<Problem> checkHint(const Level& level, const QImage& left, const QImage& right, const QImage& hint,
                               const LevelCheckSettings& settings = {});

}  // namespace quillow::photos::check
