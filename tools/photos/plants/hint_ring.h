// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>

namespace quillow::photos {

// Rings the change on the hint picture in red. Away from the frame it is the
// oval every hint has always had. Near the frame the oval is flattened
// against it so that the whole ring shows; where no oval round the change
// can show whole, what shows of the usual one is joined by an arrow that
// points at the change from inside the picture. Nothing is drawn over the
// change itself, nor further from it than the hint's neighbourhood of it.
void ringChange(QImage& hint, const QRect& change);

}  // namespace quillow::photos
