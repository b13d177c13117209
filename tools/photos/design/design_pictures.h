// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

namespace quillow::photos {

// The window background: 1040 x 780, a rock cliff above green vegetation.
QImage paintWindowBackground();

// The window icon: 32 x 32, a yellow-green X on black, no transparency.
QImage paintWindowIcon();

// The same design at any size, for the desktop's icon theme: the window
// icon itself at 32 px, the strokes drawn smooth at other sizes.
QImage paintThemeIcon(int side);
// The same design as a scalable SVG picture.
QByteArray themeIconSvg();

// An .ico file holding the one 32 x 32 picture as a 24-bit image.
QByteArray iconFile(const QImage& icon);

}  // namespace quillow::photos
