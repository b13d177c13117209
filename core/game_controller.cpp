// SPDX-License-Identifier: MIT
#include "game_controller.h"

#include "level_table.h"

#include <utility>

namespace quillow {

GameController::GameController(GameView& view, PictureFolder folder, WavePlayerFactory makeWavePlayer)
    : view_(view), folder_(std::move(folder)), makeWavePlayer_(std::move(makeWavePlayer))
{
}

// Only a name the level table knows counts, so in the end state or with any unknown name a click
// changes nothing; a miss disables Next and a hit enables it before the sound, which plays while
// the caller waits.
void GameController::ClickPane(PaneSide side, float x, float y)
{
    const Level* level = FindLevel(view_.CurrentName());
    if (!level) return;

    const TargetSquare& square = side == PaneSide::LeftPane ? level->LeftSquare : level->RightSquare;
    if (!square.Contains(x, y)) {
        view_.SetNextEnabled(false);
        return;
    }

    view_.SetNextEnabled(true);
    // Whether the sound played changes nothing in the game.
    const std::unique_ptr<WavePlayer> player = makeWavePlayer_();
    // The player takes a UTF-8 path, so the platform path from the picture folder is turned back
    // into UTF-8 text.
    player->FileName(Utf8FromPath(folder_.PicturePath(SoundFile)));
    player->PlaySound();
}

// Does nothing unless the current name is a level; after the last level it moves to the end state
// instead.
void GameController::PressNext()
{
    const Level* level = FindLevel(view_.CurrentName());
    if (!level) return;

    if (const Level* next = NextLevel(*level)) {
        // The pictures are written before the name, so a PictureLoadError leaves the current name
        // on the old level and a later press retries the same step.
        view_.SetLeftPanePicture(folder_.PicturePath(LeftPicture(next->Name)));
        view_.SetRightPanePicture(folder_.PicturePath(RightPicture(next->Name)));
        view_.SetCurrentName(next->Name);
        view_.SetNextEnabled(false);
        view_.SetLabelText(LevelLabel(next->Number));
        return;
    }

    // The label keeps the last level's number.
    view_.SetLeftPanePicture(folder_.PicturePath(LeftPicture(EndName)));
    view_.SetRightPanePicture(folder_.PicturePath(RightPicture(EndName)));
    view_.SetCurrentName(EndName);
    view_.SetNextCaption(EndNextCaption);
    view_.SetNextEnabled(false);
}

// In a level the hint picture replaces the right pane only; in the end state the Hint button is
// retired; any other name is ignored.
void GameController::PressHint()
{
    const std::string name = view_.CurrentName();
    if (FindLevel(name)) {
        view_.SetRightPanePicture(folder_.PicturePath(HintPicture(name)));
    } else if (name == EndName) {
        view_.SetHintCaption(EndHintCaption);
        view_.SetHintEnabled(false);
    }
}

void GameController::PressRestart()
{
    // Next keeps its flag: a hit before the restart still lets the player
    // move on from level 1.
    const Level& first = FirstLevel();
    // Unlike PressNext the name is written first, so a picture that fails to load still leaves the
    // game at level 1.
    view_.SetCurrentName(first.Name);
    view_.SetLeftPanePicture(folder_.PicturePath(LeftPicture(first.Name)));
    view_.SetRightPanePicture(folder_.PicturePath(RightPicture(first.Name)));
    view_.SetHintCaption(HintCaption);
    view_.SetHintEnabled(true);
    view_.SetNextCaption(NextCaption);
    view_.SetLabelText(LevelLabel(first.Number));
}

}  // namespace quillow
