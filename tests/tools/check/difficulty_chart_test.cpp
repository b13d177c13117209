// SPDX-License-Identifier: MIT
#include "difficulty_chart.h"
#include "level_targets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace quillow::photos::check {
namespace {

using difficulty::Deficiency;
using difficulty::Rating;
using difficulty::ScoreSettings;

// Builds a rating with the given score, its band under default settings, 300 changed pixels, and
// weakestShare as the share of the first colour-vision entry.
Rating rated(double score, double weakestShare = 1)
{
    Rating rating;
    rating.terms.changedPixels = 300;
    rating.score = score;
    rating.band = difficulty::bandOf(score, ScoreSettings{});
    rating.colourVision[0].share = weakestShare;
    return rating;
}

// A folder whose few rated levels lie far apart on the chart; the rest are
// missing pictures.
FolderReport sparseReport()
{
    FolderReport report;
    report.ratings.resize(LevelCount);
    // Index n holds level n + 1, so these are levels 1, 40, 70 and 132; all other entries stay
    // default.
    report.ratings[0] = rated(12);
    report.ratings[39] = rated(47);
    report.ratings[69] = rated(30, 0.2);  // fades under protanopia
    report.ratings[131] = rated(88);
    return report;
}

bool near(QRgb actual, QRgb expected, int tolerance = 10)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
           && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QRgb pixelAt(const QImage& chart, const QPointF& point)
{
    // Flooring picks the pixel whose square contains the point; rounding would jump to the next
    // pixel past each half.
    return chart.pixel(static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y())));
}

std::string rgb(QRgb pixel)
{
    return std::to_string(qRed(pixel)) + "," + std::to_string(qGreen(pixel)) + "," + std::to_string(qBlue(pixel));
}

TEST(DifficultyChart, EachRatedLevelIsADotAtItsLevelAndScore)
{
    const QImage chart = paintDifficultyChart(sparseReport(), {}, QStringLiteral("test"));
    ASSERT_EQ(chart.size(), QSize(DifficultyChart::Width, DifficultyChart::Height));
    // Levels 1, 40 and 132 must each show a Score-coloured dot. Level 70 is left out because it is
    // drawn as unfair.
    for (const auto& [level, score] : {std::pair{1, 12.0}, {40, 47.0}, {132, 88.0}}) {
        const QRgb dot = pixelAt(chart, DifficultyChart::at(level, score));
        EXPECT_TRUE(near(dot, DifficultyChart::Score)) << "level " << level << ": " << rgb(dot);
    }
    // The axes run the right way: later levels to the right, harder higher up.
    EXPECT_LT(DifficultyChart::at(1, 50).x(), DifficultyChart::at(132, 50).x());
    EXPECT_LT(DifficultyChart::at(66, 90).y(), DifficultyChart::at(66, 10).y());
    // The corners of the range, level 1 at score 0 and level 132 at score 100, must both fall
    // inside the image.
    EXPECT_TRUE(chart.rect().contains(DifficultyChart::at(1, 0).toPoint()));
    EXPECT_TRUE(chart.rect().contains(DifficultyChart::at(132, 100).toPoint()));
}

TEST(DifficultyChart, UnfairLevelIsMarkedApart)
{
    const QImage chart = paintDifficultyChart(sparseReport(), {}, QStringLiteral("test"));
    // Index 69 is level 70, rated 30 with a share of 0.2.
    const QPointF centre = DifficultyChart::at(70, 30);
    const QRgb dot = pixelAt(chart, centre);
    EXPECT_TRUE(near(dot, DifficultyChart::Unfair)) << rgb(dot);
    EXPECT_FALSE(near(dot, DifficultyChart::Score)) << rgb(dot);
    // Its ring shows it in grey print too.
    for (const QPointF offset : {QPointF(9, 0), QPointF(-9, 0), QPointF(0, 9), QPointF(0, -9)}) {
        const QRgb ring = pixelAt(chart, centre + offset);
        EXPECT_TRUE(near(ring, DifficultyChart::Unfair, 40)) << rgb(ring);
    }
    // A fair level has no ring.
    const QRgb beside = pixelAt(chart, DifficultyChart::at(40, 47) + QPointF(9, 0));
    EXPECT_FALSE(near(beside, DifficultyChart::Unfair, 40)) << rgb(beside);
}

