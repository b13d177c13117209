// SPDX-License-Identifier: MIT
#pragma once

#include "music_loop.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace quillow {

// The game's music: a media player on the speakers at half volume, kept
// going by a music loop. Making one starts the platform's media system,
// tens of milliseconds of work, so the program makes it once its window
// is on the screen.
class BackgroundMusic {
public:
    BackgroundMusic()
    {
        speakers_.setVolume(0.5f);
        player_.setAudioOutput(&speakers_);
        // The design's player plays at normal speed.
        player_.setPlaybackRate(1.0);
    }
    BackgroundMusic(const BackgroundMusic&) = delete;
    BackgroundMusic& operator=(const BackgroundMusic&) = delete;

    QMediaPlayer& player() { return player_; }
    MusicLoop& loop() { return loop_; }

private:
    QMediaPlayer player_;
    QAudioOutput speakers_;
    MusicLoop loop_{player_};
};

}  // namespace quillow
