// SPDX-License-Identifier: MIT
#include "contact_sheet.h"
#include "level_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quillow::photos::check {
namespace {

using difficulty::ScoreSettings;

// True when each of red, green and blue is within tolerance of the expected value; alpha is
// ignored.
bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
           && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// Pixels of one ink at the right-hand end of level 1's label, where its score
// and band are written.
int inkInFirstLabel(const QImage& sheet, const QColor& ink)
{
    constexpr int Thumbnail = 150;
    // This is the rightmost 110 × 20 pixels of the first cell's label. The cell spans the 12-pixel
    // margin, two 150-pixel thumbnails and a 4-pixel gap, and the label row starts 28 + 12 = 40
    // pixels down.
    const QRect area(12 + 2 * Thumbnail + 4 - 110, 28 + 12, 110, 20);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // A tolerance of 12 also counts antialiased text pixels that come close to the ink; each
        // match adds one.
        for (int x = area.left(); x <= area.right(); ++x) count += near(sheet.pixel(x, y), ink.rgb(), 12);
    }
    return count;
}

struct SheetLabel {
    const char* name;
    std::optional<double> score;
    double easyBelow;
    const char* band;  // nullptr: no band ink at all
};

class SheetLabelTest : public ::testing::TestWithParam<SheetLabel> {};

TEST_P(SheetLabelTest, ShowsTheScoreInItsBandsInk)
{
    // Only level 1 gets a score; every other entry is left default.
    std::vector<PairThumbnails> pairs(LevelCount);
    pairs[0].score = GetParam().score;
    ScoreSettings settings;
    settings.easyBelow = GetParam().easyBelow;
    const QImage sheet = paintContactSheet(pairs, 150, QStringLiteral("test"), settings);
    for (const difficulty::Band band : {difficulty::Band::Easy, difficulty::Band::Medium, difficulty::Band::Hard}) {
        // Only the band named by the case may show its ink in the label. Every other band shows
        // none, and when the level is unrated, no band does.
        const bool expected = GetParam().band != nullptr && difficulty::bandName(band) == GetParam().band;
        const int count = inkInFirstLabel(sheet, bandInk(band));
        if (expected) {
            EXPECT_GT(count, 0) << difficulty::bandName(band);
        } else {
            EXPECT_EQ(count, 0) << difficulty::bandName(band);
        }
    }
}

// Score 40 is medium with easyBelow 35 but easy with easyBelow 50, so the label's band must follow
// the settings passed in.
INSTANTIATE_TEST_SUITE_P(ContactSheet, SheetLabelTest,
                         ::testing::Values(SheetLabel{"easy", 12.0, 35, "easy"},
                                           SheetLabel{"medium", 40.0, 35, "medium"},
                                           SheetLabel{"easyUnderOtherSettings", 40.0, 50, "easy"},
                                           SheetLabel{"hard", 80.0, 35, "hard"},
                                           SheetLabel{"unrated", std::nullopt, 35, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillow::photos::check
