// SPDX-License-Identifier: MIT
#include "judge.h"

#include <algorithm>

namespace quillow::photos::plants {

Judge::Judge(const PaintedScene& base, const QRect& square, const JudgeRules& rules)
    : base_(base), square_(square), rules_(rules), rater_(base.full, square, rules.score)
{
}

Verdict Judge::judge(const Candidate& candidate) const
{
    Verdict verdict;
    verdict.rendered = render(base_, candidate, square_, rules_.edgeClearance);
    const QRect& box = verdict.rendered.box;
    // Rating costs more than painting: what fails on its outline alone is not rated.
    if (verdict.rendered.cut) {
        verdict.fault = "cut by the square's edge";
        return verdict;
    }
    if (std::max(box.width(), box.height()) > rules_.longestSide) {
        verdict.fault = "too large";
        return verdict;
    }
    verdict.rating = rater_.rate(verdict.rendered.image);
    if (!verdict.rating.changed()) {
        verdict.fault = "nothing changed";
    } else if (!verdict.rating.findable(rules_.score)) {
        verdict.fault = "too small or too faint to find";
    } else if (!verdict.rating.fair(rules_.score)) {
        verdict.fault = "lost to a colour-vision deficiency";
    }
    return verdict;
}

}  // namespace quillow::photos::plants
