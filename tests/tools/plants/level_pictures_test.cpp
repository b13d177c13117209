// SPDX-License-Identifier: MIT
// The level pictures: one change, inside the visible square, clear enough to
// find; the same pixels everywhere else; the same bytes on every run.

#include "change_rating.h"
#include "difficulty.h"
#include "level_targets.h"
#include "jpeg_file.h"
#include "level_pictures.h"
#include "level_table.h"
#include "picture_geometry.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using quillow::FindLevel;
using quillow::Level;
using quillow::LevelTable;
using quillow::photos::jpegFile;
using quillow::photos::LevelPictures;
using quillow::photos::paintEnd;
using quillow::photos::paintLevel;
using quillow::photos::LastShownPixel;
using quillow::photos::PictureSize;
using quillow::photos::visibleSquare;

// Every level is painted once per test run; the cases share the pictures.
const LevelPictures& picturesOf(int number)
{
    // A lazy cache keyed by level number; levels are 1-based, so level n is LevelTable[n - 1].
    // References into a std::map stay valid as entries are added. The map has no lock, so it is
    // only touched from the main thread.
    static std::map<int, LevelPictures> painted;
    auto found = painted.find(number);
    if (found == painted.end()) {
        found = painted.emplace(number, paintLevel(LevelTable[static_cast<std::size_t>(number - 1)])).first;
    }
    return found->second;
}

// Written as the negation of ==, so the square type only needs equality.
bool moved(const Level& level)
{
    return !(level.LeftSquare == level.RightSquare);
}

// Where the right picture's pixel (x, y) comes from in the left picture, or
// nothing where the right picture shows what the left one does not.
std::optional<QPoint> sourceOf(const Level& level, int x, int y)
{
    // An unmoved level maps each pixel to itself. A moved level mirrors x and shifts y by the
    // square tops' difference divided by 15 and rounded. For a difference of 750, the shift is 50:
    // right (0, 0) comes from left (459, 50), and rows from 410 down have no source.
    if (!moved(level)) return QPoint(x, y);
    const int shift = static_cast<int>(std::lround((level.LeftSquare.Top - level.RightSquare.Top) / 15.0));
    if (y + shift >= PictureSize) return std::nullopt;
    return QPoint(PictureSize - 1 - x, y + shift);
}

// The level's change as the checker rates it, from the pictures as the
// folder stores them.
std::optional<quillow::difficulty::Rating> storedRating(int number)
{
    // Cached like the pictures, including a rating that comes back empty. Both pictures go through
    // the level's JPEG settings and are decoded back to RGB32 first, so the rating sees what a
    // stored folder would hold.
    static std::map<int, std::optional<quillow::difficulty::Rating>> rated;
    auto found = rated.find(number);
    if (found == rated.end()) {
        const LevelPictures& pictures = picturesOf(number);
        const auto stored = [&](const QImage& image) {
            return QImage::fromData(jpegFile(image, pictures.colourDetail), "JPG").convertToFormat(QImage::Format_RGB32);
        };
        const Level& level = LevelTable[static_cast<std::size_t>(number - 1)];
        found = rated.emplace(number, quillow::photos::check::rateChange(level, stored(pictures.left), stored(pictures.right)))
                    .first;
    }
    return found->second;
}

// Each parameter is a level number from 1 to 132, used to index the table and the shared picture
// cache.
class EveryLevel : public ::testing::TestWithParam<int> {
protected:
    const Level& level() const { return LevelTable[static_cast<std::size_t>(GetParam() - 1)]; }
    const LevelPictures& pictures() const { return picturesOf(GetParam()); }
};

// Checks the hint picture as well as the pair.
TEST_P(EveryLevel, PicturesAre460SquareRgb32)
{
    for (const QImage* image : {&pictures().left, &pictures().right, &pictures().hint}) {
        EXPECT_EQ(image->size(), QSize(PictureSize, PictureSize));
        EXPECT_EQ(image->format(), QImage::Format_RGB32);
    }
}

// The change must be a valid rectangle inside the visible part of the right square, at most 50 px
// on its longer side.
TEST_P(EveryLevel, ChangeLiesInsideTheVisibleSquare)
{
    const QRect square = visibleSquare(level().RightSquare);
    const QRect change = pictures().change;
    ASSERT_TRUE(change.isValid()) << level().Name;
    EXPECT_TRUE(square.contains(change)) << "change " << change.x() << "," << change.y() << " " << change.width() << "x"
                                         << change.height();
    EXPECT_LE(std::max(change.width(), change.height()), 50);
}

