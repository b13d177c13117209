// SPDX-License-Identifier: MIT
#include "difficulty_chart.h"

#include "difficulty_table.h"
#include "level_table.h"
#include "level_targets.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QStringList>

#include <optional>
#include <vector>

namespace quillow::photos::check {

namespace {

// The plot's frame in chart pixels; DifficultyChart::at maps levels and scores into it, and every
// band, axis, dot and the legend's position use the same edges.
constexpr int PlotLeft = 84;
constexpr int PlotTop = 86;
constexpr int PlotRight = 930;
constexpr int PlotBottom = 640;
// The legend starts 26 pixels right of the plot and is 1200 - 956 - 14 = 230 pixels wide.
constexpr int LegendLeft = PlotRight + 26;
constexpr int LegendWidth = DifficultyChart::Width - LegendLeft - 14;
// The ring's radius is twice the dot's, leaving a gap between an unfair dot and its ring.
constexpr double DotRadius = 4.5;
constexpr double RingRadius = 9.0;

// Title, summary, axes and legend all take their font from here, only size and weight differing.
QFont chartFont(int pixelSize, bool bold = false)
{
    QFont font;
    // A folder's path may hold Chinese; both families come with the game's packages.
    font.setFamilies(QStringList{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QString number(double value)
{
    // Four significant digits, so 40 shows as "40" and 33.333 as "33.33" in the legend.
    return QString::number(value, 'g', 4);
}

QString summaryText(const FolderReport& report, const difficulty::ScoreSettings& settings)
{
    // The counts come from summarise, so the chart's line agrees with the table
    // printDifficultyTable writes for the same report.
    const DifficultySummary s = summarise(report, settings);
    QString text = QStringLiteral("Spearman %1 between level and score  ·  %2 easy, %3 medium, %4 hard")
                       .arg(QString::number(s.correlation, 'f', 2))
                       .arg(s.easy)
                       .arg(s.medium)
                       .arg(s.hard);
    // The unrated count is added only when some level lacks a rating.
    if (s.unrated > 0) text += QStringLiteral(", %1 not rated").arg(s.unrated);
    text += QStringLiteral("  ·  %1 outside their target's band  ·  %2 unfair to a colour-blind player")
                .arg(s.offTarget)
                .arg(s.unfair);
    return text;
}

void drawDot(QPainter& painter, const QPointF& centre, QRgb colour)
{
    // The white outline keeps neighbouring or overlapping dots apart.
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(colour));
    painter.drawEllipse(centre, DotRadius, DotRadius);
}

void drawRing(QPainter& painter, const QPointF& centre)
{
    // The ring has no fill, so the dot inside it stays visible.
    painter.setPen(QPen(QColor(DifficultyChart::Unfair), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, RingRadius, RingRadius);
}

void drawCross(QPainter& painter, const QPointF& centre)
{
    // Two 8-pixel diagonals crossing at the centre.
    painter.setPen(QPen(QColor(DifficultyChart::Unrated), 2));
    painter.drawLine(centre + QPointF(-4, -4), centre + QPointF(4, 4));
    painter.drawLine(centre + QPointF(-4, 4), centre + QPointF(4, -4));
}

void drawBands(QPainter& painter, const difficulty::ScoreSettings& settings)
{
    // A band's vertical edges depend only on score, so level 1 stands in for x; the higher score
    // gives the top edge because y grows downward.
    const auto band = [&](double from, double to, QRgb colour) {
        const QPointF top = DifficultyChart::at(1, to);
        const QPointF bottom = DifficultyChart::at(1, from);
        painter.fillRect(QRectF(QPointF(PlotLeft, top.y()), QPointF(PlotRight, bottom.y())), QColor(colour));
    };
    // The three bands cover 0 to 100 in turn, meeting at easyBelow and hardFrom.
    band(0, settings.easyBelow, DifficultyChart::EasyBand);
    band(settings.easyBelow, settings.hardFrom, DifficultyChart::MediumBand);
    band(settings.hardFrom, 100, DifficultyChart::HardBand);
}

void drawAxes(QPainter& painter)
{
    painter.setFont(chartFont(12));
    const QColor grid(255, 255, 255, 150);
    const QColor ink(60, 60, 60);
    // Eleven ticks, 0 to 100 in steps of 10; grid lines are skipped at 0 and 100, where the frame
    // lies.
    for (int score = 0; score <= 100; score += 10) {
        const double y = DifficultyChart::at(1, score).y();
        painter.setPen(QPen(grid, 1));
        if (score > 0 && score < 100) painter.drawLine(QPointF(PlotLeft, y), QPointF(PlotRight, y));
        painter.setPen(ink);
        painter.drawLine(QPointF(PlotLeft - 5, y), QPointF(PlotLeft, y));
        painter.drawText(QRectF(PlotLeft - 44, y - 8, 36, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(score));
    }
    // Labels go under level 1 and then every tenth level up to LevelCount.
    std::vector<int> levels{1};
    for (int level = 10; level <= static_cast<int>(LevelCount); level += 10) levels.push_back(level);
    for (int level : levels) {
        const double x = DifficultyChart::at(level, 0).x();
        painter.drawLine(QPointF(x, PlotBottom), QPointF(x, PlotBottom + 5));
        painter.drawText(QRectF(x - 20, PlotBottom + 7, 40, 16), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(level));
    }
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn after the grid and ticks, so it lies over the ends of the grid lines.
    painter.drawRect(QRectF(QPointF(PlotLeft, PlotTop), QPointF(PlotRight, PlotBottom)));

    painter.setFont(chartFont(14));
    painter.drawText(QRectF(PlotLeft, PlotBottom + 30, PlotRight - PlotLeft, 20), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("level, in play order"));
    painter.save();
    // Moves the origin 58 pixels left of the plot at its vertical middle and turns it a quarter
    // left, so the label reads bottom to top; the rectangle is centred on that origin and as long
    // as the plot is high.
    painter.translate(PlotLeft - 58, (PlotTop + PlotBottom) / 2.0);
    painter.rotate(-90);
    painter.drawText(QRectF(-(PlotBottom - PlotTop) / 2.0, -10, PlotBottom - PlotTop, 20), Qt::AlignCenter,
                     QStringLiteral("score: 0 pops out, 100 would be invisible"));
    painter.restore();
}

void drawTarget(QPainter& painter)
{
    QPolygonF curve;
    for (const Level& level : LevelTable) {
        // One point per level in LevelTable's order, joined into the line the scores aim at.
        curve << DifficultyChart::at(level.Number, difficulty::targetScore(level.Number));
    }
    painter.setPen(QPen(QColor(DifficultyChart::Target), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(curve);
}

// The key, down the right of the plot; each entry's text wraps within it.
class Legend {
public:
    // Every entry is written in the 13-pixel font set here.
    explicit Legend(QPainter& painter) : painter_(painter) { painter_.setFont(chartFont(13)); }

    template <typename DrawSymbol>
    void entry(const QString& text, DrawSymbol drawSymbol)
    {
        // Text starts 30 pixels in, leaving room for the symbol; the height of 200 only bounds the
        // wrapping.
        const QRectF textArea(LegendLeft + 30, y_, LegendWidth - 30, 200);
        // Measured before drawing so that the next entry starts below however many lines this one
        // wraps to, plus 12 pixels.
        const QRectF used = painter_.boundingRect(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        painter_.save();
        // The symbol is centred on the first line of text; saving and restoring keeps its pen and
        // brush off the text.
        drawSymbol(QPointF(LegendLeft + 12, y_ + QFontMetricsF(painter_.font()).height() / 2));
        painter_.restore();
        painter_.setPen(QColor(30, 30, 30));
        painter_.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        y_ += used.height() + 12;
    }

private:
    QPainter& painter_;
    // The first entry lines up with the top of the plot.
    double y_ = PlotTop;
};

void drawLegend(QPainter& painter, const difficulty::ScoreSettings& settings, bool anyUnrated)
{
    Legend legend(painter);
    // The inner lambda copies colour, because swatch's parameter is gone once swatch returns; only
    // painter is held by reference.
    const auto swatch = [&](QRgb colour) {
        return [&painter, colour](const QPointF& centre) {
            painter.setPen(QPen(QColor(150, 150, 150), 1));
            painter.setBrush(QColor(colour));
            painter.drawRect(QRectF(centre - QPointF(10, 7), QSizeF(20, 14)));
        };
    };
    legend.entry(QStringLiteral("easy: score below %1").arg(number(settings.easyBelow)),
                 swatch(DifficultyChart::EasyBand));
    legend.entry(QStringLiteral("medium: %1 up to %2").arg(number(settings.easyBelow), number(settings.hardFrom)),
                 swatch(DifficultyChart::MediumBand));
    legend.entry(QStringLiteral("hard: %1 and above").arg(number(settings.hardFrom)),
                 swatch(DifficultyChart::HardBand));
    legend.entry(QStringLiteral("a level's score"),
                 [&](const QPointF& centre) { drawDot(painter, centre, DifficultyChart::Score); });
    // fairShare is shown as a whole percentage, so 0.5 gives 50%.
    legend.entry(QStringLiteral("unfair: the change keeps less than %1% of its strength under a colour-vision "
                                "deficiency")
                     .arg(qRound(settings.fairShare * 100)),
                 [&](const QPointF& centre) {
                     drawDot(painter, centre, DifficultyChart::Unfair);
                     drawRing(painter, centre);
                 });
    legend.entry(QStringLiteral("the level's target score"), [&](const QPointF& centre) {
        painter.setPen(QPen(QColor(DifficultyChart::Target), 2));
        painter.drawLine(centre - QPointF(11, 0), centre + QPointF(11, 0));
    });
    // The cross's entry appears only when the chart shows at least one cross.
    if (anyUnrated) {
        legend.entry(QStringLiteral("not rated: a picture is missing or unreadable"),
                     [&](const QPointF& centre) { drawCross(painter, centre); });
    }
}

}  // namespace

QPointF DifficultyChart::at(int levelNumber, double score)
{
    // Each level gets an equal slot of the plot's width and sits at the slot's centre; score 0
    // lies at y = 640, 100 at y = 86 and 50 at y = 640 - 0.5 * 554 = 363.
    const double step = static_cast<double>(PlotRight - PlotLeft) / static_cast<double>(LevelCount);
    return {PlotLeft + (levelNumber - 0.5) * step, PlotBottom - score / 100.0 * (PlotBottom - PlotTop)};
}

QImage paintDifficultyChart(const FolderReport& report, const difficulty::ScoreSettings& settings, const QString& title)
{
    QImage chart(DifficultyChart::Width, DifficultyChart::Height, QImage::Format_RGB32);
    chart.fill(QColor(252, 252, 249));
    QPainter painter(&chart);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setPen(QColor(20, 20, 20));
    painter.setFont(chartFont(20, true));
    painter.drawText(QRectF(PlotLeft, 14, DifficultyChart::Width - PlotLeft - 14, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     title);
    painter.setFont(chartFont(13));
    painter.setPen(QColor(70, 70, 70));
    painter.drawText(QRectF(PlotLeft, 46, DifficultyChart::Width - PlotLeft - 14, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     summaryText(report, settings));

    // Bands first, then axes and grid, then the target line, so each lies over what came before
    // and the dots go over all of them.
    drawBands(painter, settings);
    drawAxes(painter);
    drawTarget(painter);

    bool anyUnrated = false;
    // An empty rating for levels past the end of report.ratings, so that rating can bind by
    // reference in both cases.
    const std::optional<difficulty::Rating> none;
    // Fair levels first, so that no fair dot hides an unfair one's ring.
    for (const bool unfairPass : {false, true}) {
        for (std::size_t index = 0; index < LevelCount; ++index) {
            const int level = LevelTable[index].Number;
            const auto& rating = index < report.ratings.size() ? report.ratings[index] : none;
            if (!rating) {
                anyUnrated = true;
                // The cross goes in the first pass only, so it is drawn once, 8 pixels above the
                // foot at the level's position.
                if (!unfairPass) drawCross(painter, DifficultyChart::at(level, 0) + QPointF(0, -8));
                continue;
            }
            // The same test summarise uses, so the ringed dots match the summary's unfair count.
            const bool unfair = rating->changed() && !rating->fair(settings);
            // Each pass draws only its own kind of level.
            if (unfair != unfairPass) continue;
            const QPointF centre = DifficultyChart::at(level, rating->score);
            drawDot(painter, centre, unfair ? DifficultyChart::Unfair : DifficultyChart::Score);
            if (unfair) drawRing(painter, centre);
        }
    }
    // The legend comes last, once the passes have shown whether any level was unrated.
    drawLegend(painter, settings, anyUnrated);
    painter.end();
    return chart;
}

}  // namespace quillow::photos::check
