// SPDX-License-Identifier: MIT
#pragma once

#include "game_view.h"
#include "picture_folder.h"
#include "wave_player.h"

namespace quillow {

// The rules of play. Keeps no state: every operation reads the current name
// from the view, looks the level up and writes its results back in a fixed
// order. A PictureLoadError from a pane write passes through to the caller.
class GameController {
public:
    GameController(GameView& view, PictureFolder folder, WavePlayerFactory makeWavePlayer);

    void ClickPane(PaneSide side, float x, float y);
    void PressNext();
    void PressHint();
    void PressRestart();

    // The texts the buttons show besides the ones the window starts with.
    static constexpr std::string_view NextCaption = ":) 下一幅";
    static constexpr std::string_view EndNextCaption = "恭喜您，通关了！";
    static constexpr std::string_view HintCaption = ":( 求解释";
    static constexpr std::string_view EndHintCaption = ":D 不用再受煎熬了。";

private:
    GameView& view_;
    PictureFolder folder_;
    WavePlayerFactory makeWavePlayer_;
};

}  // namespace quillow
