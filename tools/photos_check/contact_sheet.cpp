// SPDX-License-Identifier: MIT
#include "contact_sheet.h"

#include "level_table.h"
#include "picture_geometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QStringList>

namespace quillow::photos::check {

namespace {

// Four level pairs to a row; the sheet's width and its count of rows both follow from this.
constexpr int Columns = 4;
// Space around the sheet's edge and between cells, both across and down.
constexpr int Margin = 12;
constexpr int PairGap = 4;
constexpr int LabelHeight = 20;
constexpr int TitleHeight = 28;

// Both the title and the labels take their font from here, only the pixel size differing; Qt falls
// back to the second family when the first is not installed.
QFont labelFont(int pixelSize)
{
    QFont font;
    // Chinese names need a font that has them; both come with the game's packages.
    font.setFamilies(QStringList{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(pixelSize);
    return font;
}

void drawPicture(QPainter& painter, const QRect& cell, const QImage& picture, const TargetSquare& square)
{
    // A missing picture still gets its cell, filled grey and marked, so the grid keeps its shape
    // and the square is still drawn over it.
    if (picture.isNull()) {
        painter.fillRect(cell, QColor(90, 90, 90));
        painter.setPen(Qt::white);
        painter.drawText(cell, Qt::AlignCenter, QStringLiteral("no picture"));
    } else {
        // The picture is drawn at its own size from the cell's corner, not scaled to the cell.
        painter.drawImage(cell.topLeft(), picture);
    }
    // The whole square, as the game tests it; the frame and the picture's
    // edge may hide part of it.
    const double scale = static_cast<double>(cell.width()) / (PictureSize * TwipsPerPixel);
    // The square's coordinates are in twips of the full picture; scale turns them into cell
    // pixels, so a cell a quarter of PictureSize wide gives scale = 1 / (4 * TwipsPerPixel).
    const QRectF target(cell.left() + square.Left * scale, cell.top() + square.Top * scale,
                        TargetSquare::Side * scale, TargetSquare::Side * scale);
    // Saving and restoring keeps this clip, pen and brush from reaching the caller's later labels.
    painter.save();
    // Clipping keeps a square near the picture's edge from spilling into the neighbouring cell or
    // label.
    painter.setClipRect(cell);
    painter.setBrush(Qt::NoBrush);
    // A thick black stroke with a thin yellow one on top keeps the outline visible on both light
    // and dark pictures.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(target);
    painter.setPen(QPen(QColor(255, 230, 0), 1));
    painter.drawRect(target);
    painter.restore();
}

}  // namespace

// Darker than the difficulty chart's bands, so that it reads on the sheet's ground.
QColor bandInk(difficulty::Band band)
{
    switch (band) {
    case difficulty::Band::Easy: return {30, 120, 40};
    case difficulty::Band::Medium: return {150, 100, 0};
    case difficulty::Band::Hard: return {170, 40, 30};
    }
    // Reached only for a value outside the three named bands.
    return Qt::black;
}

QImage paintContactSheet(const std::vector<PairThumbnails>& pairs, int thumbnailSize, const QString& title,
                         const difficulty::ScoreSettings& settings)
{
    // With thumbnailSize 150, a cell is 304 wide (two thumbnails and the gap) and 170 high, and
    // the sheet is 12 + 4 * (304 + 12) = 1276 pixels wide.
    const int cellWidth = 2 * thumbnailSize + PairGap;
    const int cellHeight = LabelHeight + thumbnailSize;
    // Rounds up, so a last row that is only partly filled still gets its space.
    const int rows = (static_cast<int>(LevelCount) + Columns - 1) / Columns;
    QImage sheet(Margin + Columns * (cellWidth + Margin), TitleHeight + Margin + rows * (cellHeight + Margin),
                 QImage::Format_RGB32);
    sheet.fill(QColor(250, 250, 245));

    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    painter.setFont(labelFont(18));
    painter.drawText(QRect(Margin, 4, sheet.width() - 2 * Margin, TitleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    // Set before the loop so that the score's width measured below matches the font it is drawn
    // in.
    painter.setFont(labelFont(14));

    for (std::size_t index = 0; index < LevelCount; ++index) {
        const Level& level = LevelTable[index];
        const int column = static_cast<int>(index) % Columns;
        const int row = static_cast<int>(index) / Columns;
        const QPoint origin(Margin + column * (cellWidth + Margin), TitleHeight + Margin + row * (cellHeight + Margin));
        // A level past the end of pairs gets an empty entry: no pictures, no problems and no
        // score.
        const PairThumbnails pair = index < pairs.size() ? pairs[index] : PairThumbnails{};

        QString label = QString::number(level.Number) + QStringLiteral("  ")
            + QString::fromUtf8(level.Name.data(), static_cast<qsizetype>(level.Name.size()));
        // The squares are only compared with ==, hence the negation.
        if (!(level.LeftSquare == level.RightSquare)) label += QStringLiteral("  (right: mirrored and moved)");
        // Adds the count with a plural ending: 1 gives "1 problem" and 3 gives "3 problems".
        if (pair.problems > 0) label += QStringLiteral("  — %1 problem%2").arg(pair.problems).arg(pair.problems == 1 ? "" : "s");
        // The score keeps its place at the right; the rest gives way to it when the label is long.
        const QRect labelArea(origin, QSize(cellWidth, LabelHeight));
        QString score = QStringLiteral("no score");
        QColor scoreInk = Qt::gray;
        if (pair.score) {
            const difficulty::Band band = difficulty::bandOf(*pair.score, settings);
            const std::string_view name = difficulty::bandName(band);
            score = QStringLiteral("%1 %2").arg(*pair.score, 0, 'f', 1).arg(
                QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            scoreInk = bandInk(band);
        }
        // The score is drawn first and measured; the rest of the label gets cellWidth minus that
        // width minus an 8-pixel gap, and is cut with an ellipsis when longer.
        const int scoreWidth = painter.fontMetrics().horizontalAdvance(score);
        painter.setPen(scoreInk);
        painter.drawText(labelArea, Qt::AlignRight | Qt::AlignVCenter, score);
        painter.setPen(pair.problems > 0 ? QColor(200, 0, 0) : QColor(Qt::black));
        const int room = cellWidth - scoreWidth - 8;
        painter.drawText(QRect(origin, QSize(room, LabelHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(label, Qt::ElideRight, room));

        const QRect leftCell(origin + QPoint(0, LabelHeight), QSize(thumbnailSize, thumbnailSize));
        drawPicture(painter, leftCell, pair.left, level.LeftSquare);
        // The right picture sits one thumbnail plus PairGap to the right of the left one, inside
        // the same cell.
        drawPicture(painter, leftCell.translated(thumbnailSize + PairGap, 0), pair.right, level.RightSquare);
    }
    painter.end();
    return sheet;
}

}  // namespace quillow::photos::check
