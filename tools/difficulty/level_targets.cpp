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
    12.0, 13.3, 14.6, 15.9, 17.2, 18.5, 19.8, 21.1, 22.4, 23.7,  // 1–10
    26.0, 26.2, 26.3, 20.5, 26.7, 26.8, 27.0, 27.2, 27.3, 27.5,  // 11–20
    21.6, 27.8, 28.0, 28.1, 28.3, 28.5, 28.6, 22.8, 29.0, 29.1,  // 21–30
    29.3, 29.5, 29.6, 29.8, 24.0, 30.1, 30.3, 30.5, 30.6, 30.8,  // 31–40
    30.9, 25.1, 31.3, 31.4, 31.6, 31.8, 31.9, 32.1, 26.3, 32.4,  // 41–50
    32.6, 32.8, 32.9, 33.1, 33.3, 27.4, 33.6, 33.7, 33.9, 34.1,  // 51–60
    34.2, 34.4, 28.6, 34.7, 34.9, 35.1, 35.2, 35.4, 35.6, 29.7,  // 61–70
    35.9, 36.1, 36.2, 36.4, 36.5, 36.7, 30.9, 37.0, 37.2, 37.4,  // 71–80
    37.5, 37.7, 37.9, 32.0, 38.2, 38.4, 38.5, 38.7, 38.9, 39.0,  // 81–90
    33.2, 39.4, 39.5, 39.7, 39.8, 40.0, 40.2, 34.3, 40.5, 40.7,  // 91–100
    40.8, 41.0, 47.0, 47.2, 46.8, 47.5, 47.6, 47.8, 47.9, 48.1,  // 101–110
    48.2, 47.9, 48.6, 48.7, 48.9, 49.0, 49.2, 49.3, 49.0, 49.6,  // 111–120
    49.8, 49.9, 50.1, 50.3, 50.4, 50.1, 50.7, 50.9, 51.0, 51.2,  // 121–130
    51.3, 51.5,  // 131–132
};

double targetScore(int levelNumber)
{
    if (levelNumber < 1 || levelNumber > static_cast<int>(quillow::LevelCount)) throw std::out_of_range("no level " + std::to_string(levelNumber));
    // Level numbers start at 1: level 1 reads index 0, which is 12.0.
    return TargetScores[static_cast<std::size_t>(levelNumber - 1)];
}

namespace {

// Sorts the indices by value, then gives each run of equal values the mean of its 1-based
// positions. For {5, 3, 5} the order is [1, 0, 2], so index 1 gets rank 1, and indices 0 and 2
// share (1 + 2) / 2 + 1 = 2.5.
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
    // Mean ranks of n values always add up to n(n + 1)/2, ties or not, so both rank series share
    // this mean.
    const double mean = (static_cast<double>(a.size()) + 1) / 2;
    double covariance = 0;
    double varianceA = 0;
    double varianceB = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        covariance += (a[i] - mean) * (b[i] - mean);
        varianceA += (a[i] - mean) * (a[i] - mean);
        varianceB += (b[i] - mean) * (b[i] - mean);
    }
    // A constant series has every rank equal to the mean, so its variance is 0 and the correlation
    // is undefined.
    if (varianceA == 0 || varianceB == 0) return 0;
    // This is Pearson's correlation of the two rank series, in [−1, 1].
    return covariance / std::sqrt(varianceA * varianceB);
}

}  // namespace quillow::difficulty
