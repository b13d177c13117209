// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

namespace quillow::photos::check {

// What a file is by its first bytes, whatever its name says: "JPEG",
// "PNG", "WAV", "MP3", ...; empty when the bytes match no format known here.
std::string sniffFormat(const QByteArray& bytes);

// How far the marker segments of a JPEG file reach. A file cut short still
// decodes in Qt, its missing rows grey, so only walking the segments up to
// the end-of-image marker (FF D9) shows that it is whole.
struct JpegStructure {
    bool complete = false;  // the walk reached the end-of-image marker
    qsizetype end = 0;      // the byte after that marker, or where the walk stopped
    std::string fault;      // why the walk stopped short; empty when complete
};
JpegStructure walkJpeg(const QByteArray& bytes);

// A picture file read as the game reads it. `image` is null, and `fault`
// says why, unless the bytes are one whole JPEG picture that Qt decodes
// without a warning from libjpeg.
struct DecodedPicture {
    QImage image;  // Format_RGB32
    std::string fault;
};
DecodedPicture decodeJpeg(const QByteArray& bytes);

}  // namespace quillow::photos::check
