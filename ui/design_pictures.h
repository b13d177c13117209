// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace quillow {

// The pictures that travel with the window design, decoded from the
// program's own resources. Decoding them needs no window, so the program
// shares the work between a worker thread and its own while the window's
// fonts load.
struct DesignPictures {
    QImage icon;
    QImage firstLeft;
    QImage firstRight;
    QSize backgroundSize;
    // The background as far as a window of the size given to decode() shows it.
    QImage background;

    static DesignPictures decode(QSize window);
    // The two halves of decode(), for two threads: the window's own
    // pictures (icon and background), and the first level's pair.
    static DesignPictures decodeWindowPictures(QSize window);
    struct Pair {
        QImage left;
        QImage right;
    };
    static Pair decodeFirstPair();
    // The part of the background within `shown`; the rest is never decoded.
    static QImage decodeBackground(const QRect& shown);
};

}  // namespace quillow
