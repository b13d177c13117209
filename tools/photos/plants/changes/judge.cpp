// SPDX-License-Identifier: MIT
#include "judge.h"

#include <algorithm>
#include <cstring>

namespace quillow::photos::plants {

namespace {

// JPEG codes a picture in blocks of 16 pixels that do not reach into each
// other, but for the colour's smoothing across a block's edge: a part of
// the picture on the block grid, with a block to spare round the square,
// comes back as it would from the whole picture.
constexpr int Block = 16;

QRect blockAligned(const QRect& square, const QRect& picture)
{
    const int left = std::max(0, (square.left() - Block) / Block * Block);
    const int top = std::max(0, (square.top() - Block) / Block * Block);
    const int right = (square.right() + 1 + Block + Block - 1) / Block * Block;
    const int bottom = (square.bottom() + 1 + Block + Block - 1) / Block * Block;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(picture);
}

}  // namespace

Judge::Judge(const PaintedScene& base, const QRect& square, const JudgeRules& rules)
    : base_(base),
      square_(square),
      rules_(rules),
      storedPart_(blockAligned(square, base.full.rect())),
      rater_(stored(base.full), square, rules.score)
{
}

QImage Judge::stored(const QImage& picture) const
{
    const QImage part = picture.copy(storedPart_);
    const QImage back =
        QImage::fromData(jpegFile(part, rules_.colourDetail), "JPG").convertToFormat(QImage::Format_RGB32);
    QImage result = picture.copy();
    for (int y = 0; y < back.height(); ++y) {
        std::memcpy(result.scanLine(storedPart_.top() + y) + storedPart_.left() * 4, back.constScanLine(y),
                    static_cast<std::size_t>(back.width()) * 4);
    }
    return result;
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
    verdict.rating = rater_.rate(stored(verdict.rendered.image));
    if (!verdict.rating.changed()) {
        verdict.fault = "nothing changed";
    } else if (!verdict.rating.findable(rules_.score)) {
        verdict.fault = "too small or too faint to find";
    } else if (verdict.rating.score > rules_.hardestScore) {
        verdict.fault = "too hard to find";
    } else if (!verdict.rating.fair(rules_.score)) {
        verdict.fault = "lost to a colour-vision deficiency";
    }
    return verdict;
}

}  // namespace quillow::photos::plants
