// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace quillow::design {

inline constexpr int TwipsPerPixel = 15;

inline const QColor DarkGreen(0, 64, 0);
inline const QColor LightGreen(128, 255, 128);
inline const QColor LightRed(255, 128, 128);
inline const QColor Grey(128, 128, 128);

inline constexpr QPoint ClientPosition(1065 / TwipsPerPixel, 1455 / TwipsPerPixel);
inline constexpr QSize ClientSize(13950 / TwipsPerPixel, 8670 / TwipsPerPixel);

// Picture boxes: a sunken border of 2 px on every side.
inline constexpr int SunkenBorder = 2;
// The pane frame: a square 8 px in from the drawing area's corner, 445 px a
// side, under a 16-px border centred on its edge.
inline constexpr int FrameInset = 8;
inline constexpr int FrameSide = 445;
inline constexpr int FrameBorder = 16;

inline constexpr QRect fromTwips(int left, int top, int width, int height)
{
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

}  // namespace quillow::design
