// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <string>

namespace quillow::photos::check {

// Why the game's wave player would refuse "sound.wav" or stop short in it:
// it plays what libsndfile opens as WAV, WAVEX or RF64 with 1 to 32
// channels and a rate the sound server takes, read to its end. Empty when
// the file plays.
std::string waveFault(const QByteArray& bytes);

// Why "BGM.mp3" would not play as music: not MPEG audio, a frame that does
// not decode, or no sound at all. Empty when it decodes to sound.
std::string musicFault(const QByteArray& bytes);

}  // namespace quillow::photos::check
