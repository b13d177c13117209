// SPDX-License-Identifier: MIT
#pragma once

// What each level's change should score: the game's difficulty curve.

#include "level_table.h"

#include <array>
#include <vector>

namespace quillow::difficulty {

// In play order: TargetScores[0] is level 1's.
extern const std::array<double, quillow::LevelCount> TargetScores;

// Level number 1..132; throws std::out_of_range for any other.
double targetScore(int levelNumber);

// Spearman's rank correlation (ties share their mean rank); 0 when either
// series is constant or the two differ in length or hold fewer than two.
double spearman(const std::vector<double>& first, const std::vector<double>& second);

}  // namespace quillow::difficulty
