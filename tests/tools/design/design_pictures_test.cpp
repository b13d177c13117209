// SPDX-License-Identifier: MIT
#include "design_pictures.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdint>

namespace quillow::photos {
namespace {

// The background and the icon take a moment to paint; every test shares one of each.
const QImage& background()
{
    static const QImage picture = paintWindowBackground();
    return picture;
}

const QImage& icon()
{
    static const QImage picture = paintWindowIcon();
    return picture;
}

bool sameColours(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

std::uint32_t littleEndian(const QByteArray& bytes, int offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

struct MeanColour {
    double red = 0, green = 0, blue = 0;
};

MeanColour meanColour(const QImage& image, const QRect& area)
{
    MeanColour mean;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            mean.red += colour.red();
            mean.green += colour.green();
            mean.blue += colour.blue();
        }
    }
    const double count = static_cast<double>(area.width()) * area.height();
    return {mean.red / count, mean.green / count, mean.blue / count};
}

TEST(WindowBackground, Is1040By780In24BitColour)
{
    EXPECT_EQ(background().size(), QSize(1040, 780));
    EXPECT_EQ(background().depth(), 24);
    EXPECT_FALSE(background().hasAlphaChannel());
}

// The controls, light green on dark green, lie over rows 464 to 578 of the
// window's 930 columns: vegetation there, dark and green; grey-brown rock
// above the panes' bottom edge.
TEST(WindowBackground, ShowsDarkGreenBehindTheControlsAndRockAbove)
{
    const MeanColour strip = meanColour(background(), QRect(0, 464, 930, 114));
    EXPECT_GT(strip.green, strip.red + 10);
    EXPECT_GT(strip.green, strip.blue + 10);
    EXPECT_LT(strip.green, 110);

    const MeanColour rock = meanColour(background(), QRect(0, 0, 1040, 250));
    EXPECT_NEAR(rock.green, rock.red, 15);
    EXPECT_GT(rock.red, rock.blue);
}

TEST(WindowBackground, PaintsTheSamePixelsEveryTime)
{
    EXPECT_TRUE(sameColours(paintWindowBackground(), background()));
}

TEST(WindowIcon, IsAYellowGreenXOnBlack)
{
    const QImage& picture = icon();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.depth(), 24);
    EXPECT_FALSE(picture.hasAlphaChannel());

    const auto isBlack = [&](int x, int y) { return picture.pixel(x, y) == qRgb(0, 0, 0); };
    const auto isYellowGreen = [&](int x, int y) {
        const QColor colour = picture.pixelColor(x, y);
        return colour.green() >= 180 && colour.red() >= 120 && colour.red() <= colour.green() - 30 &&
               colour.blue() <= 80;
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_TRUE(isBlack(x, y) || isYellowGreen(x, y)) << x << "," << y;

    // Both diagonals drawn from near one corner to near the other.
    for (int i = 5; i <= 26; ++i) {
        EXPECT_TRUE(isYellowGreen(i, i)) << i;
        EXPECT_TRUE(isYellowGreen(i, 31 - i)) << i;
    }
    // Corners and the middles of the edges stay black.
    for (const QPoint point : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31), QPoint(15, 0), QPoint(16, 0),
                               QPoint(15, 31), QPoint(16, 31), QPoint(0, 15), QPoint(0, 16), QPoint(31, 15), QPoint(31, 16)})
        EXPECT_TRUE(isBlack(point.x(), point.y())) << point.x() << "," << point.y();
}

TEST(WindowIcon, PaintsTheSamePixelsEveryTime)
{
    EXPECT_TRUE(sameColours(paintWindowIcon(), icon()));
    EXPECT_EQ(iconFile(paintWindowIcon()), iconFile(icon()));
}

// How much of an icon the X covers: the same design covers about the same
// share at every size.
double strokeShare(const QImage& picture)
{
    double green = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) green += picture.pixelColor(x, y).greenF();
    return green / (picture.width() * picture.height()) / (205.0 / 255.0);
}

