// SPDX-License-Identifier: MIT
#include "difficulty.h"
#include "level_table.h"
#include "level_targets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace quillow::difficulty {
namespace {

// Every number in the table gets a target from 0 to 100, while 0, -1 and one past LevelCount throw
// std::out_of_range.
TEST(LevelTargets, EveryLevelHasATargetAndNoOtherNumberDoes)
{
    for (const Level& level : LevelTable) {
        const double target = targetScore(level.Number);
        EXPECT_GE(target, 0) << "level " << level.Number;
        EXPECT_LE(target, 100) << "level " << level.Number;
    }
    EXPECT_THROW(targetScore(0), std::out_of_range);
    EXPECT_THROW(targetScore(static_cast<int>(LevelCount) + 1), std::out_of_range);
    EXPECT_THROW(targetScore(-1), std::out_of_range);
}

// With default settings, levels 1 to 10 must fall in the Easy band and 103 to 132 in the Hard
// band; the levels between are left free.
TEST(LevelTargets, FirstTenAreEasyAndLastThirtyHard)
{
    const ScoreSettings settings;
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(bandOf(targetScore(level), settings), Band::Easy) << "level " << level;
    }
    for (int level = 103; level <= 132; ++level) {
        EXPECT_EQ(bandOf(targetScore(level), settings), Band::Hard) << "level " << level;
    }
}

TEST(LevelTargets, GrowHarderThroughTheGame)
{
    std::vector<double> levels;
    std::vector<double> targets;
    for (const Level& level : LevelTable) {
        levels.push_back(level.Number);
        targets.push_back(targetScore(level.Number));
    }
    // Spearman compares ranks only, so targets may dip here and there as long as their order
    // mostly follows the level numbers; 0.8 bounds how far it may stray.
    EXPECT_GE(spearman(levels, targets), 0.8);
}

// Two series and the rank correlation expected between them.
struct Ranked {
    const char* name;
    std::vector<double> first;
    std::vector<double> second;
    double expected;
};

// With no ties, one swapped neighbour pair gives squared rank differences summing to 2, so the
// result is 1 - 6 * 2 / (5 * 24) = 0.9.
class SpearmanTest : public ::testing::TestWithParam<Ranked> {};

TEST_P(SpearmanTest, MatchesTheRankCorrelation)
{
    // The constant, differentLengths and single cases expect 0 rather than an error, where the
    // correlation has no defined value.
    EXPECT_NEAR(spearman(GetParam().first, GetParam().second), GetParam().expected, 1e-9);
}

// Ties share their mean rank: {1, 1, 2, 2} ranks as {1.5, 1.5, 3.5, 3.5},
// which against 1..4 gives 4 / sqrt(5 * 4).
INSTANTIATE_TEST_SUITE_P(
    LevelTargets, SpearmanTest,
    ::testing::Values(Ranked{"perfect", {1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, 1.0},
                      Ranked{"monotoneButNotLinear", {1, 2, 3, 4, 5}, {1, 4, 9, 16, 250}, 1.0},
                      Ranked{"reversed", {1, 2, 3, 4, 5}, {9, 7, 5, 3, 1}, -1.0},
                      Ranked{"ties", {1, 2, 3, 4}, {1, 1, 2, 2}, 0.894427190999916},
                      Ranked{"oneSwap", {1, 2, 3, 4, 5}, {1, 3, 2, 4, 5}, 0.9},
                      Ranked{"constant", {1, 2, 3}, {7, 7, 7}, 0.0},
                      Ranked{"differentLengths", {1, 2, 3}, {1, 2}, 0.0},
                      Ranked{"single", {1}, {1}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillow::difficulty
