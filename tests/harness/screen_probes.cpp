// SPDX-License-Identifier: MIT
#include "screen_probes.h"

#include "window_geometry.h"

namespace quillow::harness {

bool shows(const QImage& screenshot, QPoint pane, const QImage& picture)
{
    if (picture.isNull() || screenshot.isNull()) return false;
    const QRect inside = onScreen::insideFrame;
    if (!screenshot.rect().contains(inside.translated(pane))) return false;
    // Pixel by pixel: QImage's own equality also compares colour spaces and
    // alpha, and screenshots may come tagged as sRGB.
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    if (!shown.rect().contains(inside)) return false;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if ((screenshot.pixel(pane.x() + x, pane.y() + y) & 0xFFFFFF) != (shown.pixel(x, y) & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

bool nextEnabled(const QImage& screenshot)
{
    // Inside the button's bevel only the caption can be dark. A greyed one,
    // smoothed into the face, is nowhere darker than its grey; an enabled
    // one is black where its strokes are whole, and where a thin face only
    // ever blends it (a Windows font under wine comes to 53) still darker
    // than that grey.
    const QRect caption = onScreen::nextButtonArea.adjusted(4, 4, -4, -4);
    if (!screenshot.rect().contains(caption)) return false;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            if (qGray(screenshot.pixel(x, y)) < qGray(design::GreyedCaption.rgb())) return true;
        }
    }
    return false;
}

}  // namespace quillow::harness
