// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace quillow {

// The pictures that travel with the window design, decoded from the
// program's own resources. Decoding them needs no window, so the program
// can do it on a worker thread while the sound system starts.
struct DesignPictures {
    QImage icon;
    QImage firstLeft;
    QImage firstRight;
    QSize backgroundSize;
    // The background as far as a window of the size given to Decode shows it.
    QImage background;

    static DesignPictures Decode(QSize window);
    // The part of the background within `shown`; the rest is never decoded.
    static QImage DecodeBackground(const QRect& shown);
};

}  // namespace quillow
