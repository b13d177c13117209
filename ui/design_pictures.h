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
    // The background as far as a window of the size given to decode() shows it.
    QImage background;

    static DesignPictures decode(QSize window);
    // The part of the background within `shown`; the rest is never decoded.
    static QImage decodeBackground(const QRect& shown);
};

}  // namespace quillow
