// SPDX-License-Identifier: MIT
// The window icon, the .ico file that carries it, and the same design at
// other sizes and as SVG for the desktop's icon theme. The background lives in
// window_background.cpp.

#include "design_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace quillow::photos {

namespace {

constexpr int IconSide = 32;
const QColor IconGreen(154, 205, 50);  // yellow-green
// Pixels a diagonal's band reaches on either side of it along a row: seven
// pixels a row, about 5.7 pixels across the stroke.
constexpr int IconStrokeReach = 3;
// The strokes stop short of the corners, cut square to their own direction.
constexpr int IconEndInset = 3;

// Little-endian fields, as every .ico and BMP structure stores them.
void putU8(QByteArray& bytes, int value) { bytes.append(static_cast<char>(value & 0xFF)); }
void putU16(QByteArray& bytes, int value)
{
    putU8(bytes, value);
    putU8(bytes, value >> 8);
}
void putU32(QByteArray& bytes, std::uint32_t value)
{
    putU16(bytes, static_cast<int>(value & 0xFFFF));
    putU16(bytes, static_cast<int>(value >> 16));
}

}  // namespace

// Pixel-exact strokes on the two 45-degree diagonals: at 32 x 32 a stair of
// whole pixels is crisper than any antialiased edge.
QImage paintWindowIcon()
{
    QImage icon(IconSide, IconSide, QImage::Format_RGB888);
    icon.fill(Qt::black);
    constexpr int lastPixel = IconSide - 1;
    for (int y = 0; y < IconSide; ++y) {
        for (int x = 0; x < IconSide; ++x) {
            const bool onFalling = std::abs(x - y) <= IconStrokeReach && x + y >= 2 * IconEndInset &&
                                   x + y <= 2 * (lastPixel - IconEndInset);
            const bool onRising = std::abs(x + y - lastPixel) <= IconStrokeReach &&
                                  x - y >= -(lastPixel - 2 * IconEndInset) && x - y <= lastPixel - 2 * IconEndInset;
            if (onFalling || onRising) icon.setPixelColor(x, y, IconGreen);
        }
    }
    return icon;
}

namespace {

// The pixel strokes above as geometry, in units of the 32-px icon: each
// stroke runs between the corners' insets with square ends, as wide across
// as a row's band of pixels is along the row, seen at 45 degrees.
void paintIconDesign(QPainter& painter, qreal side)
{
    const qreal unit = side / IconSide;
    const qreal inset = IconEndInset * unit;
    painter.fillRect(QRectF(0, 0, side, side), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(IconGreen, (2 * IconStrokeReach + 1) * unit / std::sqrt(2.0), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(inset, inset), QPointF(side - inset, side - inset));
    painter.drawLine(QPointF(side - inset, inset), QPointF(inset, side - inset));
}

}  // namespace

QImage paintThemeIcon(int side)
{
    if (side == IconSide) return paintWindowIcon();
    QImage icon(side, side, QImage::Format_RGB32);
    QPainter painter(&icon);
    paintIconDesign(painter, side);
    return icon;
}

QByteArray themeIconSvg()
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    constexpr int side = 256;
    generator.setSize(QSize(side, side));
    generator.setViewBox(QRect(0, 0, side, side));
    generator.setTitle(QStringLiteral("Quillow"));
    generator.setDescription(QStringLiteral("A yellow-green X on black"));
    QPainter painter(&generator);
    paintIconDesign(painter, side);
    painter.end();
    return svg;
}

namespace {

constexpr int IconDirSize = 6;
constexpr int EntrySize = 16;
constexpr int InfoHeaderSize = 40;

// ICONDIR and its one ICONDIRENTRY, which says where the image lies.
void putIconDirectory(QByteArray& bytes, int width, int height, int resourceSize)
{
    putU16(bytes, 0);  // reserved
    putU16(bytes, 1);  // type: icon
    putU16(bytes, 1);  // image count

    putU8(bytes, width == 256 ? 0 : width);
    putU8(bytes, height == 256 ? 0 : height);
    putU8(bytes, 0);    // palette colours: none
    putU8(bytes, 0);    // reserved
    putU16(bytes, 1);   // colour planes
    putU16(bytes, 24);  // bits per pixel
    putU32(bytes, static_cast<std::uint32_t>(resourceSize));
    putU32(bytes, IconDirSize + EntrySize);  // where the image starts
}

void putBitmapInfoHeader(QByteArray& bytes, int width, int height, int imageDataSize)
{
    putU32(bytes, InfoHeaderSize);
    putU32(bytes, static_cast<std::uint32_t>(width));
    putU32(bytes, static_cast<std::uint32_t>(2 * height));  // colour rows + mask rows
    putU16(bytes, 1);   // planes
    putU16(bytes, 24);  // bits per pixel
    putU32(bytes, 0);   // BI_RGB
    putU32(bytes, static_cast<std::uint32_t>(imageDataSize));
    putU32(bytes, 0);  // horizontal resolution
    putU32(bytes, 0);  // vertical resolution
    putU32(bytes, 0);  // colours used
    putU32(bytes, 0);  // important colours
}

// Bottom row first, each pixel blue, green, red.
void putColourRows(QByteArray& bytes, const QImage& pixels, int colourRowSize)
{
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const uchar* row = pixels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            putU8(bytes, row[3 * x + 2]);
            putU8(bytes, row[3 * x + 1]);
            putU8(bytes, row[3 * x]);
        }
        for (int pad = pixels.width() * 3; pad < colourRowSize; ++pad) putU8(bytes, 0);
    }
}

}  // namespace

// One image, stored the classic way: ICONDIR, one ICONDIRENTRY, then a
// BITMAPINFOHEADER whose height counts the colour rows and the AND-mask rows
// together, the colour rows bottom-up as BGR triples, and a 1-bit AND mask
// that is all zero (every pixel opaque). Rows of both are padded to 4 bytes.
QByteArray iconFile(const QImage& icon)
{
    const int width = icon.width();
    const int height = icon.height();
    if (width < 1 || width > 256 || height < 1 || height > 256) {
        throw std::invalid_argument("an .ico image is 1 to 256 pixels a side");
    }
    const QImage pixels = icon.convertToFormat(QImage::Format_RGB888);

    const int colourRowSize = (width * 3 + 3) / 4 * 4;
    const int maskRowSize = (width + 31) / 32 * 4;
    const int imageDataSize = (colourRowSize + maskRowSize) * height;
    const int resourceSize = InfoHeaderSize + imageDataSize;

    QByteArray bytes;
    bytes.reserve(IconDirSize + EntrySize + resourceSize);
    putIconDirectory(bytes, width, height, resourceSize);
    putBitmapInfoHeader(bytes, width, height, imageDataSize);
    putColourRows(bytes, pixels, colourRowSize);
    bytes.append(QByteArray(maskRowSize * height, '\0'));
    return bytes;
}

}  // namespace quillow::photos