// Uses default ScoreSettings. A failure reports the changed pixel count and colour term, or the
// weakest deficiency and its share.
TEST_P(EveryLevel, ChangeIsFindableByEveryPlayerOnceStored)
{
    const auto rating = storedRating(GetParam());
    ASSERT_TRUE(rating.has_value());
    const quillow::difficulty::ScoreSettings settings;
    EXPECT_TRUE(rating->findable(settings)) << level().Name << ": " << rating->terms.changedPixels
                                            << " changed pixels, p90 CIEDE2000 " << rating->terms.colour;
    EXPECT_TRUE(rating->fair(settings)) << level().Name << " keeps " << rating->weakest().share << " under "
                                        << quillow::difficulty::deficiencyName(rating->weakest().deficiency);
}

// Compares each right pixel with the left pixel it maps from, skipping rows that have no source. A
// difference must lie inside the visible square and inside the change grown by one pixel on each
// side, which allows for antialiased edges. At least one difference must exist.
TEST_P(EveryLevel, RightEqualsLeftOutsideTheChange)
{
    const QRect square = visibleSquare(level().RightSquare);
    const QRect change = pictures().change;
    int differing = 0;
    for (int y = 0; y < PictureSize; ++y) {
        for (int x = 0; x < PictureSize; ++x) {
            const auto source = sourceOf(level(), x, y);
            if (!source) continue;
            const QRgb right = pictures().right.pixel(x, y);
            const QRgb left = pictures().left.pixel(*source);
            if (right == left) continue;
            ++differing;
            ASSERT_TRUE(square.contains(x, y)) << "pixel " << x << "," << y << " differs outside the square";
            EXPECT_TRUE(change.adjusted(-1, -1, 1, 1).contains(x, y))
                << "pixel " << x << "," << y << " differs outside the change";
        }
    }
    EXPECT_GT(differing, 0);
}

// Reach grows with the change: a 40×34 change gives 40 × 1.1 + 20 = 64 px. Beyond it the hint must
// equal the right picture exactly. Within it, over 150 strongly red pixels that differ from the
// right picture count as the ring.
TEST_P(EveryLevel, HintRingsTheChangeAndLeavesTheRestAlone)
{
    const QRect change = pictures().change;
    const QPointF centre = QRectF(change).center();
    const double reach = std::max(change.width(), change.height()) * 1.1 + 20;
    int ringed = 0;
    for (int y = 0; y < PictureSize; ++y) {
        for (int x = 0; x < PictureSize; ++x) {
            const QRgb hint = pictures().hint.pixel(x, y);
            const QRgb right = pictures().right.pixel(x, y);
            const double distance = std::hypot(x - centre.x(), y - centre.y());
            if (distance > reach) {
                ASSERT_EQ(hint, right) << "pixel " << x << "," << y;
            } else if (hint != right && qRed(hint) > 180 && qGreen(hint) < 80 && qBlue(hint) < 80) {
                ++ringed;
            }
        }
    }
    EXPECT_GT(ringed, 150) << "a red ring around the change";
    // The change itself stays visible inside the ring.
    EXPECT_EQ(pictures().hint.pixel(change.center()), pictures().right.pixel(change.center()));
}

// Range's upper end is exclusive, giving levels 1 to 132.
INSTANTIATE_TEST_SUITE_P(AllLevels, EveryLevel, ::testing::Range(1, 133));

// ---- Level 1 and level 54 ----------------------------------------------------

struct BorderCase {
    const char* picture;
    int x;
    int y;
};

