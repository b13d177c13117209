// SPDX-License-Identifier: MIT
#include "paint_kit.h"

#include <algorithm>

namespace quillow::photos::plants {

namespace {

// Rounds to the nearest integer and clamps to 0..255, so a blend or scale that overshoots
// saturates instead of wrapping: 300.4 gives 255, -2 gives 0.
int channel(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// One box pass along a line of count pixels, step apart, into a contiguous target.
void boxLine(const std::uint32_t* source, std::uint32_t* target, int count, int step, int radius)
{
    const int window = 2 * radius + 1;
    // Fixed point with 16 fraction bits, so a sum times scale shifted down by 16 is the window's
    // mean; radius 2 gives window 5 and scale 13107, and a sum of 500 becomes (500 * 13107 +
    // 32768) >> 16 = 100.
    const std::uint32_t scale = (1u << 16) / static_cast<std::uint32_t>(window);
    std::uint32_t sums[4] = {0, 0, 0, 0};
    // Indices past either end repeat the edge pixel, so count must be at least 1.
    const auto at = [&](int i) { return source[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * step]; };
    // Primes the window centred on pixel 0, edge repeats included, before the first output.
    for (int i = -radius; i <= radius; ++i) {
        const std::uint32_t pixel = at(i);
        // Each of the four bytes is summed on its own, so alpha is averaged like the colours.
        for (int byte = 0; byte < 4; ++byte) sums[byte] += (pixel >> (8 * byte)) & 0xff;
    }
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int byte = 0; byte < 4; ++byte) {
            out |= std::min<std::uint32_t>(255, (sums[byte] * scale + (1u << 15)) >> 16) << (8 * byte);
        }
        // The target is written densely at i, whatever step the source uses.
        target[i] = out;
        const std::uint32_t leaving = at(i - radius);
        const std::uint32_t entering = at(i + radius + 1);
        for (int byte = 0; byte < 4; ++byte) {
            // Slides the window one pixel; a negative difference wraps in unsigned arithmetic but
            // cancels, because the true sum never falls below zero.
            sums[byte] += ((entering >> (8 * byte)) & 0xff) - ((leaving >> (8 * byte)) & 0xff);
        }
    }
}

}  // namespace

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = clamp01(t);
    // t is clamped first, so every channel, alpha included, stays between a and b; t = 0.25 takes
    // red 100 to 200 as 125.
    return QColor(channel(a.red() + (b.red() - a.red()) * t), channel(a.green() + (b.green() - a.green()) * t),
                  channel(a.blue() + (b.blue() - a.blue()) * t), channel(a.alpha() + (b.alpha() - a.alpha()) * t));
}

QColor scaled(const QColor& c, double factor)
{
    // Alpha is kept; a factor above 1 saturates through channel.
    return QColor(channel(c.red() * factor), channel(c.green() * factor), channel(c.blue() * factor), c.alpha());
}

QColor lighten(const QColor& c, double t)
{
    return mix(c, QColor(255, 255, 255, c.alpha()), t);
}

QColor darken(const QColor& c, double t)
{
    return mix(c, QColor(0, 0, 0, c.alpha()), t);
}

QColor alpha(const QColor& c, int a)
{
    QColor result = c;
    result.setAlpha(std::clamp(a, 0, 255));
    return result;
}

QColor turned(const QColor& c, double degreesTurned)
{
    float h = 0, s = 0, v = 0, a = 0;
    // Qt reports hue -1 for an achromatic colour; it is set to 0 so turning a grey leaves it grey.
    c.getHsvF(&h, &s, &v, &a);
    if (h < 0) h = 0;
    double hue = h + degreesTurned / 360.0;
    // The hue is a fraction of a full turn, wrapped into 0..1: 0.9 turned by 90 degrees gives
    // 1.15, then 0.15.
    hue -= std::floor(hue);
    return QColor::fromHsvF(static_cast<float>(hue), s, v, a).toRgb();
}

QColor vary(const QColor& c, Random& random, double amount)
{
    const double brightness = 1.0 + random.uniform(-amount, amount);
    QColor result = scaled(c, brightness);
    // Both draws happen on every call, so the random sequence advances the same way whether or not
    // the hue turns; the turn is at most amount * 15 degrees.
    const double shift = random.uniform(-amount, amount) * 60.0;
    if (std::abs(shift) > 0.5) result = turned(result, shift * 0.25);
    return result;
}

