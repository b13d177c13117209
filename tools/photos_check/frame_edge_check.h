// SPDX-License-Identifier: MIT
#pragma once

#include "problem.h"

#include <QImage>

#include <string>
#include <vector>

namespace quillow::photos::check {

struct FrameEdgeSettings {
    // A band under the frame is red when this share of its pixels is; the
    // JPEG's own smearing takes a few from the band's inner line.
    double redShare = 0.75;
    // How much redder on average (red less the mean of green and blue) the
    // scene's outermost shown line may be than the line just inside it.
    // Neighbouring lines of a scene differ by up to about 6; level 1's
    // border stored with halved colour adds 25 at the left and top and 50
    // at the right and bottom.
    double bleed = 12.0;
};

// A red band under the pane's frame, such as level 1's border, whose colour
// the JPEG file smears into the scene that the frame leaves open. A picture
// that is not 460 x 460 skips the check.
std::vector<Problem> checkFrameEdges(const std::string& file, const QImage& picture,
                                     const FrameEdgeSettings& settings = {});

}  // namespace quillow::photos::check
