// SPDX-License-Identifier: MIT
#include "picture_compare.h"

#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quillow::photos::check {

namespace {

// Sums of each value's neighbours within `radius` along a row, the window
// cut off at the ends.
void boxSums(const int* in, int* out, int length, int radius)
{
    int sum = 0;
    // The window starts with indices 0 to radius - 1, so adding in[radius] at the first step
    // completes it; from then on one value enters on the right and one leaves on the left. With
    // length 5, radius 2 and every input 1, the outputs come out 3, 4, 5, 4, 3.
    for (int i = 0; i < std::min(radius, length); ++i) sum += in[i];
    for (int i = 0; i < length; ++i) {
        if (i + radius < length) sum += in[i + radius];
        if (i - radius - 1 >= 0) sum -= in[i - radius - 1];
        out[i] = sum;
    }
}

// How many values the cut-off window around i holds, the count each of boxSums' sums covers. With
// length 5 and radius 2, i = 0 gives min(2, 4) - max(-2, 0) + 1 = 3, matching boxSums' first
// output.
int windowLength(int i, int length, int radius)
{
    return std::min(i + radius, length - 1) - std::max(i - radius, 0) + 1;
}

// The picture comes back as it is when already RGB32, so that scan lines can be read as QRgb
// arrays either way.
QImage asRgb32(const QImage& picture)
{
    return picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

// Where two pictures differ at all, as a rectangle within `area`.
QRect exactDifference(const QImage& a, const QImage& b, const QRect& area)
{
    QRect bounds;
    // Whole rows are compared at once; only a row that differs is searched for its first and last
    // differing pixel.
    const auto bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y)) + area.left();
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y)) + area.left();
        if (std::memcmp(rowA, rowB, bytes) == 0) continue;
        // Both searches stop inside the row because memcmp has just found a difference in it. The
        // union of the row spans stays empty when no row differs.
        int first = 0;
        while (rowA[first] == rowB[first]) ++first;
        int last = area.width() - 1;
        while (rowA[last] == rowB[last]) --last;
        bounds |= QRect(area.left() + first, y, last - first + 1, 1);
    }
    return bounds;
}

}  // namespace

DifferenceMask::DifferenceMask(const QImage& first, const QImage& second, const QRect& area,
                               const CompareSettings& settings)
    : width_(first.width()), changed_(static_cast<std::size_t>(first.width()) * static_cast<std::size_t>(std::max(first.height(), 0)))
{
    // The mask is indexed by picture coordinates, so changed_ spans the whole first picture; with
    // no overlap of area and both pictures, nothing is compared, identical_ stays true and total_
    // stays 0.
    const QRect compared = area & first.rect() & second.rect();
    if (compared.isEmpty()) return;
    const QImage a = asRgb32(first);
    const QImage b = asRgb32(second);
    const int radius = std::max(settings.blurRadius, 0);

    // Pixels farther than the smoothing radius from any differing pixel
    // stay unchanged; most pairs differ in one small spot, so only that
    // spot is smoothed. The windows are still cut off at the edges of the
    // compared area alone.
    const QRect differing = exactDifference(a, b, compared);
    if (differing.isEmpty()) return;
    identical_ = false;
    // Smoothing carries a difference up to radius pixels further, so the region grows by radius on
    // each side, clipped to the compared area. A lone differing pixel at (50, 50) with radius 2
    // gives the 5 x 5 region from (48, 48).
    const QRect region = differing.adjusted(-radius, -radius, radius, radius) & compared;
    const int w = region.width();
    const int h = region.height();
    const auto row = static_cast<std::size_t>(w);

    // The signed difference of each channel, smoothed: the same as smoothing
    // both pictures and subtracting them. Rows are summed first, then a
    // running sum of rows goes down the picture. The scratch space stays
    // with the thread: fresh pages for every comparison cost more than the
    // comparison itself.
    thread_local std::vector<int> difference;
    thread_local std::vector<int> rowSums;
    thread_local std::vector<int> columnSums;
    difference.resize(3 * row);
    rowSums.resize(3 * row * static_cast<std::size_t>(h));
    // columnSums accumulates, so it is zeroed with assign; difference and rowSums are overwritten
    // before every read and only need their size.
    columnSums.assign(3 * row, 0);
    // Row y of rowSums holds three planes of w values each: red, then green, then blue.
    const auto rowSumsAt = [&](int y) { return rowSums.data() + 3 * row * static_cast<std::size_t>(y); };
    for (int y = 0; y < h; ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(region.top() + y)) + region.left();
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(region.top() + y)) + region.left();
        for (int x = 0; x < w; ++x) {
            // The difference is kept signed so that, by the linearity of a box sum, summing it
            // matches subtracting the two smoothed pictures.
            difference[x] = qRed(rowA[x]) - qRed(rowB[x]);
            difference[row + x] = qGreen(rowA[x]) - qGreen(rowB[x]);
            difference[2 * row + x] = qBlue(rowA[x]) - qBlue(rowB[x]);
        }
        for (int channel = 0; channel < 3; ++channel) {
            boxSums(difference.data() + channel * row, rowSumsAt(y) + channel * row, w, radius);
        }
    }

    std::vector<int> columns(row);
    for (int x = 0; x < w; ++x) {
        // Window widths are measured against the compared area rather than the region: pixels
        // between the two differ by nothing and add nothing to a sum, yet they still count in the
        // average.
        columns[x] = windowLength(region.left() + x - compared.left(), compared.width(), radius);
    }
    // Rows 0 to radius - 1 prime the vertical window, as in boxSums.
    for (int y = 0; y < std::min(radius, h); ++y) {
        for (std::size_t i = 0; i < 3 * row; ++i) columnSums[i] += rowSumsAt(y)[i];
    }
    std::vector<int> strength(row);
    for (int y = 0; y < h; ++y) {
        if (y + radius < h) {
            const int* entering = rowSumsAt(y + radius);
            for (std::size_t i = 0; i < 3 * row; ++i) columnSums[i] += entering[i];
        }
        if (y - radius - 1 >= 0) {
            const int* leaving = rowSumsAt(y - radius - 1);
            for (std::size_t i = 0; i < 3 * row; ++i) columnSums[i] -= leaving[i];
        }
        for (int x = 0; x < w; ++x) {
            // A pixel's strength is its largest absolute channel sum.
            strength[x] = std::max({std::abs(columnSums[x]), std::abs(columnSums[row + x]),
                                    std::abs(columnSums[2 * row + x])});
        }
        const int rows = windowLength(region.top() + y - compared.top(), compared.height(), radius);
        const int pictureRow = region.top() + y;
        std::uint8_t* changed = changed_.data() + static_cast<std::size_t>(pictureRow) * width_ + region.left();
        for (int x = 0; x < w; ++x) {
            // The tests multiply by the window's pixel count instead of dividing the sum, so the
            // average is not rounded before it is compared. Inside the picture, radius 2 gives a
            // count of 25 and threshold 40 needs a sum above 1000: a lone pixel off by 255 in one
            // channel sums to 255, an average of 10, and stays unchanged.
            const int count = rows * columns[x];
            if (strength[x] > largest_ * count) largest_ = strength[x] / count;
            if (strength[x] > settings.threshold * count) {
                changed[x] = 1;
                ++total_;
                changedBounds_ |= QRect(region.left() + x, pictureRow, 1, 1);
            }
        }
    }
}

