// SPDX-License-Identifier: MIT
// The JPEG writer's own failure: libjpeg would end the whole generator.

#include "jpeg_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quillow::photos {
namespace {

TEST(JpegFile, PictureLibjpegCannotWriteIsAnErrorNotTheEndOfTheProgram)
{
    EXPECT_THROW(jpegFile(QImage(), ColourDetail::Full), std::runtime_error);
}

TEST(JpegFile, FullColourKeepsARedGreenEdgeAtAnOddColumn)
{
    // Halved colour shares one colour sample between columns 8 and 9.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(90, 110, 40));
    for (int y = 0; y < 16; ++y) {
        for (int x = 9; x < 16; ++x) picture.setPixelColor(x, y, QColor(220, 0, 0));
    }
    const QImage stored = QImage::fromData(jpegFile(picture, ColourDetail::Full), "JPG");
    ASSERT_EQ(stored.size(), picture.size());
    const QColor lastGreen = stored.pixelColor(8, 8);
    EXPECT_LT(lastGreen.red(), 110) << lastGreen.red() << "," << lastGreen.green() << "," << lastGreen.blue();
    EXPECT_GT(lastGreen.green(), 90);
}

}  // namespace
}  // namespace quillow::photos
