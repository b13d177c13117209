// SPDX-License-Identifier: MIT
#pragma once

// Where the game's window and its controls are on a screen without a window
// manager, from the window's own design: its client area opens at
// design::ClientPosition, and every control sits at its design::place.

#include "level_table.h"
#include "window_design.h"

#include <QPoint>
#include <QRect>

#include <algorithm>

namespace quillow::harness::onScreen {

inline constexpr QPoint client = design::ClientPosition;

inline constexpr QRect area(const QRect& place)
{
    return place.translated(client);
}
inline constexpr QPoint middle(const QRect& place)
{
    return area(place).center();
}

// Where a pane's drawing area starts: inside its sunken border.
inline constexpr QPoint drawingArea(const QRect& pane)
{
    return area(pane).topLeft() + QPoint(design::SunkenBorder, design::SunkenBorder);
}
inline constexpr QPoint leftPane = drawingArea(design::place::LeftPane);
inline constexpr QPoint rightPane = drawingArea(design::place::RightPane);

// The part of a drawing area the pane's frame leaves to the picture, from
// the drawing area's corner: the frame's border is centred on its square.
inline constexpr int FrameNear = design::FrameInset + design::FrameBorder / 2;
inline constexpr int FrameFar = design::FrameInset + design::FrameSide - design::FrameBorder / 2;
inline constexpr QRect insideFrame(QPoint(FrameNear, FrameNear), QPoint(FrameFar - 1, FrameFar - 1));

inline constexpr QPoint nameBox = middle(design::place::NameBox);
inline constexpr QPoint nextButton = middle(design::place::NextButton);
inline constexpr QPoint hintButton = middle(design::place::HintButton);
inline constexpr QPoint restartButton = middle(design::place::RestartButton);
inline constexpr QRect nameBoxArea = area(design::place::NameBox);
inline constexpr QRect nextButtonArea = area(design::place::NextButton);

namespace detail {
// A square's middle in the drawing area, kept 4 px inside the frame: a
// square may stick out of the pane, and the frame covers its edge.
inline constexpr int visibleMiddle(int twips)
{
    constexpr QRect visible = insideFrame.adjusted(4, 4, -4, -4);
    return std::clamp((twips + TargetSquare::Side / 2) / design::TwipsPerPixel, visible.left(), visible.right());
}
}  // namespace detail

// A point in the right pane inside the level's target square.
inline constexpr QPoint hitPoint(const Level& level)
{
    return rightPane + QPoint(detail::visibleMiddle(level.RightSquare.Left), detail::visibleMiddle(level.RightSquare.Top));
}

// A point in the right pane on the far side from the level's square.
inline constexpr QPoint missPoint(const Level& level)
{
    constexpr QRect far = insideFrame.adjusted(24, 24, -24, -24);
    const QPoint square(detail::visibleMiddle(level.RightSquare.Left), detail::visibleMiddle(level.RightSquare.Top));
    const QPoint centre = insideFrame.center();
    return rightPane + QPoint(square.x() < centre.x() ? far.right() : far.left(),
                              square.y() < centre.y() ? far.bottom() : far.top());
}

}  // namespace quillow::harness::onScreen
