// SPDX-License-Identifier: MIT
// Plays the real program through all its levels on an X server of its own,
// with real pointer clicks from xdotool and screenshots from ImageMagick,
// against a copy of the build's picture folder beside a copy of the program.

#include "level_table.h"
#include "picture_folder.h"
#include "play_session.h"
#include "screen_probes.h"
#include "screenshot.h"
#include "sink_inputs.h"
#include "wait_until.h"


#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace quillow::e2e {
namespace {

const std::filesystem::path program = QUILLOW_PROGRAM;
const std::filesystem::path photos = program.parent_path() / "photos";

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.prepared());
        session.folder().fillFrom(photos);
        ASSERT_TRUE(session.start());
    }

    PlaySession session{program};
};

TEST_F(PlayThrough, EveryLevelToTheEnd)
{
    // The window opens on the first level's design pictures, which are the
    // folder's own level-1 pair.
    ASSERT_TRUE(session.shows(at::leftPane, LeftPicture(FirstLevel().Name)));

    for (const Level& level : LevelTable) {
        SCOPED_TRACE(std::string(level.Name));
        session.hit(level);
        session.press(at::nextButton);

        const Level* next = NextLevel(level);
        const std::string left = LeftPicture(next ? next->Name : EndName);
        const std::string right = RightPicture(next ? next->Name : EndName);
        ASSERT_TRUE(session.shows(at::leftPane, left)) << "after level " << level.Number;
        // Both panes change in one move: the right one is there with the left.
        ASSERT_TRUE(harness::shows(harness::screenshot(session.display()), at::rightPane,
                                   load(photos / PathFromUtf8(right))))
            << right;
    }
    EXPECT_TRUE(session.game().running());
}

TEST_F(PlayThrough, HintShowsTheRingedPicture)
{
    ASSERT_TRUE(session.shows(at::leftPane, LeftPicture(FirstLevel().Name)));
    session.press(at::hintButton);
    EXPECT_TRUE(session.shows(at::rightPane, HintPicture(FirstLevel().Name)));
    EXPECT_TRUE(session.game().running());
}

// The music starts only after the first frame; a player who presses the
// difference at once still hears the chime, and the music comes too.
TEST_F(PlayThrough, AHitAsSoonAsTheWindowShowsPlaysTheChime)
{
    ASSERT_TRUE(session.shows(at::leftPane, LeftPicture(FirstLevel().Name)));
    session.hit(FirstLevel());
    EXPECT_TRUE(harness::waitUntil([&] { return session.chimePlaying(); }, 10s));
    EXPECT_TRUE(session.nextIs(true));
    // The music: a stream of the game's that is not a chime.
    const QString game = QString::number(session.game().pid());
    EXPECT_TRUE(harness::waitUntil(
        [&] {
            std::set<int> streams = harness::streamsWith(session.soundServer(), "application.process.id", game);
            for (const int chime : session.chimes()) streams.erase(chime);
            return !streams.empty();
        },
        10s));
    EXPECT_TRUE(session.game().running());
}

}  // namespace
}  // namespace quillow::e2e
