// SPDX-License-Identifier: MIT
#include "game_controller.h"
#include "level_table.h"
#include "recording_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillow {
namespace {

using testing::RecordingView;
using testing::RecordingWavePlayers;
using Writes = std::vector<std::string>;

// With the platform's own separator, as the controller writes it.
std::string photo(const std::string& name)
{
    // Joining through std::filesystem::path gives the platform's preferred separator, so on POSIX
    // photo("艾.jpg") yields "/game/photos/艾.jpg", the same string the controller writes.
    return Utf8FromPath(std::filesystem::path("/game") / "photos" / PathFromUtf8(name));
}

// The fixture ties one controller to a recording view and recording sound players. The
// table-driven tests build fresh ones for each row instead, because the view's writes list and the
// sound counts would otherwise build up across rows.
class GameControllerTest : public ::testing::Test {
protected:
    RecordingView view;
    RecordingWavePlayers sounds;
    // Declared after view and sounds, so both members are constructed before the controller is
    // given a reference to the view and the players' factory.
    GameController controller{view, PictureFolder("/game"), sounds.factory()};

    // The controller reads the current level from the view's name field and Next's state from the
    // view. Setting these two fields therefore puts the game into any state without playing up to
    // it.
    void startAt(const std::string& name, bool nextEnabled)
    {
        view.currentName = name;
        view.nextEnabled = nextEnabled;
    }
};

// Every restart writes these seven fields in this order, whatever the starting state: a level, END
// or an unknown name. NextEnabled is not among them, so Next keeps whatever state it had.
const Writes restartWrites = {
    "CurrentName=紫玉兰",
    "LeftPanePicture=" + photo("紫玉兰.jpg"),
    "RightPanePicture=" + photo("复件 紫玉兰.jpg"),
    "HintCaption=:( 求解释",
    "HintEnabled=true",
    "NextCaption=:) 下一幅",
    "LabelText=第1张",
};

// One row for each transition of the game's state table, with the writes it
// must make in order and the sounds it must play.
struct Transition {
    // Used by SCOPED_TRACE so that a failure names its row.
    const char* description;
    // The level name the view shows before the event fires.
    const char* name;
    // Next's state before the event. It shows that hits and misses write their result even when it
    // is unchanged.
    bool nextEnabled;
    std::function<void(GameController&)> event;
    // The exact ordered list of writes. An empty list means the event must write nothing.
    Writes writes;
    // Both the number of players created and the number of sounds played, since each hit gets its
    // own player.
    int sounds;
};

// 艾's square has its corner at 2140, 3820 and a side of 1000, so 2640, 4320 is its centre and 100,
// 100 lies outside. At END, 5590, 5220 lies inside level 1's square (5090 + 500, 4720 + 500), yet
// nothing is written. The move from level 132 to END changes the Next caption but writes no label.
const Transition transitions[] = {
    {"hit with Next off", "艾", false, [](GameController& c) { c.ClickPane(PaneSide::LeftPane, 2640, 4320); },
     {"NextEnabled=true"}, 1},
    {"hit with Next on", "艾", true, [](GameController& c) { c.ClickPane(PaneSide::RightPane, 2640, 4320); },
     {"NextEnabled=true"}, 1},
    {"miss with Next on", "艾", true, [](GameController& c) { c.ClickPane(PaneSide::LeftPane, 100, 100); },
     {"NextEnabled=false"}, 0},
    {"miss with Next off", "艾", false, [](GameController& c) { c.ClickPane(PaneSide::RightPane, 100, 100); },
     {"NextEnabled=false"}, 0},
    {"Next from level 1", "紫玉兰", true, [](GameController& c) { c.PressNext(); },
     {"LeftPanePicture=" + photo("艾.jpg"), "RightPanePicture=" + photo("复件 艾.jpg"), "CurrentName=艾",
      "NextEnabled=false", "LabelText=第2张"},
     0},
    {"Next from level 53", "锦葵", true, [](GameController& c) { c.PressNext(); },
     {"LeftPanePicture=" + photo("牡荆.jpg"), "RightPanePicture=" + photo("复件 牡荆.jpg"), "CurrentName=牡荆",
      "NextEnabled=false", "LabelText=第54张"},
     0},
    {"Next from level 132 to the end", "紫苏", true, [](GameController& c) { c.PressNext(); },
     {"LeftPanePicture=" + photo("END.jpg"), "RightPanePicture=" + photo("复件 END.jpg"), "CurrentName=END",
      "NextCaption=恭喜您，通关了！", "NextEnabled=false"},
     0},
    {"Hint in a level with Next off", "艾", false, [](GameController& c) { c.PressHint(); },
     {"RightPanePicture=" + photo("提示 艾.jpg")}, 0},
    {"Hint in a level with Next on", "牡荆", true, [](GameController& c) { c.PressHint(); },
     {"RightPanePicture=" + photo("提示 牡荆.jpg")}, 0},
    {"press at the end, inside level 1's square", "END", false,
     [](GameController& c) { c.ClickPane(PaneSide::LeftPane, 5590, 5220); }, {}, 0},
    {"Hint at the end", "END", false, [](GameController& c) { c.PressHint(); },
     {"HintCaption=:D 不用再受煎熬了。", "HintEnabled=false"}, 0},
    {"Restart in a level with Next on", "紫苏", true, [](GameController& c) { c.PressRestart(); }, restartWrites, 0},
    {"Restart in a level with Next off", "艾", false, [](GameController& c) { c.PressRestart(); }, restartWrites, 0},
    {"Restart at the end", "END", false, [](GameController& c) { c.PressRestart(); }, restartWrites, 0},
    {"Restart with a name that is no level", "nothing", false, [](GameController& c) { c.PressRestart(); },
     restartWrites, 0},
};

TEST_F(GameControllerTest, EveryTransitionWritesItsFieldsInOrder)
{
    // Each row gets its own view, players and controller, so no state carries over from an earlier
    // row.
    for (const Transition& t : transitions) {
        SCOPED_TRACE(t.description);
        RecordingView fresh;
        RecordingWavePlayers freshSounds;
        GameController game(fresh, PictureFolder("/game"), freshSounds.factory());
        fresh.currentName = t.name;
        fresh.nextEnabled = t.nextEnabled;

        t.event(game);

        // Comparing whole vectors checks both which fields are written and their order.
        EXPECT_EQ(fresh.writes, t.writes);
        EXPECT_EQ(static_cast<int>(freshSounds.played.size()), t.sounds);
        // created is expected to equal played: one new player for every hit.
        EXPECT_EQ(freshSounds.created, t.sounds);
    }
}

TEST_F(GameControllerTest, AHitPlaysTheSoundFromThePictureFolder)
{
    startAt("紫玉兰", false);
    // 5091, 4721 is one unit inside level 1's corner at 5090, 4720. On the right pane, 6089, 5719
    // is one unit short of the far corner at 6090, 5720.
    controller.ClickPane(PaneSide::LeftPane, 5091, 4721);
    controller.ClickPane(PaneSide::RightPane, 6089, 5719);
    // The sound file comes from the same photos folder as the pictures.
    EXPECT_EQ(sounds.played, (Writes{photo("sound.wav"), photo("sound.wav")}));
    EXPECT_EQ(sounds.created, 2);  // a fresh player for every hit
    EXPECT_TRUE(view.nextEnabled);
}

TEST_F(GameControllerTest, OnlyTheLastPressBeforeNextCounts)
{
    startAt("艾", false);
    controller.ClickPane(PaneSide::LeftPane, 2640, 4320);
    // A miss after a hit turns Next back off, so only the latest press decides.
    controller.ClickPane(PaneSide::RightPane, 0, 0);
    EXPECT_FALSE(view.nextEnabled);
    controller.ClickPane(PaneSide::RightPane, 2640, 4320);
    EXPECT_TRUE(view.nextEnabled);
}

TEST_F(GameControllerTest, PressesOnASquareEdgeMissAndOneTwipInsideHits)
{
    // 艾: 2140, 3820. Each row is one press after a hit that enabled Next.
    const struct {
        float x, y;
        bool hit;
    } presses[] = {
        {2140, 4320, false}, {3140, 4320, false}, {2640, 3820, false}, {2640, 4820, false},
        {2141, 3821, true},  {3139, 4819, true},  {2141, 4819, true},  {3139, 3821, true},
    };
    for (const auto& press : presses) {
        // Next starts on in every round, so a miss shows up as a write of false.
        startAt("艾", true);
        controller.ClickPane(PaneSide::LeftPane, press.x, press.y);
        // Each row's first four points lie on an edge of 2140..3140 × 3820..4820 and must miss;
        // the last four are one unit inside and must hit.
        EXPECT_EQ(view.nextEnabled, press.hit) << press.x << ", " << press.y;
    }
}

TEST_F(GameControllerTest, TheMovedLevelTestsEachPaneAgainstItsOwnSquare)
{
    const struct {
        PaneSide side;
        float x, y;
        bool hit;
    } presses[] = {
        {PaneSide::LeftPane, 1620, 3000, true},
        {PaneSide::RightPane, 1620, 3000, false},
        {PaneSide::RightPane, 5280, 2250, true},
        {PaneSide::LeftPane, 5280, 2250, false},
    };
    for (const auto& press : presses) {
        // Next starts opposite to the expected result, so each press must change it.
        startAt("牡荆", !press.hit);
        // The left square of 牡荆 has its corner at 1120, 2500 and the right one at 4780, 1750, so
        // each point is the centre of only one pane's square.
        controller.ClickPane(press.side, press.x, press.y);
        EXPECT_EQ(view.nextEnabled, press.hit);
    }
}

TEST_F(GameControllerTest, WhileTheHintIsShownPressesAreTestedAsBefore)
{
    startAt("艾", false);
    controller.PressHint();
    controller.PressHint();
    // A repeated Hint writes the right picture again and touches nothing else.
    EXPECT_EQ(view.writes, (Writes{"RightPanePicture=" + photo("提示 艾.jpg"), "RightPanePicture=" + photo("提示 艾.jpg")}));
    controller.ClickPane(PaneSide::RightPane, 2640, 4320);
    EXPECT_TRUE(view.nextEnabled);
    // The left pane keeps the recording view's initial value, because no step wrote it.
    EXPECT_EQ(view.leftPicture, "design:left");
}

TEST_F(GameControllerTest, ATypedNameBecomesTheCurrentLevel)
{
    startAt("紫玉兰", false);
    // The name is changed behind the controller's back. The next press is tested against 牡荆's
    // right square, whose centre is 5280, 2250.
    view.currentName = "牡荆";  // the player typed it
    controller.ClickPane(PaneSide::RightPane, 5280, 2250);
    EXPECT_TRUE(view.nextEnabled);
    EXPECT_EQ(view.labelText, "第1张");  // the label waits for the next Next
    controller.PressNext();
    // Next continues from the typed level 54 to level 55.
    EXPECT_EQ(view.currentName, "桔梗");
    EXPECT_EQ(view.labelText, "第55张");
}

TEST_F(GameControllerTest, ATypedTextThatIsNoLevelMakesPressesNextAndHintDoNothing)
{
    // None of these strings matches a level exactly: padded names, the empty string, and text
    // shaped like a path.
    for (const char* typed : {"艾 ", " 艾", "", "hello", "../etc/passwd"}) {
        startAt(typed, true);
        // The fixture view is reused across rounds, so its writes are cleared each time.
        view.writes.clear();
        controller.ClickPane(PaneSide::LeftPane, 2640, 4320);
        controller.ClickPane(PaneSide::LeftPane, 0, 0);
        controller.PressNext();
        controller.PressHint();
        EXPECT_TRUE(view.writes.empty()) << '"' << typed << '"';
        // sounds is never cleared, so this also checks that no earlier round played anything.
        EXPECT_TRUE(sounds.played.empty());
    }
}

TEST_F(GameControllerTest, TypedEndBehavesAsTheEndState)
{
    startAt("END", false);
    // This point lies inside level 1's square, yet at END it neither writes nor plays.
    controller.ClickPane(PaneSide::LeftPane, 5590, 5220);
    controller.PressHint();
    EXPECT_EQ(view.writes, (Writes{"HintCaption=:D 不用再受煎熬了。", "HintEnabled=false"}));
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(GameControllerTest, RestartAfterAHitKeepsNextSoItLeadsStraightToLevelTwo)
{
    startAt("菊花", false);
    // 3885, 3630 is a hit on 菊花's left pane, which turns Next on.
    controller.ClickPane(PaneSide::LeftPane, 3885, 3630);
    controller.PressRestart();
    // Restart writes no NextEnabled, so the earlier hit still lets the player advance.
    EXPECT_TRUE(view.nextEnabled);
    controller.PressNext();
    EXPECT_EQ(view.currentName, "艾");
    EXPECT_EQ(view.labelText, "第2张");
    EXPECT_FALSE(view.nextEnabled);
}

TEST_F(GameControllerTest, PlayingThroughEveryLevelEndsAtTheEndPair)
{
    // Restart puts the game at level 1 whatever the view held before.
    controller.PressRestart();
    for (const Level& level : LevelTable) {
        ASSERT_EQ(view.currentName, level.Name);
        const TargetSquare& square = level.RightSquare;
        // Adding 500 to the corner aims at the square's centre. This lands inside even for squares
        // that overhang the picture.
        controller.ClickPane(PaneSide::RightPane, square.Left + 500.0f, square.Top + 500.0f);
        ASSERT_TRUE(view.nextEnabled) << level.Name;
        controller.PressNext();
    }
    EXPECT_EQ(view.currentName, "END");
    EXPECT_EQ(view.nextCaption, "恭喜您，通关了！");
    EXPECT_FALSE(view.nextEnabled);
    // Moving to END writes no label, so the label keeps level 132's text.
    EXPECT_EQ(view.labelText, "第132张");
    EXPECT_EQ(view.leftPicture, photo("END.jpg"));
    EXPECT_EQ(view.rightPicture, photo("复件 END.jpg"));
    // One hit per level, 132 in all.
    EXPECT_EQ(sounds.played.size(), 132u);
}

TEST_F(GameControllerTest, AFailingPaneWriteStopsTheOperationThere)
{
    const struct {
        const char* description;
        const char* name;
        std::string unreadable;
        std::function<void(GameController&)> event;
        Writes writesBefore;
    } cases[] = {
        {"Next, left picture", "紫玉兰", photo("艾.jpg"), [](GameController& c) { c.PressNext(); }, {}},
        {"Next, right picture", "紫玉兰", photo("复件 艾.jpg"), [](GameController& c) { c.PressNext(); },
         {"LeftPanePicture=" + photo("艾.jpg")}},
        {"Next to the end, right picture", "紫苏", photo("复件 END.jpg"), [](GameController& c) { c.PressNext(); },
         {"LeftPanePicture=" + photo("END.jpg")}},
        {"Hint", "艾", photo("提示 艾.jpg"), [](GameController& c) { c.PressHint(); }, {}},
        {"Restart, left picture", "艾", photo("紫玉兰.jpg"), [](GameController& c) { c.PressRestart(); },
         {"CurrentName=紫玉兰"}},
        {"Restart, right picture", "艾", photo("复件 紫玉兰.jpg"), [](GameController& c) { c.PressRestart(); },
         {"CurrentName=紫玉兰", "LeftPanePicture=" + photo("紫玉兰.jpg")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        RecordingView fresh;
        RecordingWavePlayers freshSounds;
        GameController game(fresh, PictureFolder("/game"), freshSounds.factory());
        fresh.currentName = c.name;
        // Next starts on. Its staying on at the end shows that no write after the failing one
        // happened.
        fresh.nextEnabled = true;
        // A path in unreadable makes the recording view fail when that picture is written to a
        // pane.
        fresh.unreadable.insert(PathFromUtf8(c.unreadable));

        try {
            c.event(game);
            // Reached only when the event did not throw.
            ADD_FAILURE() << "no PictureLoadError";
        } catch (const PictureLoadError& error) {
            // The error carries the failing path, and its message contains it too.
            EXPECT_EQ(Utf8FromPath(error.File()), c.unreadable);
            EXPECT_NE(std::string(error.what()).find(c.unreadable), std::string::npos);
        }
        // Only the writes that come before the failing one are recorded. For Restart this means
        // CurrentName goes first, then the left picture, then the right.
        EXPECT_EQ(fresh.writes, c.writesBefore);
        EXPECT_TRUE(fresh.nextEnabled);  // never reached the later writes
    }
}

TEST_F(GameControllerTest, AGameGoesOnAfterAFailedWrite)
{
    // Next writes the pictures before CurrentName. The failed write therefore leaves the name at
    // 紫玉兰, and the retry starts again from level 1.
    view.unreadable.insert(PathFromUtf8(photo("艾.jpg")));
    startAt("紫玉兰", true);
    EXPECT_THROW(controller.PressNext(), PictureLoadError);
    view.unreadable.clear();
    controller.PressNext();
    EXPECT_EQ(view.currentName, "艾");
}

}  // namespace
}  // namespace quillow