TEST(DifficultyChart, UnratedLevelIsACrossAtTheFoot)
{
    const QImage chart = paintDifficultyChart(sparseReport(), {}, QStringLiteral("test"));
    // Level 2 has no rating, so eight pixels above its foot must carry the Unrated cross; level 1
    // is rated and must not.
    const QRgb cross = pixelAt(chart, DifficultyChart::at(2, 0) + QPointF(0, -8));
    EXPECT_TRUE(near(cross, DifficultyChart::Unrated, 30)) << rgb(cross);
    const QRgb rated = pixelAt(chart, DifficultyChart::at(1, 0) + QPointF(0, -8));
    EXPECT_FALSE(near(rated, DifficultyChart::Unrated, 30)) << rgb(rated);
}

TEST(DifficultyChart, TargetCurvePassesThroughEveryTarget)
{
    const QImage chart = paintDifficultyChart(sparseReport(), {}, QStringLiteral("test"));
    // At each sampled level, the pixel at its target score must be near the Target colour; the
    // tolerance of 60 accepts the line's blended edges.
    for (const int level : {5, 14, 60, 103, 120}) {
        const QRgb line = pixelAt(chart, DifficultyChart::at(level, difficulty::targetScore(level)));
        EXPECT_TRUE(near(line, DifficultyChart::Target, 60)) << "level " << level << ": " << rgb(line);
    }
}

struct BandShade {
    const char* name;
    double easyBelow;
    double hardFrom;
    double score;
    QRgb expected;
};

class ChartBandTest : public ::testing::TestWithParam<BandShade> {};

// A level between the report's dots whose target line passes well clear of
// the score.
int levelClearOfTheTarget(double score)
{
    // Scans levels 80 to 130, which lie between the rated levels 70 and 132, for the first whose
    // target is at least 8 from score. That way the sampled pixel shows the band shade and not the
    // target line.
    for (int level = 80; level <= 130; ++level) {
        if (std::abs(difficulty::targetScore(level) - score) >= 8) return level;
    }
    // ADD_FAILURE marks the test failed but lets it continue, so level 100 is returned and
    // sampling goes on.
    ADD_FAILURE() << "every target from level 80 to 130 lies near " << score;
    return 100;
}

// The scores sampled lie between the grid lines every ten.
TEST_P(ChartBandTest, ShadesTheBandTheSettingsDraw)
{
    ScoreSettings settings;
    settings.easyBelow = GetParam().easyBelow;
    settings.hardFrom = GetParam().hardFrom;
    const QImage chart = paintDifficultyChart(sparseReport(), settings, QStringLiteral("test"));
    // The pixel must match the band colour within 2, so the sample must avoid grid lines, dots and
    // the target line.
    const QRgb shade = pixelAt(chart, DifficultyChart::at(levelClearOfTheTarget(GetParam().score), GetParam().score));
    EXPECT_TRUE(near(shade, GetParam().expected, 2)) << rgb(shade);
}

// With easyBelow 35 and hardFrom 55, scores 25, 45 and 75 are easy, medium and hard. Widening the
// limits to 20 and 80 makes 25 and 75 medium, while 15 stays easy and 85 hard.
INSTANTIATE_TEST_SUITE_P(
    DifficultyChart, ChartBandTest,
    ::testing::Values(BandShade{"defaultEasy", 35, 55, 25, DifficultyChart::EasyBand},
                      BandShade{"defaultMedium", 35, 55, 45, DifficultyChart::MediumBand},
                      BandShade{"defaultHard", 35, 55, 75, DifficultyChart::HardBand},
                      BandShade{"narrowEasy", 20, 80, 15, DifficultyChart::EasyBand},
                      BandShade{"wideMediumLow", 20, 80, 25, DifficultyChart::MediumBand},
                      BandShade{"wideMediumHigh", 20, 80, 75, DifficultyChart::MediumBand},
                      BandShade{"narrowHard", 20, 80, 85, DifficultyChart::HardBand}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillow::photos::check