// Samples lie within 15 px of an edge, columns or rows 0..14 or 445..459, in both pictures, and
// must be strong red. Column 15 must already show the scene.
TEST(FirstLevel, CarriesARedBorderFifteenPixelsWide)
{
    const LevelPictures& pictures = picturesOf(1);
    const std::array<BorderCase, 8> cases = {{
        {"left", 0, 0}, {"left", 14, 230}, {"left", 445, 100}, {"left", 230, 459},
        {"right", 7, 7}, {"right", 459, 459}, {"right", 230, 14}, {"right", 452, 300},
    }};
    for (const BorderCase& c : cases) {
        const QImage& image = std::string(c.picture) == "left" ? pictures.left : pictures.right;
        const QRgb px = image.pixel(c.x, c.y);
        EXPECT_GT(qRed(px), 190) << c.picture << " " << c.x << "," << c.y;
        EXPECT_LT(qGreen(px), 40) << c.picture << " " << c.x << "," << c.y;
        EXPECT_LT(qBlue(px), 40) << c.picture << " " << c.x << "," << c.y;
    }
    // Inside the border the scene shows.
    const QRgb inside = pictures.left.pixel(15, 230);
    EXPECT_FALSE(qRed(inside) > 190 && qGreen(inside) < 40 && qBlue(inside) < 40);
}

// The frame leaves the scene open from 16 to 444. How much redder (red less
// the mean of green and blue) a shown line comes back from the JPEG file
// than it was painted, on average along the line: halved colour smears the
// border by tens of levels into the lines next to the frame.
double reddeningOnceStored(const QImage& painted, const QImage& stored, bool column, int line)
{
    // Redness is red less the mean of green and blue. The average runs over positions 16 to
    // LastShownPixel inclusive, hence the count LastShownPixel − 15.
    const auto redness = [](QRgb pixel) { return qRed(pixel) - (qGreen(pixel) + qBlue(pixel)) / 2.0; };
    double sum = 0;
    for (int along = 16; along <= LastShownPixel; ++along) {
        const QPoint at = column ? QPoint(line, along) : QPoint(along, line);
        sum += redness(stored.pixel(at)) - redness(painted.pixel(at));
    }
    return sum / (LastShownPixel - 16 + 1);
}