TEST(ThemeIcon, IsTheWindowIconsDesignAtEverySize)
{
    const double windowIconShare = strokeShare(icon());
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        const QImage picture = paintThemeIcon(side);
        ASSERT_EQ(picture.size(), QSize(side, side));
        EXPECT_FALSE(picture.hasAlphaChannel());
        const int last = side - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last),
                                    QPoint(side / 2, 0), QPoint(0, side / 2), QPoint(last, side / 2)})
            EXPECT_EQ(picture.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
        // Along both diagonals, between the strokes' ends, the yellow-green itself.
        for (int i = side * 6 / 32; i < side * 26 / 32; ++i) {
            EXPECT_EQ(picture.pixel(i, i), qRgb(154, 205, 50)) << i;
            EXPECT_EQ(picture.pixel(i, last - i), qRgb(154, 205, 50)) << i;
        }
        EXPECT_NEAR(strokeShare(picture), windowIconShare, 0.15 * windowIconShare);
    }
    EXPECT_TRUE(sameColours(paintThemeIcon(32), icon()));
}

TEST(ThemeIcon, TheScalablePictureDrawsWhatThePaintedOnesShow)
{
    QSvgRenderer svg(themeIconSvg());
    ASSERT_TRUE(svg.isValid());
    constexpr int side = 128;
    QImage drawn(side, side, QImage::Format_RGB32);
    drawn.fill(Qt::white);  // where the picture left anything out, it shows
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    const QImage painted = paintThemeIcon(side);
    int differing = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (qAbs(qGreen(drawn.pixel(x, y)) - qGreen(painted.pixel(x, y))) > 32) ++differing;
    // Only smoothed edge pixels may differ between two renderers.
    EXPECT_LT(differing, side * side / 50) << differing << " pixels differ";
}

TEST(IconFile, HoldsOne24BitImageWithAnAllZeroMask)
{
    const QByteArray bytes = iconFile(icon());
    constexpr int colourBytes = 32 * 32 * 3;  // rows of 96 bytes need no padding
    constexpr int maskBytes = 32 * 4;         // 32 bits a row, already 4 bytes
    ASSERT_EQ(bytes.size(), 6 + 16 + 40 + colourBytes + maskBytes);

    EXPECT_EQ(littleEndian(bytes, 0, 2), 0u);   // reserved
    EXPECT_EQ(littleEndian(bytes, 2, 2), 1u);   // an icon
    EXPECT_EQ(littleEndian(bytes, 4, 2), 1u);   // one image
    EXPECT_EQ(littleEndian(bytes, 6, 1), 32u);  // width
    EXPECT_EQ(littleEndian(bytes, 7, 1), 32u);  // height
    EXPECT_EQ(littleEndian(bytes, 12, 2), 24u);
    EXPECT_EQ(littleEndian(bytes, 14, 4), static_cast<std::uint32_t>(40 + colourBytes + maskBytes));
    EXPECT_EQ(littleEndian(bytes, 18, 4), 22u);

    EXPECT_EQ(littleEndian(bytes, 22, 4), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(littleEndian(bytes, 26, 4), 32u);
    EXPECT_EQ(littleEndian(bytes, 30, 4), 64u);  // colour rows and mask rows
    EXPECT_EQ(littleEndian(bytes, 36, 2), 24u);
    EXPECT_EQ(littleEndian(bytes, 38, 4), 0u);  // BI_RGB

    // The bottom row comes first, blue before green before red: the bottom-left
    // corner is black, and the falling stroke's lowest pixel, (28, 28), is the
    // fourth row stored.
    const int pixels = 62;
    EXPECT_EQ(bytes.mid(pixels, 3), QByteArray(3, '\0'));
    const QColor stroke = icon().pixelColor(28, 28);
    const int strokeAt = pixels + 3 * 96 + 28 * 3;
    EXPECT_EQ(static_cast<unsigned char>(bytes[strokeAt]), stroke.blue());
    EXPECT_EQ(static_cast<unsigned char>(bytes[strokeAt + 1]), stroke.green());
    EXPECT_EQ(static_cast<unsigned char>(bytes[strokeAt + 2]), stroke.red());

    EXPECT_EQ(bytes.right(maskBytes), QByteArray(maskBytes, '\0'));
}

TEST(IconFile, ReadsBackInQtAsTheSameOpaquePixels)
{
    const QImage read = QImage::fromData(iconFile(icon()), "ICO");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(32, 32));
    // Qt reads every icon with an alpha channel; every pixel must be opaque.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_EQ(qAlpha(read.pixel(x, y)), 255) << x << "," << y;
    EXPECT_TRUE(sameColours(read.convertToFormat(QImage::Format_RGB888), icon()));
}

}  // namespace
}  // namespace quillow::photos
