// SPDX-License-Identifier: MIT
// A red border under the pane's frame, as level 1 has, stored so that its
// colour smears into the scene beside the frame.

#include "fixture_folder.h"
#include "frame_edge_check.h"
#include "jpeg_file.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillow::photos::check {
namespace {

enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8, AllSides = 15 };

// Level 1's border: 15 pixels wide, all under the frame.
QImage withRedBorder(const QImage& picture, int sides)
{
    QImage bordered = picture;
    QPainter painter(&bordered);
    const QColor red(220, 0, 0);
    if (sides & Left) painter.fillRect(0, 0, 15, 460, red);
    if (sides & Right) painter.fillRect(445, 0, 15, 460, red);
    if (sides & Top) painter.fillRect(0, 0, 460, 15, red);
    if (sides & Bottom) painter.fillRect(0, 445, 460, 15, red);
    return bordered;
}

// Red in the scene itself, right beside the frame: a red stem that runs
// along the last shown column, with nothing red under the frame.
QImage withRedStemAlongTheRightEdge(const QImage& picture)
{
    QImage stemmed = picture;
    QPainter(&stemmed).fillRect(444, 60, 1, 340, QColor(220, 0, 0));
    return stemmed;
}

QImage stored(const QImage& picture, ColourDetail detail)
{
    return QImage::fromData(jpegFile(picture, detail), "JPG").convertToFormat(QImage::Format_RGB32);
}

struct EdgeCase {
    const char* title;
    QImage picture;
    ColourDetail detail;
    std::string edges;  // the edges the problem names; empty when there is none
};

TEST(PhotosCheckFrameEdges, RedBorderSmearedPastTheFrameIsReportedWithItsEdges)
{
    const QImage scene = testing::paintScene(7);
    const std::vector<EdgeCase> cases = {
        {"border, halved colour", withRedBorder(scene, AllSides), ColourDetail::Halved,
         "along its left (column 16), right (column 444), top (row 16) and bottom (row 444) edges"},
        {"right band only, halved colour", withRedBorder(scene, Right), ColourDetail::Halved,
         "along its right (column 444) edge,"},
        {"border, full colour", withRedBorder(scene, AllSides), ColourDetail::Full, ""},
        {"ordinary picture", scene, ColourDetail::Halved, ""},
        {"red stem beside the frame", withRedStemAlongTheRightEdge(scene), ColourDetail::Halved, ""},
    };
    for (const EdgeCase& c : cases) {
        const std::vector<Problem> problems = checkFrameEdges("紫玉兰.jpg", stored(c.picture, c.detail));
        if (c.edges.empty()) {
            EXPECT_TRUE(problems.empty()) << c.title << ": " << (problems.empty() ? "" : problems[0].text);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.title;
        EXPECT_EQ(problems[0].file, "紫玉兰.jpg");
        EXPECT_NE(problems[0].text.find("the red border under the frame bleeds into the picture " + c.edges),
                  std::string::npos)
            << c.title << ": " << problems[0].text;
    }
}

}  // namespace
}  // namespace quillow::photos::check
