// SPDX-License-Identifier: MIT
#include "frame_edge_check.h"

#include "picture_geometry.h"

#include <QPoint>

#include <algorithm>
#include <array>

namespace quillow::photos::check {

namespace {

// Lines run parallel to the side; shown and inside are the two lines whose redness bleeds
// compares, the band is the lines the frame hides.
struct Edge {
    const char* name;
    bool column;     // a left or right edge: its lines are columns
    int bandFirst;   // the lines the frame covers
    int bandLast;
    int shown;       // the scene's outermost shown line
    int inside;      // the line next to it, further in
};

constexpr std::array<Edge, 4> Edges = {{
    {"left", true, 0, FrameWidth - 1, FrameWidth, FrameWidth + 1},
    {"right", true, LastShownPixel + 1, PictureSize - 1, LastShownPixel, LastShownPixel - 1},
    {"top", false, 0, FrameWidth - 1, FrameWidth, FrameWidth + 1},
    {"bottom", false, LastShownPixel + 1, PictureSize - 1, LastShownPixel, LastShownPixel - 1},
}};

QRgb at(const QImage& picture, const Edge& edge, int line, int along)
{
    // pixel takes x then y, so a column edge's line is x and the position along it is y.
    return edge.column ? picture.pixel(line, along) : picture.pixel(along, line);
}

bool isRed(QRgb pixel)
{
    // Strongly red only: (200, 80, 60) passes, as 200 ≥ 150 and 200 − 80 = 120 ≥ 100; (200, 150,
    // 60) fails, as 200 − 150 = 50.
    return qRed(pixel) >= 150 && qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) >= 100;
}

int redness(QRgb pixel)
{
    // Example: (200, 80, 60) gives 200 − (80 + 60) / 2 = 130.
    return qRed(pixel) - (qGreen(pixel) + qBlue(pixel)) / 2;
}

bool bleeds(const QImage& picture, const Edge& edge, const FrameEdgeSettings& settings)
{
    int red = 0;
    int band = 0;
    long long reddening = 0;
    // Only the span between the frame's corners is walked, both for the band and for the two scene
    // lines.
    for (int along = FrameWidth; along <= LastShownPixel; ++along) {
        for (int line = edge.bandFirst; line <= edge.bandLast; ++line, ++band) red += isRed(at(picture, edge, line, along));
        reddening += redness(at(picture, edge, edge.shown, along)) - redness(at(picture, edge, edge.inside, along));
    }
    const int lines = LastShownPixel - FrameWidth + 1;
    // Both must hold: the band must be red, and the shown line must on average be redder than the
    // inside line by more than settings.bleed; a red band with a clean edge passes.
    return red >= settings.redShare * band && static_cast<double>(reddening) / lines > settings.bleed;
}

std::string lineName(const Edge& edge)
{
    return std::string(edge.column ? "column " : "row ") + std::to_string(edge.shown);
}

}  // namespace

std::vector<Problem> checkFrameEdges(const std::string& file, const QImage& picture, const FrameEdgeSettings& settings)
{
    // Also keeps pixel() within the picture, since the Edges table assumes the full size.
    if (picture.width() != PictureSize || picture.height() != PictureSize) return {};
    std::vector<const Edge*> bleeding;
    for (const Edge& edge : Edges) {
        if (bleeds(picture, edge, settings)) bleeding.push_back(&edge);
    }
    if (bleeding.empty()) return {};
    std::string edges;
    for (std::size_t i = 0; i < bleeding.size(); ++i) {
        // Joined as "left (column …), top (row …) and bottom (row …)"; all bleeding edges go into
        // one problem.
        if (i > 0) edges += i + 1 == bleeding.size() ? " and " : ", ";
        edges += std::string(bleeding[i]->name) + " (" + lineName(*bleeding[i]) + ")";
    }
    return {{file, "the red border under the frame bleeds into the picture along its " + edges + " edge"
                       + (bleeding.size() > 1 ? "s" : "")
                       + ", so a thin red line shows inside the frame; save the picture with full colour detail "
                         "(JPEG chroma subsampling 4:4:4)"}};
}

}  // namespace quillow::photos::check
