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
// A button's caption when it is off: dark enough to read on every face the
// window uses, light enough to tell from an enabled caption.
inline const QColor GreyedCaption(80, 80, 80);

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

// The window's title, which the desktop and the tests find it by.
inline const QString Title = QStringLiteral("Quillow 2.1");

// Where each control sits in the client area, in the design's twips. Tests
// and benchmarks that click the real window aim from these too.
namespace place {
inline constexpr QRect LeftPane = fromTwips(0, 0, 6960, 6960);
inline constexpr QRect RightPane = fromTwips(6960, 0, 6960, 6960);
inline constexpr QRect PointerX = fromTwips(5160, 8160, 1455, 495);
inline constexpr QRect PointerY = fromTwips(6600, 8160, 1455, 495);
inline constexpr QRect NameBox = fromTwips(5160, 6960, 2895, 495);
inline constexpr QRect NextButton = fromTwips(8400, 6960, 2055, 495);
inline constexpr QRect HintButton = fromTwips(8400, 7560, 2055, 495);
inline constexpr QRect Instructions = fromTwips(240, 7080, 4575, 975);
inline constexpr QRect ClockStrip = fromTwips(240, 8160, 4575, 495);
inline constexpr QRect LevelBox = fromTwips(6600, 7560, 1455, 495);
inline constexpr QRect LevelCaption = fromTwips(5160, 7560, 1455, 495);
inline constexpr QRect MakersPageButton = fromTwips(10680, 6960, 3255, 975);
inline constexpr QRect RestartButton = fromTwips(8400, 8160, 2055, 495);
inline constexpr QRect MusicStrip = fromTwips(10680, 7920, 3255, 735);
}  // namespace place

}  // namespace quillow::design
