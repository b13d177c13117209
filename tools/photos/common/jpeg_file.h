// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

namespace quillow::photos {

// How much of a picture's colour a JPEG file keeps. Halved is what Qt's
// writer does: one colour sample for every 2 x 2 pixels, so a strong colour
// edge smears a pixel or two across. Full keeps colour at every pixel, for
// pictures whose colour must stop at an exact column.
enum class ColourDetail { Halved, Full };

// The picture as the bytes of a JPEG file. The same picture gives the same
// bytes on every run.
QByteArray jpegFile(const QImage& picture, ColourDetail detail = ColourDetail::Halved);

}  // namespace quillow::photos