DifferenceMask::Spread DifferenceMask::within(const QRect& zone) const
{
    Spread spread;
    // No changed pixel lies outside changedBounds_, so the scan covers only its overlap with the
    // zone; an empty overlap scans nothing.
    const QRect region = zone & changedBounds_;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (changed_[static_cast<std::size_t>(y) * width_ + x] == 0) continue;
            ++spread.count;
            spread.bounds |= QRect(x, y, 1, 1);
        }
    }
    return spread;
}

// Every changed pixel of the mask is counted either here or by within() for the same zone, so the
// two counts add up to total().
DifferenceMask::Spread DifferenceMask::beyond(const QRect& zone) const
{
    Spread spread;
    for (int y = changedBounds_.top(); y <= changedBounds_.bottom(); ++y) {
        for (int x = changedBounds_.left(); x <= changedBounds_.right(); ++x) {
            if (changed_[static_cast<std::size_t>(y) * width_ + x] == 0 || zone.contains(x, y)) continue;
            ++spread.count;
            spread.bounds |= QRect(x, y, 1, 1);
        }
    }
    return spread;
}

AlignedLeft alignLeft(const QImage& left, const Level& level)
{
    // Equal squares need no move: the picture comes back as it is, covering all of itself.
    if (level.LeftSquare == level.RightSquare) return {left, left.rect()};

    // Mirroring maps a centre at c twips to width - c; the move then takes
    // it onto the right square's centre.
    const int half = TargetSquare::Side / 2;
    // Squares are given in twips, so the width is taken in twips too. For a picture 12000 twips
    // wide, a left centre at 3000 mirrors to 9000, and a right centre at 9500 then gives a shift
    // of 500 twips.
    const int widthTwips = left.width() * TwipsPerPixel;
    const double shiftX = (level.RightSquare.Left + half) - (widthTwips - (level.LeftSquare.Left + half));
    const double shiftY = (level.RightSquare.Top + half) - (level.LeftSquare.Top + half);
    // The shift is rounded to whole pixels.
    const int dx = static_cast<int>(std::lround(shiftX / TwipsPerPixel));
    const int dy = static_cast<int>(std::lround(shiftY / TwipsPerPixel));

    const QImage source = asRgb32(left);
    QImage moved(left.size(), QImage::Format_RGB32);
    // Pixels the moved picture does not reach stay black.
    moved.fill(Qt::black);
    // Only destination pixels whose source pixel lies inside the picture are filled.
    const QRect covered = left.rect().translated(dx, dy) & left.rect();
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y - dy));
        auto* to = reinterpret_cast<QRgb*>(moved.scanLine(y));
        // Destination x takes source column x - dx, mirrored: with width 100 and dx 5, x = 5 reads
        // column 99.
        for (int x = covered.left(); x <= covered.right(); ++x) to[x] = from[left.width() - 1 - (x - dx)];
    }
    return {moved, covered};
}

}  // namespace quillow::photos::check
