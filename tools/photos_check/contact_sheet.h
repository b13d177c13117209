// SPDX-License-Identifier: MIT
#pragma once

#include "folder_check.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace quillow::photos::check {

// Every level's pair side by side, scaled down, each labelled with its
// number, name, difficulty score and band, and with the target square drawn
// on both pictures, for a person to look over. `pairs` holds one entry per
// level in play order.
QImage paintContactSheet(const std::vector<PairThumbnails>& pairs, int thumbnailSize, const QString& title,
                         const difficulty::ScoreSettings& settings = {});

// The colour of a level's score and band in its label.
QColor bandInk(difficulty::Band band);

}  // namespace quillow::photos::check
