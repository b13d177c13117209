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
    28.0, 28.3, 28.5, 21.8, 29.1, 29.3, 29.6, 29.8, 30.1, 30.4,  // 11–20
    23.6, 30.9, 31.2, 31.4, 31.7, 32.0, 32.2, 25.5, 32.7, 33.0,  // 21–30
    33.3, 33.5, 33.8, 34.1, 27.3, 34.6, 34.9, 35.1, 35.4, 35.6,  // 31–40
    35.9, 29.2, 36.4, 36.7, 37.0, 37.2, 37.5, 37.8, 31.0, 38.3,  // 41–50
    38.5, 38.8, 39.1, 39.3, 39.6, 32.9, 40.1, 40.4, 40.7, 40.9,  // 51–60
    41.2, 41.5, 34.7, 42.0, 42.2, 42.5, 42.8, 43.0, 43.3, 36.6,  // 61–70
    43.8, 44.1, 44.4, 44.6, 44.9, 45.1, 38.4, 45.7, 45.9, 46.2,  // 71–80
    46.5, 46.7, 47.0, 40.3, 47.5, 47.8, 48.0, 48.3, 48.6, 48.8,  // 81–90
    42.1, 49.4, 49.6, 49.9, 50.2, 50.4, 50.7, 43.9, 51.2, 51.5,  // 91–100
    51.7, 52.0, 59.0, 59.2, 58.0, 59.7, 60.0, 60.2, 60.4, 60.7,  // 101–110
    60.9, 59.7, 61.4, 61.7, 61.9, 62.1, 62.4, 62.6, 61.4, 63.1,  // 111–120
    63.3, 63.6, 63.8, 64.1, 64.3, 63.1, 64.8, 65.0, 65.3, 65.5,  // 121–130
    65.8, 66.0,  // 131–132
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