// Checks the first shown column and row on each side, for all three pictures, after a JPEG round
// trip with the level's colour setting.
TEST(FirstLevel, RedBorderStaysUnderTheFrameOnceStored)
{
    const LevelPictures& pictures = picturesOf(1);
    struct Line {
        const char* name;
        bool column;
        int line;
    };
    const std::array<Line, 4> lines = {{{"column", true, 16}, {"column", true, LastShownPixel},
                                        {"row", false, 16}, {"row", false, LastShownPixel}}};
    for (const QImage* painted : {&pictures.left, &pictures.right, &pictures.hint}) {
        const QImage stored =
            QImage::fromData(jpegFile(*painted, pictures.colourDetail), "JPG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(stored.size(), painted->size());
        for (const Line& line : lines) {
            // A clean edge changes by JPEG noise alone, a level or two either way.
            EXPECT_LT(reddeningOnceStored(*painted, stored, line.column, line.line), 5.0)
                << (painted == &pictures.left ? "left" : painted == &pictures.right ? "right" : "hint") << " picture, "
                << line.name << " " << line.line;
        }
    }
}

// The change's centre must lie within 14 px of (375, 350), be at most 44 wide and at least 18
// tall.
TEST(FirstLevel, ChangeIsOneBudNear375And350)
{
    const LevelPictures& pictures = picturesOf(1);
    const QPointF centre = QRectF(pictures.change).center();
    EXPECT_LT(std::hypot(centre.x() - 375, centre.y() - 350), 14.0);
    EXPECT_LE(pictures.change.width(), 44);
    EXPECT_GE(pictures.change.height(), 18);
}

// Outside the visible square, right (x, y) must equal left (459 − x, y + 50). The loop stops at y
// 409, the last row with a source.
TEST(MovedLevel, RightIsTheLeftMirroredAndMovedUpFiftyPixels)
{
    const Level* level = FindLevel("牡荆");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(moved(*level));
    const LevelPictures& pictures = picturesOf(level->Number);
    const QRect square = visibleSquare(level->RightSquare);
    // Spot checks of the mapping, then every row that both pictures show.
    int compared = 0;
    // The compared area is at most 410 × 460 = 188600 pixels less the square, hence the 180000
    // floor.
    for (int y = 0; y + 50 < PictureSize; ++y) {
        for (int x = 0; x < PictureSize; ++x) {
            if (square.contains(x, y)) continue;
            ASSERT_EQ(pictures.right.pixel(x, y), pictures.left.pixel(PictureSize - 1 - x, y + 50)) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 180000);
    // The bottom rows continue the scene rather than repeating or blanking it.
    double bottom = 0;
    // A bottom row with a mean grey above 8 shows scene rather than black fill.
    for (int x = 0; x < PictureSize; ++x) bottom += qGray(pictures.right.pixel(x, PictureSize - 1));
    EXPECT_GT(bottom / PictureSize, 8.0);
}

// ---- The difficulty curve ------------------------------------------------------

struct BandCase {
    // An inclusive range of level numbers that must all rate in one band.
    int first;
    int last;
    quillow::difficulty::Band band;
};

// Ratings come from the stored JPEG pictures, so the band reflects what the checker sees after
// compression.
TEST(DifficultyCurve, FirstLevelsAreEasyAndTheLastThirtyHard)
{
    const std::array<BandCase, 2> cases = {{{1, 10, quillow::difficulty::Band::Easy},
                                            {103, 132, quillow::difficulty::Band::Hard}}};
    for (const BandCase& c : cases) {
        for (int number = c.first; number <= c.last; ++number) {
            const auto rating = storedRating(number);
            ASSERT_TRUE(rating.has_value()) << number;
            EXPECT_EQ(rating->band, c.band) << "level " << number << " scores " << rating->score;
        }
    }
}

// A Spearman rank correlation of at least 0.8 lets scores dip locally as long as the overall order
// rises.
TEST(DifficultyCurve, ScoresRiseWithTheLevel)
{
    std::vector<double> numbers;
    std::vector<double> scores;
    for (int number = 1; number <= 132; ++number) {
        numbers.push_back(number);
        scores.push_back(storedRating(number)->score);
    }
    EXPECT_GE(quillow::difficulty::spearman(numbers, scores), 0.8);
}

// No kind may lead more than three levels in a row. An insect may only appear up to level 16, and
// on at most 15 levels in all. Any kind may cover at most 132 / 4 = 33 levels.
TEST(DifficultyCurve, NoKindOfChangeDominates)
{
    std::map<std::string, int> levels;
    std::string previous;
    int run = 0;
    for (int number = 1; number <= 132; ++number) {
        const std::string kind(picturesOf(number).kind);
        ASSERT_FALSE(kind.empty()) << number;
        run = kind == previous ? run + 1 : 1;
        previous = kind;
        EXPECT_LE(run, 3) << kind << " on level " << number << " and the three before it";
        ++levels[kind];
        if (kind == "insect") {
            EXPECT_LE(number, 16) << "an insect, the easiest change, on a late level";
        }
    }
    for (const auto& [kind, count] : levels) EXPECT_LE(count, 132 / 4) << kind;
    EXPECT_LE(levels["insect"], 15);
}

// ---- Determinism and threads ---------------------------------------------------

TEST(Determinism, TheSameLevelPaintsTheSamePixels)
{
    // Repaints four levels from scratch and compares them with the cached first paint, so hidden
    // state carried between paints would show.
    for (const int number : {2, 54, 100, 121}) {
        const LevelPictures again = paintLevel(LevelTable[static_cast<std::size_t>(number - 1)]);
        const LevelPictures& first = picturesOf(number);
        EXPECT_EQ(again.left, first.left) << number;
        EXPECT_EQ(again.right, first.right) << number;
        EXPECT_EQ(again.hint, first.hint) << number;
        EXPECT_EQ(again.change, first.change) << number;
    }
}

// Paints levels 30 and 92 at the same time. picturesOf runs only after both joins, so its unlocked
// cache is filled on the main thread alone.
TEST(Determinism, TwoThreadsPaintWhatOneThreadPaints)
{
    LevelPictures a;
    LevelPictures b;
    std::thread one([&] { a = paintLevel(LevelTable[29]); });
    std::thread two([&] { b = paintLevel(LevelTable[91]); });
    one.join();
    two.join();
    EXPECT_EQ(a.right, picturesOf(30).right);
    EXPECT_EQ(b.right, picturesOf(92).right);
}

// ---- Variety ------------------------------------------------------------------

QImage thumbnail(const QImage& image)
{
    // Smooth scaling to 12×12, ignoring aspect, averages away fine detail, so the distance
    // compares overall layout and colour.
    return image.scaled(12, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// Mean absolute channel difference over all pixels and channels, from 0 to 255. Both images must
// be the same size.
double thumbnailDistance(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (a.width() * a.height() * 3);
}

struct PairCase {
    const char* first;
    const char* second;
};

// Pairs that share a form or sit next to each other in the table must still differ by more than 10
// per channel on average.
TEST(Variety, NamedPairsLookDifferent)
{
    // Same form or neighbours in the table: still clearly different pictures.
    const std::array<PairCase, 8> cases = {{
        {"白梨", "杏"}, {"玫瑰", "月季"}, {"牡丹", "芍药"}, {"鸢尾", "马蔺"},
        {"黄荆", "牡荆"}, {"枣树", "酸枣"}, {"紫丁香", "紫花地丁"}, {"乌头", "乌桕"},
    }};
    for (const PairCase& c : cases) {
        const Level* a = FindLevel(c.first);
        const Level* b = FindLevel(c.second);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(thumbnailDistance(thumbnail(picturesOf(a->Number).left), thumbnail(picturesOf(b->Number).left)), 10.0)
            << c.first << " / " << c.second;
    }
}

// Checks all 132 × 131 / 2 = 8646 pairs and keeps only the smallest distance.
TEST(Variety, NoTwoLevelsLookAlike)
{
    std::vector<QImage> thumbs;
    for (int number = 1; number <= 132; ++number) thumbs.push_back(thumbnail(picturesOf(number).left));
    double closest = 1e9;
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        for (std::size_t j = i + 1; j < thumbs.size(); ++j) {
            closest = std::min(closest, thumbnailDistance(thumbs[i], thumbs[j]));
        }
    }
    EXPECT_GT(closest, 4.0);
}

// Counts saturated, bright enough pixels inside the frame whose hue falls in the case's range.
TEST(Variety, ColourWordsInTheNameShowInThePicture)
{
    // 紫 purple, 白 white, 红 red, 黄 yellow, 金 gold: pixels of that hue.
    struct HueCase {
        const char* name;
        int hueLow;
        int hueHigh;
        int minimumPixels;
    };
    const std::array<HueCase, 6> cases = {{
        {"紫玉兰", 280, 330, 3000},
        {"紫花地丁", 250, 320, 150},
        {"红景天", 340, 375, 150},
        {"金银花", 40, 60, 100},
        {"黄栌", 30, 60, 2000},
        {"紫苏", 280, 350, 2000},
    }};
    for (const HueCase& c : cases) {
        const Level* level = FindLevel(c.name);
        ASSERT_NE(level, nullptr);
        const QImage& image = picturesOf(level->Number).left;
        int count = 0;
        for (int y = 16; y < PictureSize - 16; ++y) {
            for (int x = 16; x < PictureSize - 16; ++x) {
                const QColor colour = QColor::fromRgb(image.pixel(x, y));
                const int hue = colour.hsvHue();
                // Skips achromatic pixels, whose hue is −1, and those with saturation below 70 or
                // value below 60.
                if (hue < 0 || colour.hsvSaturation() < 70 || colour.value() < 60) continue;
                // Ranges that run past 360 wrap round red. With 340..375, a hue of 10 becomes 370
                // and is counted.
                const int h = hue < c.hueLow && c.hueHigh > 360 ? hue + 360 : hue;
                if (h >= c.hueLow && h <= c.hueHigh) ++count;
            }
        }
        EXPECT_GE(count, c.minimumPixels) << c.name;
    }
}

// ---- The end pair -------------------------------------------------------------

TEST(EndPictures, AreABrightPictureAndItsCopy)
{
    // The end pair must be identical pictures. Its 12×12 thumbnail must have a mean grey above 90
    // and a mean deviation from it above 8. A second paint must give the same left picture.
    const auto end = paintEnd();
    EXPECT_EQ(end.left.size(), QSize(PictureSize, PictureSize));
    EXPECT_EQ(end.left.format(), QImage::Format_RGB32);
    EXPECT_EQ(end.left, end.right);
    double light = 0;
    double spread = 0;
    const QImage small = thumbnail(end.left);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) light += qGray(small.pixel(x, y));
    }
    light /= small.width() * small.height();
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) spread += std::abs(qGray(small.pixel(x, y)) - light);
    }
    EXPECT_GT(light, 90.0) << "bright";
    EXPECT_GT(spread / (small.width() * small.height()), 8.0) << "not flat";
    EXPECT_EQ(paintEnd().left, end.left);
}

}  // namespace
