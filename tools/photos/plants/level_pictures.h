// SPDX-License-Identifier: MIT
#pragma once

#include "jpeg_file.h"
#include "level_table.h"

#include <QImage>
#include <QRect>

#include <string_view>

namespace quillow::photos {

struct LevelPictures {
    QImage left;   // the plant scene, 460 x 460, RGB32
    QImage right;  // the scene with exactly one change inside the visible target square
    QImage hint;   // the right picture with the change ringed in red
    QRect change;  // where the change lies in the right picture, in pixels
    std::string_view kind;  // the name of its kind of change
    double score = 0;       // how hard it is to find, as the checker rates it before JPEG
    // What the JPEG files must keep. Level 1's red border lies under the
    // pane's frame and must not smear into the scene the frame leaves open.
    ColourDetail colourDetail = ColourDetail::Halved;
};

// Everything comes from the level's name and number: the same level paints
// the same pixels on every run.
LevelPictures paintLevel(const Level& level);

struct EndPictures {
    QImage left;
    QImage right;
};

EndPictures paintEnd();

}  // namespace quillow::photos
