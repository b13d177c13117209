// SPDX-License-Identifier: MIT
#pragma once

// Measures a candidate change the way a player meets it: painted, rated for
// difficulty, and held to the rules that keep a hard level fair.

#include "difficulty.h"
#include "jpeg_file.h"
#include "painted_scene.h"

#include <QRect>

#include <string_view>

namespace quillow::photos::plants {

struct JudgeRules {
    // The change lies this far inside the visible square's edge.
    int edgeClearance = 3;
    // Small enough to be one thing a player points at; how large and how
    // different it must be to be found at all is the score's to say.
    int longestSide = 50;
    // Players in a trial found changes scoring up to the low fifties after a
    // search and none above: above this, hard has become invisible.
    double hardestScore = 55;
    difficulty::ScoreSettings score;
    // How the level's pictures are stored: the judge rates them as stored,
    // as the checker will.
    ColourDetail colourDetail = ColourDetail::Halved;
};

struct Verdict {
    Rendered rendered;
    difficulty::Rating rating;
    // Empty when the change keeps every rule; else the rule it breaks.
    std::string_view fault;
    bool fair() const { return fault.empty(); }
};

class Judge {
public:
    Judge(const PaintedScene& base, const QRect& square, const JudgeRules& rules = {});

    Verdict judge(const Candidate& candidate) const;
    const JudgeRules& rules() const { return rules_; }

private:
    // The picture with the part round the square as a JPEG file gives it back.
    QImage stored(const QImage& picture) const;

    const PaintedScene& base_;
    QRect square_;
    JudgeRules rules_;
    QRect storedPart_;
    difficulty::DifferenceRater rater_;
};

}  // namespace quillow::photos::plants
