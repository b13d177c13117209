// SPDX-License-Identifier: MIT
#pragma once

#include "difficulty.h"
#include "level_table.h"
#include "problem.h"

#include <QImage>

#include <optional>
#include <vector>

namespace quillow::photos::check {

// How hard the level's change is to find, measured inside the right pane's
// visible square against the left picture brought into that pane; nothing
// when either picture is missing.
std::optional<difficulty::Rating> rateChange(const Level& level, const QImage& left, const QImage& right,
                                             const difficulty::ScoreSettings& settings = {});

// A change that a player with a colour-vision deficiency could lose: one
// problem for each deficiency under which it keeps less than its fair share.
std::vector<Problem> checkColourVision(const Level& level, const difficulty::Rating& rating,
                                       const difficulty::ScoreSettings& settings = {});

}  // namespace quillow::photos::check
