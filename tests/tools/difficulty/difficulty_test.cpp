// SPDX-License-Identifier: MIT
#include "difficulty.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quillow::difficulty {
namespace {

constexpr int Side = 460;

QImage plainGround()
{
    QImage picture(Side, Side, QImage::Format_RGB32);
    picture.fill(QColor(118, 150, 84));
    return picture;
}

// A meadow with a dense thicket of short leaf strokes around `clump` and a
// few stray ones elsewhere: the surroundings of a change inside the clump
// are far busier than the picture's usual tile.
QImage foliage(const QRect& clump, int strokesInClump)
{
    QImage picture(Side, Side, QImage::Format_RGB32);
    picture.fill(QColor(96, 128, 70));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(20240611);
    // One draw per statement: the order of a call's arguments is the compiler's to choose.
    const auto stroke = [&](const QRect& area) {
        const int hue = 80 + random.bounded(50);
        const int saturation = 110 + random.bounded(120);
        const int value = 40 + random.bounded(200);
        const double width = 1.5 + random.bounded(1.5);
        painter.setPen(QPen(QColor::fromHsv(hue, saturation, value), width, Qt::SolidLine, Qt::RoundCap));
        const int x = area.left() + random.bounded(area.width());
        const int y = area.top() + random.bounded(area.height());
        const QPointF from(x, y);
        const double length = 5 + random.bounded(9.0);
        const double angle = random.bounded(6.2832);
        painter.drawLine(from, from + QPointF(length * std::cos(angle), length * std::sin(angle)));
    };
    for (int i = 0; i < 200; ++i) stroke(picture.rect());
    for (int i = 0; i < strokesInClump; ++i) stroke(clump);
    return picture;
}

// A leaf's outline: a pointed oval `length` long, turned by `degrees`.
QPainterPath leaf(const QPointF& centre, double length, double degrees)
{
    QPainterPath path;
    path.moveTo(-length / 2, 0);
    path.quadTo(0, -length / 4, length / 2, 0);
    path.quadTo(0, length / 4, -length / 2, 0);
    return QTransform().translate(centre.x(), centre.y()).rotate(degrees).map(path);
}

// The same picture with everything inside `shape` multiplied by `factor`.
QImage darkened(const QImage& picture, const QPainterPath& shape, double factor)
{
    QImage changed = picture;
    for (int y = 0; y < changed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(changed.scanLine(y));
        for (int x = 0; x < changed.width(); ++x) {
            if (!shape.contains(QPointF(x + 0.5, y + 0.5))) continue;
            const QRgb p = line[x];
            line[x] = qRgb(static_cast<int>(qRed(p) * factor), static_cast<int>(qGreen(p) * factor),
                           static_cast<int>(qBlue(p) * factor));
        }
    }
    return changed;
}

QImage withDisc(const QImage& picture, const QPointF& centre, double radius, const QColor& colour)
{
    QImage changed = picture;
    QPainter painter(&changed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    return changed;
}

// The square the change lies in, a little off the picture's centre as most are.
const QRect Square(250, 170, 66, 66);
const QPointF Middle = QRectF(Square).center();
// Dense leaves all around the square.
const QRect Thicket = Square.adjusted(-50, -50, 50, 50);

struct Pair {
    QImage left;
    QImage right;
};

// A red beetle with a yellow back, 20 pixels across, on an even meadow.
Pair insectOnPlainGround()
{
    const QImage left = plainGround();
    return {left, withDisc(withDisc(left, Middle, 10, QColor(220, 30, 20)), Middle, 4, QColor(250, 220, 0))};
}

// A pale bud, 14 pixels across, among the leaves.
Pair budInThicket()
{
    const QImage left = foliage(Thicket, 600);
    return {left, withDisc(left, Middle, 7, QColor(165, 185, 100))};
}

// One leaf-shaped patch of the thicket a tenth darker.
Pair darkerLeafInThicket()
{
    const QImage left = foliage(Thicket, 600);
    return {left, darkened(left, leaf(Middle, 26, 30), 0.9)};
}

Rating rate(const Pair& pair)
{
    return DifferenceRater(pair.left, Square).rate(pair.right);
}

struct BandCase {
    const char* name;
    Pair (*make)();
    Band band;
};

class BandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTest, FixtureLandsInItsBand)
{
    const Rating rating = rate(GetParam().make());
    ASSERT_TRUE(rating.changed());
    EXPECT_EQ(bandName(rating.band), bandName(GetParam().band)) << "score " << rating.score;
}

INSTANTIATE_TEST_SUITE_P(DifficultyScore, BandTest,
                         ::testing::Values(BandCase{"insect", insectOnPlainGround, Band::Easy},
                                           BandCase{"bud", budInThicket, Band::Medium},
                                           BandCase{"leaf", darkerLeafInThicket, Band::Hard}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DifficultyScore, HarderChangesScoreHigher)
{
    const double insect = rate(insectOnPlainGround()).score;
    const double bud = rate(budInThicket()).score;
    const double leafScore = rate(darkerLeafInThicket()).score;
    EXPECT_LT(insect, bud);
    EXPECT_LT(bud, leafScore);
}

struct NoChangeCase {
    const char* name;
    QImage right;
};

class NoChangeTest : public ::testing::TestWithParam<NoChangeCase> {};

TEST_P(NoChangeTest, RatesAsInvisible)
{
    const Rating rating = DifferenceRater(foliage(Thicket, 600), Square).rate(GetParam().right);
    EXPECT_FALSE(rating.changed());
    EXPECT_EQ(rating.terms.changedPixels, 0);
    EXPECT_EQ(rating.score, 100);
    // Nothing changed fades for anyone: no colour-vision problem to report.
    EXPECT_EQ(rating.weakest().share, 1);
}

INSTANTIATE_TEST_SUITE_P(
    DifficultyScore, NoChangeTest,
    ::testing::Values(NoChangeCase{"identical", foliage(Thicket, 600)},
                      NoChangeCase{"changedOutsideTheSquare", withDisc(foliage(Thicket, 600),
                                                                       Square.bottomLeft() + QPointF(-30, 40), 12,
                                                                       QColor(220, 30, 20))},
                      NoChangeCase{"otherSize", foliage(Thicket, 600).scaled(Side / 2, Side / 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// A patch on a grey ground, recoloured from one colour to another.
Rating recoloured(const QColor& from, const QColor& to)
{
    QImage left(Side, Side, QImage::Format_RGB32);
    left.fill(QColor(128, 128, 128));
    left = withDisc(left, Middle, 14, from);
    return DifferenceRater(left, Square).rate(withDisc(left, Middle, 14, to));
}

double share(const Rating& rating, Deficiency deficiency)
{
    for (const ColourVision& vision : rating.colourVision) {
        if (vision.deficiency == deficiency) return vision.share;
    }
    ADD_FAILURE() << "no share for " << deficiencyName(deficiency);
    return 0;
}

// sRGB (150, 60, 50) and (40, 101, 45) both have L* 37.75.
const QColor BrickRed(150, 60, 50);
const QColor SameLightnessGreen(40, 101, 45);
const QColor PaleGreen(210, 250, 200);

TEST(ColourVisionFairness, RedGreenSwapAtOneLightnessFadesForRedGreenDeficiencies)
{
    ASSERT_NEAR(labFromRgb(BrickRed.rgb()).l, labFromRgb(SameLightnessGreen.rgb()).l, 0.05);
    const ScoreSettings settings;
    const Rating rating = recoloured(BrickRed, SameLightnessGreen);
    ASSERT_TRUE(rating.changed());
    EXPECT_FALSE(rating.fair(settings));
    EXPECT_LT(share(rating, Deficiency::Protanopia), settings.fairShare);
    EXPECT_LT(share(rating, Deficiency::Deuteranopia), settings.fairShare);
    // Tritanopes keep red apart from green.
    EXPECT_GE(share(rating, Deficiency::Tritanopia), settings.fairShare);
    EXPECT_NE(rating.weakest().deficiency, Deficiency::Tritanopia);
}

TEST(ColourVisionFairness, SameSwapWithAClearLightnessChangeIsFair)
{
    ASSERT_GT(labFromRgb(PaleGreen.rgb()).l - labFromRgb(BrickRed.rgb()).l, 40);
    const ScoreSettings settings;
    const Rating rating = recoloured(BrickRed, PaleGreen);
    ASSERT_TRUE(rating.changed());
    for (const Deficiency deficiency : Deficiencies) {
        EXPECT_GE(share(rating, deficiency), settings.fairShare) << deficiencyName(deficiency);
    }
    EXPECT_TRUE(rating.fair(settings));
}

}  // namespace
}  // namespace quillow::difficulty
