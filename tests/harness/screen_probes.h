// SPDX-License-Identifier: MIT
#pragma once

// What a screenshot tells of the game's window.

#include <QImage>
#include <QPoint>

namespace quillow::harness {

// Whether the pane whose drawing area starts at `pane` shows the picture,
// judged inside the frame the pane paints over it.
bool shows(const QImage& screenshot, QPoint pane, const QImage& picture);

// Whether the Next button's caption is drawn as enabled.
bool nextEnabled(const QImage& screenshot);

}  // namespace quillow::harness
