// SPDX-License-Identifier: MIT
#include "bench_report.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace quillow::bench;

namespace {

// summarise takes its values in any order. Sorted, {5, 1, 3} is 1, 3, 5 with median 3, and {4, 1,
// 3, 2} is 1, 2, 3, 4 with median (2 + 3) / 2 = 2.5. In {10, 10, 1, 30} the duplicate tens are
// both kept: 1, 10, 10, 30 gives (10 + 10) / 2 = 10 and a count of 4. Only an empty list gives a
// missing summary.
TEST(BenchSummary, MedianMinMaxAndCountOfUnsortedValues)
{
    struct Case {
        std::vector<double> values;
        double median, min, max;
    };
    const Case cases[] = {
        {{7}, 7, 7, 7},
        {{5, 1, 3}, 3, 1, 5},
        {{4, 1, 3, 2}, 2.5, 1, 4},  // an even count: the mean of the middle two
        {{10, 10, 1, 30}, 10, 1, 30},
    };
    for (const Case& c : cases) {
        const Summary s = summarise(c.values);
        EXPECT_DOUBLE_EQ(s.median, c.median) << c.values.size() << " values";
        EXPECT_DOUBLE_EQ(s.min, c.min);
        EXPECT_DOUBLE_EQ(s.max, c.max);
        EXPECT_EQ(s.count, static_cast<int>(c.values.size()));
        EXPECT_FALSE(s.missing());
    }
    EXPECT_TRUE(summarise({}).missing());
}

// ratio divides the first median by the second, here 8 / 2 = 4. A default Summary counts as having
// no median on either side. A floor median of zero gives no ratio at all rather than an infinite
// one.
TEST(BenchRatio, NoneWithoutBothMediansOrWithAFloorOfNothing)
{
    const Summary two = summarise({2}), eight = summarise({8}), zero = summarise({0});
    ASSERT_TRUE(ratio(eight, two));
    EXPECT_DOUBLE_EQ(*ratio(eight, two), 4);
    EXPECT_FALSE(ratio(eight, Summary{}));
    EXPECT_FALSE(ratio(Summary{}, two));
    EXPECT_FALSE(ratio(eight, zero));
}

TEST(BenchSoakLine, SlopePerHourThroughTheSamplesFromAGivenSecond)
{
    // Flat for the first ten minutes, then rising 2 MB an hour.
    std::vector<Sample> samples;
    // There are 21 samples, every 60 s from 0 to 1200 s. Each holds 50 MB until 600 s, then 50 +
    // (s - 600) * 2 / 3600 MB, so 1200 s reads 50 + 600 * 2 / 3600 ≈ 50.33 MB.
    for (int s = 0; s <= 1200; s += 60) samples.push_back({double(s), 50 + (s > 600 ? (s - 600) * 2.0 / 3600 : 0)});
    // From 600 s on, the samples lie on one line of 2 MB an hour. Taken from the start, the flat
    // first half pulls the slope below 2.
    ASSERT_TRUE(slopePerHour(samples, 600));
    EXPECT_NEAR(*slopePerHour(samples, 600), 2, 1e-9);
    EXPECT_LT(*slopePerHour(samples), 2);

    // A single sample gives no slope.
    EXPECT_FALSE(slopePerHour({{0, 1}}));
    EXPECT_FALSE(slopePerHour({{5, 1}, {5, 2}}));       // no time passed
    EXPECT_FALSE(slopePerHour({{0, 1}, {10, 2}}, 20));  // nothing from then on
}

TEST(BenchSoakLine, LargestRiseAndWhenItEnded)
{
    // Rises are judged from one sample to the next. 9 → 10.2 is the largest single step, at 1.2
    // and ending at 30 s. The two-step climb 9 → 10.3 is not counted as 1.3.
    const std::optional<Rise> rise = largestRise({{0, 10}, {10, 10.5}, {20, 9}, {30, 10.2}, {40, 10.3}});
    ASSERT_TRUE(rise);
    EXPECT_NEAR(rise->amount, 1.2, 1e-9);  // after a fall, not from the start
    EXPECT_DOUBLE_EQ(rise->atSeconds, 30);

    // A series that only falls still has a rise, of 0. A single sample has none.
    const std::optional<Rise> falling = largestRise({{0, 10}, {10, 9}});
    ASSERT_TRUE(falling);
    EXPECT_DOUBLE_EQ(falling->amount, 0);
    EXPECT_FALSE(largestRise({{0, 10}}));
}

TEST(BenchMemoryKinds, EachMappingCountedWhereItsNameSays)
{
    struct Case {
        const char* name;
        MemoryKind kind;
    };
    const Case cases[] = {
        {"/usr/share/fonts/truetype/arphic/uming.ttc", MemoryKind::FontFiles},
        {"/home/player/.local/share/fonts/Song.ttf", MemoryKind::FontFiles},
        {"/var/cache/fontconfig/x.cache-8", MemoryKind::LibraryCode},  // fontconfig's cache is not a font file
        {"", MemoryKind::Anonymous},
        {"[heap]", MemoryKind::Anonymous},
        {"[stack]", MemoryKind::Anonymous},
        {"[anon:glibc malloc]", MemoryKind::Anonymous},
        {"/memfd:xshmfence (deleted)", MemoryKind::XShared},
        {"/SYSV00000000 (deleted)", MemoryKind::XShared},
        {"/dev/shm/qt-shm", MemoryKind::XShared},
        {"/usr/lib/x86_64-linux-gnu/libQt6Gui.so.6.4.2", MemoryKind::LibraryCode},
        {"[vdso]", MemoryKind::LibraryCode},
    };
    // The case decides by where the mapping lives. Font folders count as fonts, but the fontconfig
    // cache does not, though its path names fonts. Bracketed kernel names split: [heap], [stack]
    // and [anon:...] are anonymous, while [vdso] is library code.
    for (const Case& c : cases) EXPECT_EQ(kindOfMapping(c.name), c.kind) << c.name;
}

TEST(BenchParseFigures, ReadsWhatTheBenchmarksPrintAndKeepsAnEmptyOneMissing)
{
    // A FIGURE line carries a name, median, min, max and count: 3.500, 2.000, 9.250, 264. The
    // PLATFORM line and the short truncated line are dropped, which leaves 3 entries. A zero count
    // or NaN values keep the entry but mark it missing.
    const Figures figures = parseFigures("PLATFORM xcb\n"
                                         "FIGURE next_press_to_painted 3.500 2.000 9.250 264\n"
                                         "FIGURE hit_first_sample 0.000 0.000 0.000 0\n"
                                         "FIGURE hit_held nan nan nan 0\n"
                                         "FIGURE truncated 1.0\n");
    ASSERT_EQ(figures.size(), 3u);
    const Summary& next = figures.at(QStringLiteral("next_press_to_painted"));
    EXPECT_DOUBLE_EQ(next.median, 3.5);
    EXPECT_DOUBLE_EQ(next.max, 9.25);
    EXPECT_EQ(next.count, 264);
    EXPECT_TRUE(figures.at(QStringLiteral("hit_first_sample")).missing());
    EXPECT_TRUE(figures.at(QStringLiteral("hit_held")).missing());
}

// The rows of a table whose figures came back in every way they can.
struct Fixture {
    // Each row holds a figure key, an optional floor key, a unit, a printed label and a target
    // text. The soak row adds a note to show when its figure is absent. The "  hit" label is
    // indented on purpose.
    std::vector<Row> rows{
        {QStringLiteral("start_game"), QStringLiteral("start_floor"), QStringLiteral("ms"), QStringLiteral("start"),
         QStringLiteral("<= 1.1x floor")},
        {QStringLiteral("hit"), {}, QStringLiteral("ms"), QStringLiteral("  hit"), QStringLiteral("< 30 ms")},
        {QStringLiteral("idle"), QStringLiteral("idle_floor"), QStringLiteral("%core"), QStringLiteral("idle"), {}},
        {QStringLiteral("soak"), {}, QStringLiteral("MB/h"), QStringLiteral("soak"), {}, QStringLiteral("not run (--soak)")},
        {QStringLiteral("soak_step"), {}, QStringLiteral("MB"), QStringLiteral("step"), {}},
        {QStringLiteral("drift"), {}, QStringLiteral("MB/h"), QStringLiteral("drift"), {}},
    };
    // start_game has median 310 and its floor (200 + 220) / 2 = 210. The soak and soak_step keys
    // are absent entirely, while hit and idle_floor are present but empty.
    Figures figures{
        {QStringLiteral("start_game"), summarise({330, 300, 310})},
        {QStringLiteral("start_floor"), summarise({200, 220})},
        {QStringLiteral("hit"), Summary{}},  // ran, heard nothing
        {QStringLiteral("idle"), summarise({1.5})},
        {QStringLiteral("idle_floor"), Summary{}},
        {QStringLiteral("drift"), summarise({-1e-9})},
    };
};

// The row with this label, its columns' padding squeezed to one space.
std::string rowOf(const QString& table, const QString& label)
{
    // simplified() trims and collapses the padding, so the indented "  hit" row comes back as "hit
    // ...". An empty string means no line began with the label.
    for (const QString& line : table.split(u'\n')) {
        if (line.startsWith(label + u' ')) return line.simplified().toStdString();
    }
    return {};
}

// The start row shows median, min, max and runs, then the floor's, then 310 / 210 = 1.476 printed
// as 1.48. The hit row has no floor key, so its floor column is empty, not dashed.
TEST(BenchTable, EachFigureBesideItsFloorAndTheirRatio)
{
    const Fixture f;
    const QString table = tableText(f.rows, f.figures);
    EXPECT_EQ(rowOf(table, QStringLiteral("start")),
              "start ms 310.00 300.00 330.00 3 | 210.00 200.00 220.00 | 1.48 | <= 1.1x floor");
    // Nothing measured: dashes, never a number and never a ratio.
    EXPECT_EQ(rowOf(table, QStringLiteral("  hit")), "hit ms - - - 0 | | - | < 30 ms");
    // The idle row's floor key exists but measured nothing, so it prints three dashes and no
    // ratio.
    EXPECT_EQ(rowOf(table, QStringLiteral("idle")),
              "idle %core 1.50 1.50 1.50 1 | - - - | - |");
    // Not run: said where the row says so, left out elsewhere.
    EXPECT_EQ(rowOf(table, QStringLiteral("soak")), "soak MB/h not run (--soak)");
    // soak_step has neither a figure nor a note, so no line mentions it.
    EXPECT_FALSE(table.contains(QStringLiteral("step")));
    // A flat line's slope, a rounding error below zero, reads as nothing.
    EXPECT_EQ(rowOf(table, QStringLiteral("drift")), "drift MB/h 0.00 0.00 0.00 1 | | - |");
    // The columns line up whatever the figures.
    EXPECT_EQ(table.indexOf(u'|', table.indexOf(QStringLiteral("\nstart"))) - table.indexOf(QStringLiteral("\nstart")),
              table.indexOf(u'|', table.indexOf(QStringLiteral("\n  hit"))) - table.indexOf(QStringLiteral("\n  hit")));
}

// Only rows whose key is in the figures appear: start, hit, idle and drift, which makes 4. The
// soak rows are left out.
TEST(BenchJson, MissingFiguresAreNullAndAbsentOnesLeftOut)
{
    const Fixture f;
    const QJsonArray json = figuresJson(f.rows, f.figures);
    ASSERT_EQ(json.size(), 4);
    const QJsonObject start = json[0].toObject();
    EXPECT_EQ(start[QStringLiteral("figure")].toString(), QStringLiteral("start_game"));
    EXPECT_DOUBLE_EQ(start[QStringLiteral("median")].toDouble(), 310);
    EXPECT_EQ(start[QStringLiteral("runs")].toInt(), 3);
    EXPECT_DOUBLE_EQ(start[QStringLiteral("floor")].toObject()[QStringLiteral("median")].toDouble(), 210);
    // 310 / 210 = 1.47619…, kept to three decimals.
    EXPECT_DOUBLE_EQ(start[QStringLiteral("ratio")].toDouble(), 1.476);  // to the thousandth

    const QJsonObject hit = json[1].toObject();
    EXPECT_EQ(hit[QStringLiteral("label")].toString(), QStringLiteral("hit"));
    // The hit row's key is present with an empty summary, so each number is JSON null rather than
    // absent.
    for (const char* key : {"median", "min", "max"}) EXPECT_TRUE(hit[QLatin1String(key)].isNull()) << key;
    // No floor key on the row means no floor object.
    EXPECT_FALSE(hit.contains(QStringLiteral("floor")));

    const QJsonObject idle = json[2].toObject();
    // The idle row's floor object is present with a null median, and its ratio is null too.
    EXPECT_TRUE(idle[QStringLiteral("floor")].toObject()[QStringLiteral("median")].isNull());
    EXPECT_TRUE(idle[QStringLiteral("ratio")].isNull());

    // Both NaN and an empty optional become null.
    EXPECT_TRUE(jsonNumber(std::nan("")).isNull());
    EXPECT_TRUE(jsonNumber(std::nullopt).isNull());
}

}  // namespace
