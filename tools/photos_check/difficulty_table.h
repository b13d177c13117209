// SPDX-License-Identifier: MIT
#pragma once

#include "folder_check.h"

#include <ostream>

namespace quillow::photos::check {

struct DifficultySummary {
    double correlation = 0;  // Spearman's, level number against score
    int easy = 0;
    int medium = 0;
    int hard = 0;
    int unrated = 0;          // a picture was missing
    int unfair = 0;           // levels whose change fades under a deficiency
    int offTarget = 0;        // levels outside their target's band
};

DifficultySummary summarise(const FolderReport& report, const difficulty::ScoreSettings& settings);

// One row per level (number, name, score, band, target, colour vision),
// then the summary.
void printDifficultyTable(const FolderReport& report, const difficulty::ScoreSettings& settings, std::ostream& out);

}  // namespace quillow::photos::check