double luminance(const QColor& c)
{
    // Rec. 601 luma weights, giving 0 for black and 1 for white.
    return (0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue()) / 255.0;
}

std::vector<QPointF> cubic(QPointF a, QPointF b, QPointF c, QPointF d, int segments)
{
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    // Bernstein form of the cubic Bézier, returning segments + 1 points from a to d inclusive.
    for (int i = 0; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double u = 1 - t;
        points.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return points;
}

QPainterPath smoothClosed(const std::vector<QPointF>& points)
{
    QPainterPath path;
    const std::size_t count = points.size();
    // Fewer than three points give an empty path.
    if (count < 3) return path;
    path.moveTo(points[0]);
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF& p0 = points[(i + count - 1) % count];
        const QPointF& p1 = points[i];
        const QPointF& p2 = points[(i + 1) % count];
        const QPointF& p3 = points[(i + 2) % count];
        // Catmull-Rom through each point, with Bézier controls a sixth of the neighbours'
        // difference away; the indices wrap around the ring.
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    path.closeSubpath();
    return path;
}

QPainterPath smoothOpen(const std::vector<QPointF>& points)
{
    QPainterPath path;
    const std::size_t count = points.size();
    if (count < 2) return path;
    path.moveTo(points[0]);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // At the ends the endpoint stands in for its missing neighbour.
        const QPointF& p0 = points[i == 0 ? 0 : i - 1];
        const QPointF& p1 = points[i];
        const QPointF& p2 = points[i + 1];
        const QPointF& p3 = points[std::min(count - 1, i + 2)];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

QPainterPath taperedStroke(const std::vector<QPointF>& points, double startWidth, double endWidth)
{
    QPainterPath path;
    const std::size_t count = points.size();
    if (count < 2) return path;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    left.reserve(count);
    right.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF before = points[i == 0 ? 0 : i - 1];
        const QPointF after = points[std::min(count - 1, i + 1)];
        // The direction comes from both neighbours, so each side offset follows the curve's bend.
        const QPointF direction = unit(after - before);
        const QPointF normal(-direction.y(), direction.x());
        const double along = static_cast<double>(i) / static_cast<double>(count - 1);
        // The width falls linearly by point index from startWidth to endWidth.
        const double half = (startWidth + (endWidth - startWidth) * along) / 2;
        left.push_back(points[i] + normal * half);
        right.push_back(points[i] - normal * half);
    }
    path.moveTo(left[0]);
    for (std::size_t i = 1; i < count; ++i) path.lineTo(left[i]);
    // A rounded tip.
    const QPointF tipDirection = unit(points[count - 1] - points[count - 2]);
    // Bulges 0.6 of the end width past the last point for the tip; the start is closed flat by
    // closeSubpath.
    path.quadTo(points[count - 1] + tipDirection * (endWidth * 0.6), right[count - 1]);
    // Walks back along the right side from count - 2 to 0.
    for (std::size_t i = count - 1; i-- > 0;) path.lineTo(right[i]);
    path.closeSubpath();
    return path;
}

void blur(QImage& image, int radius, int passes)
{
    if (radius <= 0 || image.isNull()) return;
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint32_t> line(static_cast<std::size_t>(std::max(width, height)));
    // Treats each pixel as one 32-bit word, so the image must have 32 bits per pixel.
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
            boxLine(row, line.data(), width, 1, radius);
            std::copy(line.begin(), line.begin() + width, row);
        }
        for (int x = 0; x < width; ++x) {
            // A column is read with the row stride as step; results go through line because the
            // box pass still reads source pixels it has passed.
            boxLine(bits + x, line.data(), height, stride, radius);
            for (int y = 0; y < height; ++y) {
                bits[static_cast<std::ptrdiff_t>(y) * stride + x] = line[static_cast<std::size_t>(y)];
            }
        }
    }
}

QImage softened(const QImage& image, int factor, int radius)
{
    // Blurs at reduced size, so radius covers about radius * factor original pixels; max keeps a
    // small image at least 1 pixel.
    const QSize small(std::max(1, image.width() / factor), std::max(1, image.height() / factor));
    QImage reduced = image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    blur(reduced, radius);
    // Scaling may change the format, so the result is converted back to the input's.
    return reduced.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(image.format());
}

}  // namespace quillow::photos::plants
