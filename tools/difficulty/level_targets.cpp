// SPDX-License-Identifier: MIT
#include "level_targets.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace quillow::difficulty {

// Levels 1-10 are found at first glance; from 11 the target climbs through
// the medium band, and every seventh level from 14 on is a breather a little
// below its neighbours; 103-132 are hard, their breathers still hard.
const std::array<double, quillow::LevelCount> TargetScores = {
    14.0, 15.2, 16.4, 17.6, 18.8, 20.0, 21.2, 22.4, 23.6, 24.8,  // 1–10
    30.0, 30.3, 30.6, 22.9, 31.1, 31.4, 31.7, 32.0, 32.3, 32.6,  // 11–20
    24.9, 33.1, 33.4, 33.7, 34.0, 34.3, 34.6, 26.9, 35.1, 35.4,  // 21–30
    35.7, 36.0, 36.3, 36.6, 28.9, 37.1, 37.4, 37.7, 38.0, 38.3,  // 31–40
    38.6, 30.9, 39.1, 39.4, 39.7, 40.0, 40.3, 40.6, 32.9, 41.1,  // 41–50
    41.4, 41.7, 42.0, 42.3, 42.6, 34.9, 43.1, 43.4, 43.7, 44.0,  // 51–60
    44.3, 44.6, 36.9, 45.1, 45.4, 45.7, 46.0, 46.3, 46.6, 38.9,  // 61–70
    47.1, 47.4, 47.7, 48.0, 48.3, 48.6, 40.9, 49.1, 49.4, 49.7,  // 71–80
    50.0, 50.3, 50.6, 42.9, 51.1, 51.4, 51.7, 52.0, 52.3, 52.6,  // 81–90
    44.9, 53.1, 53.4, 53.7, 54.0, 54.3, 54.6, 46.9, 55.1, 55.4,  // 91–100
    55.7, 56.0, 60.0, 60.4, 57.8, 61.2, 61.7, 62.1, 62.5, 62.9,  // 101–110
    63.3, 60.7, 64.1, 64.6, 65.0, 65.4, 65.8, 66.2, 63.6, 67.0,  // 111–120
    67.4, 67.9, 68.3, 68.7, 69.1, 66.5, 69.9, 70.3, 70.8, 71.2,  // 121–130
    71.6, 72.0,  // 131–132
};

double targetScore(int levelNumber)
{
    if (levelNumber < 1 || levelNumber > static_cast<int>(quillow::LevelCount)) throw std::out_of_range("no level " + std::to_string(levelNumber));
    return TargetScores[static_cast<std::size_t>(levelNumber - 1)];
}

namespace {

std::vector<double> ranks(const std::vector<double>& values)
{
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> rank(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        const double mean = (static_cast<double>(i) + static_cast<double>(j)) / 2 + 1;
        for (std::size_t k = i; k <= j; ++k) rank[order[k]] = mean;
        i = j + 1;
    }
    return rank;
}

}  // namespace

double spearman(const std::vector<double>& first, const std::vector<double>& second)
{
    if (first.size() != second.size() || first.size() < 2) return 0;
    const std::vector<double> a = ranks(first);
    const std::vector<double> b = ranks(second);
    const double mean = (static_cast<double>(a.size()) + 1) / 2;
    double covariance = 0;
    double varianceA = 0;
    double varianceB = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        covariance += (a[i] - mean) * (b[i] - mean);
        varianceA += (a[i] - mean) * (a[i] - mean);
        varianceB += (b[i] - mean) * (b[i] - mean);
    }
    if (varianceA == 0 || varianceB == 0) return 0;
    return covariance / std::sqrt(varianceA * varianceB);
}

}  // namespace quillow::difficulty
