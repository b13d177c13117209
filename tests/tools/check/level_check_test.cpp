// SPDX-License-Identifier: MIT
#include "fixture_folder.h"
#include "level_check.h"
#include "picture_geometry.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace quillow::photos::check {
namespace {

// Encodes the picture as JPEG and decodes it back as RGB32, so the checks see the compression
// noise a stored photo carries and always read one pixel format.
QImage throughJpeg(const QImage& picture)
{
    return QImage::fromData(testing::jpegBytes(picture), "JPG").convertToFormat(QImage::Format_RGB32);
}

// Level numbers count from 1 and the table from 0, so level 6 is LevelTable[5]; the number must
// lie between 1 and the table's size.
const Level& level(int number)
{
    return LevelTable[static_cast<std::size_t>(number - 1)];
}

// Paints on a copy; the temporary QPainter ends at the end of its statement, so the painting is
// finished before the copy is returned.
QImage filled(const QImage& picture, const QRect& rect, const QColor& colour)
{
    QImage changed = picture;
    QPainter(&changed).fillRect(rect, colour);
    return changed;
}

// Squares in the open, under the frame at each edge, and 牡荆's two.
class SquareEdgeTest : public ::testing::TestWithParam<int> {};

TEST_P(SquareEdgeTest, ChangeFillingTheWholeVisibleSquarePasses)
{
    const Level& tested = level(GetParam());
    const testing::FixtureLevel pictures = testing::paintFixtureLevel(tested);
    // The change covers exactly the square visibleSquare gives, edge to edge.
    const QImage right = filled(pictures.right, visibleSquare(tested.RightSquare), QColor(255, 0, 255));
    EXPECT_EQ(checkPair(tested, throughJpeg(pictures.left), throughJpeg(right)), std::vector<Problem>{});
}

TEST_P(SquareEdgeTest, ChangeJustPastTheBlockMarginIsReported)
{
    const Level& tested = level(GetParam());
    const testing::FixtureLevel pictures = testing::paintFixtureLevel(tested);
    const QRect square = visibleSquare(tested.RightSquare);
    // A 4-pixel strip beside the square, on whichever side has room.
    const LevelCheckSettings settings;
    // The strip lies exactly gap pixels from the square. On the left its last column is
    // square.left() - gap - 1, and on the right its first is square.right() + gap + 1. That gap is
    // one more than the block margin plus the blur radius.
    const int gap = settings.blockMargin + settings.compare.blurRadius + 1;
    // The left side is used only when the strip's first column is at or past FrameWidth, so
    // squares near the left edge get the strip on their right.
    const QRect strip = square.left() - gap - 4 >= FrameWidth
        ? QRect(square.left() - gap - 4, square.top(), 4, square.height())
        : QRect(square.right() + gap + 1, square.top(), 4, square.height());
    const QImage right = filled(pictures.right, strip, QColor(0, 0, 255));
    const std::vector<Problem> problems = checkPair(tested, throughJpeg(pictures.left), throughJpeg(right));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, RightPicture(tested.Name));
    EXPECT_NE(problems[0].text.find("lies outside the visible target square"), std::string::npos) << problems[0].text;
}

INSTANTIATE_TEST_SUITE_P(PhotosCheckLevel, SquareEdgeTest, ::testing::Values(1, 6, 12, 49, 54, 91, 132));

TEST(PhotosCheckLevel, FaintChangeDoesNotCountAsADifference)
{
    const Level& tested = level(2);
    const testing::FixtureLevel pictures = testing::paintFixtureLevel(tested);
    const QImage left = throughJpeg(pictures.left);
    // Starting from the decoded left picture without re-encoding keeps every pixel outside the
    // square identical, so the red shift is the only difference.
    QImage right = left;
    const QRect square = visibleSquare(tested.RightSquare);
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRgb pixel = right.pixel(x, y);
            // std::min caps red at 255, so a pixel at 252 rises only by 3; the largest difference
            // stays 6 while some pixel in the square has red of 249 or less.
            right.setPixel(x, y, qRgb(std::min(qRed(pixel) + 6, 255), qGreen(pixel), qBlue(pixel)));
        }
    }
    const std::vector<Problem> problems = checkPair(tested, left, right);
    ASSERT_EQ(problems.size(), 1u);
    // EXPECT_EQ compares the whole text, so any change to a threshold or to the wording changes
    // this string.
    EXPECT_EQ(problems[0].text, "does not differ visibly from \"艾.jpg\": its largest colour difference is 6, "
                                "a change needs more than 40, or inside the target square at least 150 changed "
                                "pixels, 12 wide, with a 90th-percentile CIEDE2000 of 8");
}

// A hard level's change: a patch a shade darker, too subtle for the smoothed
// comparison but large and different enough to find.
TEST(PhotosCheckLevel, SubtleButFindableChangeCounts)
{
    const Level& tested = level(2);
    const testing::FixtureLevel pictures = testing::paintFixtureLevel(tested);
    const QImage left = throughJpeg(pictures.left);
    QImage right = left;
    const QRect patch = QRect(0, 0, 20, 20).translated(visibleSquare(tested.RightSquare).center() - QPoint(10, 10));
    for (int y = patch.top(); y <= patch.bottom(); ++y) {
        for (int x = patch.left(); x <= patch.right(); ++x) {
            const QColor colour = QColor::fromRgb(right.pixel(x, y));
            // darker(118) divides each pixel's value by 1.18, so 200 drops to about 169, with hue
            // and saturation kept.
            right.setPixel(x, y, colour.darker(118).rgb());
        }
    }
    // Unlike the faint test, the changed picture goes through JPEG again here, and the pair must
    // raise no problem.
    EXPECT_TRUE(checkPair(tested, left, throughJpeg(right)).empty());
}

TEST(PhotosCheckLevel, HintThatIsAnotherPictureIsReported)
{
    const testing::FixtureLevel pictures = testing::paintFixtureLevel(level(3));
    const testing::FixtureLevel other = testing::paintFixtureLevel(level(4));
    // Level 4's hint is passed in as level 3's.
    const std::vector<Problem> problems =
        checkHint(level(3), throughJpeg(pictures.left), throughJpeg(pictures.right), throughJpeg(other.hint));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "提示 白梨.jpg");
    EXPECT_NE(problems[0].text.find("far from the target square too"), std::string::npos) << problems[0].text;
}

}  // namespace
}  // namespace quillow::photos::check
