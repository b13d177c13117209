// SPDX-License-Identifier: MIT
// While the game sits idle, the music's position and the clock are reported
// many times a second; each widget must repaint only when what it shows
// changes, or the idle game burns CPU for nothing.
#include "clock_strip.h"
#include "player_strip.h"

#include <QEvent>
#include <QImage>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillow {
namespace {

constexpr int songLength = 96000;  // ms, as long as the game's own music

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Two strips side by side: one told the position as the player reports it,
// one whose slider is set to that position directly, so that what the first
// shows can be compared with what an exact slider would show.
class PositionSliderTest : public ::testing::Test {
protected:
    PositionSliderTest()
    {
        for (PlayerStrip* strip : {&reported, &exact}) {
            strip->resize(400, 48);
            strip->setDuration(songLength);
        }
    }

    void show()
    {
        for (PlayerStrip* strip : {&reported, &exact}) {
            strip->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(strip));
        }
    }

    QImage shown(PlayerStrip& strip) { return strip.positionSlider()->grab().toImage(); }

    PlayerStrip reported;
    PlayerStrip exact;
};

TEST_F(PositionSliderTest, AShownSliderRepaintsOnlyWhenItsHandleMovesAndAlwaysShowsTheLatestPosition)
{
    show();
    QSlider* slider = reported.positionSlider();
    PaintCounter counter(slider);
    QCoreApplication::processEvents();
    counter.paints = 0;

    int reports = 0;
    for (int position = 0; position <= songLength; position += 10, ++reports) {
        reported.setPosition(position);
        QCoreApplication::processEvents();
        if (reports % 97 == 0) {
            const int paintsBefore = counter.paints;  // grabbing paints too
            exact.positionSlider()->setValue(position);
            ASSERT_EQ(shown(reported), shown(exact)) << "at " << position << " ms the handle stands elsewhere";
            ASSERT_LE(std::abs(slider->value() - position), songLength / 100) << "the value is stale at " << position;
            counter.paints = paintsBefore;
        }
    }
    // The handle has fewer places than the slider is wide; each report
    // repainting it would mean thousands of paints.
    EXPECT_GT(counter.paints, 10);
    EXPECT_LE(counter.paints, slider->width()) << "over " << reports << " reports";
}

TEST_F(PositionSliderTest, TheValueIsExactAtBothEndsWhileHiddenAndIgnoresReportsWhileDragged)
{
    QSlider* slider = reported.positionSlider();
    for (const int position : {0, 1, 12345, 12346, songLength - 1, songLength, 7}) {
        reported.setPosition(position);
        EXPECT_EQ(slider->value(), position) << "hidden";
    }

    show();
    reported.setPosition(40000);
    for (const int position : {40001, songLength, 40002, 0}) {
        reported.setPosition(position);
        if (position == 0 || position == songLength) {
            EXPECT_EQ(slider->value(), position) << "shown, at an end";
        } else {
            EXPECT_LE(std::abs(slider->value() - position), songLength / 100) << "shown, at " << position;
        }
    }

    reported.setPosition(30000);
    slider->setSliderDown(true);
    reported.setPosition(60000);
    EXPECT_EQ(slider->value(), 30000) << "a report moved the handle out from under the user's drag";
    slider->setSliderDown(false);
    reported.setPosition(60000);
    EXPECT_LE(std::abs(slider->value() - 60000), songLength / 100);
}

TEST(ClockStrip, RepaintsWhenItsLineChangesNotWhenToldTheSameLineAgain)
{
    ClockStrip clock;
    clock.resize(400, 20);
    clock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    PaintCounter counter(&clock);

    const struct {
        const char* line;
        int paints;  // in all, once the line is shown
    } ticks[] = {{"12 点 0 分 1 秒", 1}, {"12 点 0 分 1 秒", 1}, {"12 点 0 分 1 秒", 1}, {"12 点 0 分 2 秒", 2}, {"12 点 0 分 2 秒", 2}, {"", 3}};
    for (const auto& tick : ticks) {
        clock.showLine(QString::fromUtf8(tick.line));
        QCoreApplication::processEvents();
        EXPECT_EQ(clock.line(), QString::fromUtf8(tick.line));
        EXPECT_EQ(clock.accessibleDescription(), QString::fromUtf8(tick.line));
        EXPECT_EQ(counter.paints, tick.paints) << "after \"" << tick.line << "\"";
    }
}

}  // namespace
}  // namespace quillow
