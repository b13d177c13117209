// SPDX-License-Identifier: MIT
#include "change_rating.h"
#include "fixture_folder.h"
#include "picture_geometry.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace quillow::photos::check {
namespace {

// Level numbers count from 1 but LevelTable is indexed from 0, so level(1) is LevelTable[0]; the
// number is not range-checked.
const Level& level(int number)
{
    return LevelTable[static_cast<std::size_t>(number - 1)];
}

QImage withDisc(const QImage& picture, const QPointF& centre, double radius, const QColor& colour)
{
    // The input is converted to RGB32 so QPainter can draw whatever its format was, and the input
    // itself stays untouched.
    QImage changed = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&changed);
    // Antialiasing blends the disc's rim into the ground, so the count of changed pixels is only
    // close to the disc's area.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    return changed;
}

// A patch in the level's square on a grey ground, recoloured in the copy.
std::optional<difficulty::Rating> recolouredPatch(const Level& tested, const QColor& from, const QColor& to)
{
    QImage ground(PictureSize, PictureSize, QImage::Format_RGB32);
    ground.fill(QColor(128, 128, 128));
    // The disc is centred in the visible part of the copy's square, which is where the change gets
    // rated.
    const QPointF centre = QRectF(visibleSquare(tested.RightSquare)).center();
    const QImage left = withDisc(ground, centre, 14, from);
    // The left picture already holds the disc in the first colour and the right one paints over it
    // in the second, so the two differ only by the recolouring.
    return rateChange(tested, left, withDisc(left, centre, 14, to));
}

// sRGB (150, 60, 50) and (40, 101, 45) have the same CIE L*, 37.75.
const QColor BrickRed(150, 60, 50);
const QColor SameLightnessGreen(40, 101, 45);
const QColor PaleGreen(210, 250, 200);

TEST(PhotosCheckColourVision, RedGreenSwapAtOneLightnessNamesTheCopyAndTheDeficiency)
{
    const Level& tested = level(1);
    const auto rating = recolouredPatch(tested, BrickRed, SameLightnessGreen);
    ASSERT_TRUE(rating);
    const std::vector<Problem> problems = checkColourVision(tested, *rating);
    ASSERT_FALSE(problems.empty());
    bool redGreen = false;
    for (const Problem& problem : problems) {
        EXPECT_EQ(problem.file, "复件 紫玉兰.jpg");
        // A red-green swap at one lightness is expected to fade only under the red-green
        // deficiencies, so no message may name tritanopia.
        EXPECT_EQ(problem.text.find("tritanopia"), std::string::npos) << problem.text;
        const bool named = problem.text.find("protanopia") != std::string::npos
                           || problem.text.find("deuteranopia") != std::string::npos;
        EXPECT_TRUE(named) << problem.text;
        redGreen = redGreen || named;
        EXPECT_NE(problem.text.find("less than 50%"), std::string::npos) << problem.text;
    }
    EXPECT_TRUE(redGreen);
}

TEST(PhotosCheckColourVision, SwapWithAClearLightnessChangeIsFair)
{
    const Level& tested = level(1);
    const auto rating = recolouredPatch(tested, BrickRed, PaleGreen);
    ASSERT_TRUE(rating);
    // The change must be seen, so the empty problem list shows fairness rather than a rating that
    // found nothing.
    ASSERT_TRUE(rating->changed());
    EXPECT_EQ(checkColourVision(tested, *rating), std::vector<Problem>{});
}

TEST(PhotosCheckColourVision, NoChangeIsNoProblem)
{
    const Level& tested = level(1);
    const QImage picture = testing::paintScene(1);
    // A picture rated against itself still gives a rating, just one with no change.
    const auto rating = rateChange(tested, picture, picture);
    ASSERT_TRUE(rating);
    EXPECT_FALSE(rating->changed());
    EXPECT_EQ(checkColourVision(tested, *rating), std::vector<Problem>{});
}

TEST(PhotosCheckChangeRating, MissingOrMismatchedPictureIsNotRated)
{
    const QImage picture = testing::paintScene(1);
    EXPECT_FALSE(rateChange(level(1), QImage(), picture));
    EXPECT_FALSE(rateChange(level(1), picture, QImage()));
    // A null image on either side, or a copy of half the size, gives no rating at all.
    EXPECT_FALSE(rateChange(level(1), picture, picture.scaled(PictureSize / 2, PictureSize / 2)));
}

// 牡荆's copy is mirrored and moved: rated against the left picture as it
// was, every pixel of the square would count as changed, not just the disc.
TEST(PhotosCheckChangeRating, MirroredAndMovedLevelRatesOnlyTheChange)
{
    const Level& tested = level(54);
    // This level's squares differ between the sides; if they were equal, the mirror-and-move path
    // would not be exercised.
    ASSERT_FALSE(tested.LeftSquare == tested.RightSquare);
    const QImage left = testing::paintScene(tested.Number);
    const QPointF centre = QRectF(visibleSquare(tested.RightSquare)).center();
    // The copy is the level's own mirror-and-move of the left picture, with a magenta disc of
    // radius 10 drawn at the copy square's centre.
    const QImage right = withDisc(testing::mirroredAndMoved(left, tested), centre, 10, QColor(230, 40, 200));
    const auto rating = rateChange(tested, left, right);
    ASSERT_TRUE(rating);
    // A disc of radius 10 covers some 314 pixels.
    EXPECT_GT(rating->terms.changedPixels, 250);
    // π × 10² is about 314; the bounds 250 and 380 leave room for antialiased rim pixels.
    EXPECT_LT(rating->terms.changedPixels, 380);
    // A 22-pixel box, one pixel past the radius each way, must hold every changed pixel.
    const QRect disc = QRectF(centre - QPointF(11, 11), QSizeF(22, 22)).toAlignedRect();
    EXPECT_TRUE(disc.contains(rating->terms.changedBounds)) << rating->terms.changedBounds.x() << ","
                                                            << rating->terms.changedBounds.y();
}

}  // namespace
}  // namespace quillow::photos::check
