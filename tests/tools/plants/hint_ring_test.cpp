// SPDX-License-Identifier: MIT
// The hint's ring, wherever the change lies: enough of it shows inside what
// the frame leaves open, it goes round the change or points at it, and it
// never paints over the change nor far from it.

#include "hint_ring.h"
#include "picture_geometry.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using quillow::photos::FrameWidth;
using quillow::photos::LastShownPixel;
using quillow::photos::PictureSize;
using quillow::photos::ringChange;

const QColor Background(120, 130, 110);

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// What the frame leaves open, less the last column and row it leaves: a ring
// that needs those leans on the frame.
bool shown(int x, int y)
{
    return x >= FrameWidth && x < LastShownPixel && y >= FrameWidth && y < LastShownPixel;
}

// What the rays from the change's centre meet inside the shown part.
struct Rays {
    bool allMeetRed = true;  // every ray meets red before it leaves the shown part
    double longestRun = 0;   // the longest stretch of red along one ray, in px
};

Rays castRays(const QImage& hint, QPointF centre)
{
    Rays rays;
    for (int degree = 0; degree < 720; ++degree) {
        const double angle = degree * 3.14159265358979323846 / 360;
        const QPointF step(std::cos(angle) * 0.5, std::sin(angle) * 0.5);
        bool met = false;
        double run = 0;
        for (QPointF at = centre;; at += step) {
            const int x = static_cast<int>(std::floor(at.x()));
            const int y = static_cast<int>(std::floor(at.y()));
            if (!shown(x, y)) break;
            if (isRed(hint.pixel(x, y))) {
                met = true;
                run += 0.5;
                rays.longestRun = std::max(rays.longestRun, run);
            } else {
                run = 0;
            }
        }
        rays.allMeetRed = rays.allMeetRed && met;
    }
    return rays;
}

struct RingCase {
    const char* where;
    QRect change;
};

TEST(HintRing, ShowsRoundOrPointsAtTheChangeWhereverItLies)
{
    const std::array<RingCase, 9> cases = {{
        {"in the middle", QRect(214, 176, 40, 34)},
        {"near the left edge", QRect(25, 344, 32, 13)},
        {"against the left frame", QRect(17, 200, 24, 30)},
        {"near the right edge", QRect(395, 154, 44, 46)},
        {"near the top edge", QRect(70, 19, 29, 35)},
        {"near the bottom edge", QRect(220, 418, 30, 22)},
        {"a little way from the bottom edge", QRect(103, 412, 21, 17)},
        {"in the bottom left corner", QRect(18, 420, 24, 22)},
        {"in the top right corner", QRect(412, 18, 30, 26)},
    }};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.where);
        QImage hint(PictureSize, PictureSize, QImage::Format_RGB32);
        hint.fill(Background);
        ringChange(hint, c.change);

        const QPointF centre = QRectF(c.change).center();
        const double neighbourhood = std::max(c.change.width(), c.change.height()) * 1.1 + 20;
        int redShown = 0;
        for (int y = 0; y < PictureSize; ++y) {
            for (int x = 0; x < PictureSize; ++x) {
                const QRgb pixel = hint.pixel(x, y);
                if (c.change.contains(x, y) || std::hypot(x - centre.x(), y - centre.y()) > neighbourhood) {
                    ASSERT_EQ(pixel, Background.rgb()) << "pixel " << x << "," << y;
                }
                if (shown(x, y) && isRed(pixel)) ++redShown;
            }
        }
        EXPECT_GT(redShown, 150) << "red enough to be seen";

        // Round the change, every way out of it crosses the ring before the
        // frame; an arrow lies along one of those ways for a long stretch,
        // where a ring is crossed in a few pixels.
        const Rays rays = castRays(hint, centre);
        EXPECT_TRUE(rays.allMeetRed || rays.longestRun >= 10)
            << "longest red along a ray " << rays.longestRun << " px, and some ray reaches the frame first";
    }
}

TEST(HintRing, GoesWholeRoundAChangeThatLeavesRoomBeforeTheFrame)
{
    // Changes with the ring's width to spare before the frame, on every side
    // and in a corner: the ring fits inside the frame, flattened if need be.
    const std::array<RingCase, 5> cases = {{
        {"left", QRect(27, 200, 30, 24)},
        {"right", QRect(400, 300, 30, 24)},
        {"top", QRect(200, 27, 24, 30)},
        {"bottom", QRect(300, 395, 24, 30)},
        {"top left corner", QRect(34, 34, 26, 26)},
    }};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.where);
        QImage hint(PictureSize, PictureSize, QImage::Format_RGB32);
        hint.fill(Background);
        ringChange(hint, c.change);
        EXPECT_TRUE(castRays(hint, QRectF(c.change).center()).allMeetRed);
        for (int y = 0; y < PictureSize; ++y) {
            for (int x = 0; x < PictureSize; ++x) {
                if (!shown(x, y)) {
                    EXPECT_FALSE(isRed(hint.pixel(x, y))) << "red under the frame at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
