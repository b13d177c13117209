// SPDX-License-Identifier: MIT
#pragma once

// The two file formats the game reads: a RIFF/WAVE file of 16-bit PCM, and an
// MPEG-1 Layer III stream encoded by LAME.

#include <QByteArray>

#include <vector>

namespace quillow::photos::sound {

// Mono 16-bit PCM at `sampleRate`, from samples in [-1, 1] (rounded to the
// nearest step, clamped at full scale).
QByteArray waveFile(const std::vector<double>& samples, int sampleRate);

// Constant-bit-rate stereo MP3 from samples in [-1, 1]: no ID3 tag, only
// LAME's "Info" frame up front, which tells players the encoder delay and
// padding so they can loop without a gap.
QByteArray mp3File(const std::vector<float>& left, const std::vector<float>& right, int sampleRate,
                   int kilobitsPerSecond);

}  // namespace quillow::photos::sound
