// SPDX-License-Identifier: MIT
#pragma once

#include "level_table.h"

#include <QRect>

namespace quillow::photos {

inline constexpr int PictureSize = 460;
inline constexpr int TwipsPerPixel = 15;
// The pane frame covers the outer 16 pixels of a picture on every side.
inline constexpr int FrameWidth = 16;
// The frame is a 16-pixel line centred on a 445-pixel square, so at the
// right and bottom it covers only 15 pixels: the scene shows from column and
// row FrameWidth to this one.
inline constexpr int LastShownPixel = PictureSize - FrameWidth;

// The pixels a player can see and click inside a target square: those lying
// wholly inside the open square, inside the picture and clear of the frame.
// Empty when nothing of the square shows.
inline QRect visibleSquare(const TargetSquare& square)
{
    const auto floorDiv = [](int dividend, int divisor) {
        return dividend / divisor - ((dividend % divisor != 0) && ((dividend < 0) != (divisor < 0)));
    };
    const int firstColumn = -floorDiv(-square.Left, TwipsPerPixel);
    const int lastColumn = floorDiv(square.Left + TargetSquare::Side, TwipsPerPixel) - 1;
    const int firstRow = -floorDiv(-square.Top, TwipsPerPixel);
    const int lastRow = floorDiv(square.Top + TargetSquare::Side, TwipsPerPixel) - 1;
    const QRect inside(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
    const QRect visible(FrameWidth, FrameWidth, PictureSize - 2 * FrameWidth, PictureSize - 2 * FrameWidth);
    return inside.intersected(visible);
}

}  // namespace quillow::photos
