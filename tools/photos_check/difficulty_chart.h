// SPDX-License-Identifier: MIT
#pragma once

#include "difficulty.h"
#include "folder_check.h"

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QString>

#include <filesystem>
#include <string>

namespace quillow::photos::check {

// The difficulty curve as a person takes it in at a glance: every level's
// score against its place in the game, over the three bands, beside the
// curve the levels aim at.
struct DifficultyChart {
    static constexpr int Width = 1200;
    static constexpr int Height = 720;

    static constexpr QRgb EasyBand = qRgb(214, 238, 208);
    static constexpr QRgb MediumBand = qRgb(250, 238, 196);
    static constexpr QRgb HardBand = qRgb(246, 214, 208);
    static constexpr QRgb Score = qRgb(26, 72, 150);
    // An unfair level's dot, ringed as well, so that it stands out in grey too.
    static constexpr QRgb Unfair = qRgb(180, 0, 170);
    static constexpr QRgb Target = qRgb(30, 30, 30);
    static constexpr QRgb Unrated = qRgb(120, 120, 120);

    // Where a level's score lies on the chart: level 1 at the left, score 0
    // at the bottom.
    static QPointF at(int levelNumber, double score);
};

// `report.ratings` holds one entry per level in play order; a level without
// a rating gets a grey cross at the foot of the chart.
QImage paintDifficultyChart(const FolderReport& report, const difficulty::ScoreSettings& settings,
                            const QString& title);

}  // namespace quillow::photos::check
