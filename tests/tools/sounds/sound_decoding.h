// SPDX-License-Identifier: MIT
#pragma once

// Reading back what the sound generator wrote, independently of how it wrote
// it: a strict RIFF/WAVE parser, a walk over the MP3 frame headers, LAME's own
// decoder, and a Goertzel filter to ask how loud one frequency is.

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace quillow::photos::decoding {

struct Wave {
    std::string fault;  // empty when the file parsed
    int formatTag = 0;
    int channels = 0;
    int sampleRate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // One channel, as fractions of full scale.
    std::vector<float> channel(int index) const;
};

Wave readWave(const QByteArray& bytes);

struct Mp3Frame {
    int version = 0;    // 1 for MPEG-1
    int layer = 0;      // 3 for Layer III
    int kilobitsPerSecond = 0;
    int sampleRate = 0;
    int channelMode = 0;  // 0 stereo, 1 joint stereo, 2 dual, 3 mono
    int bytes = 0;
    qsizetype offset = 0;
};

struct Mp3Frames {
    std::string fault;  // empty when every byte belonged to a frame
    std::vector<Mp3Frame> frames;
    bool id3v2 = false;  // "ID3" in front
    bool id3v1 = false;  // "TAG" in the last 128 bytes
};

Mp3Frames scanMp3Frames(const QByteArray& bytes);

struct DecodedMp3 {
    std::string fault;
    int sampleRate = 0;
    int channels = 0;
    int encoderDelay = -1;  // from LAME's Info frame, -1 without one
    int encoderPadding = -1;
    // Everything the decoder put out, as a player without gapless support
    // plays it: the encoder's delay and padding included.
    std::vector<float> left;
    std::vector<float> right;
    int peakMagnitude = 0;  // of the 16-bit samples, to spot clipping

    // The music alone, the delay and padding cut off, as a gapless player
    // plays it.
    std::vector<float> gaplessLeft() const;
    std::vector<float> gaplessRight() const;
};

DecodedMp3 decodeMp3(const QByteArray& bytes);

// The amplitude of `frequency` in samples[start, start + count), through a
// Hann window (a full-scale sine there gives about 1).
double toneAmplitude(const std::vector<float>& samples, std::size_t start, std::size_t count, double frequency,
                     int sampleRate);

double peakOf(const std::vector<float>& samples, std::size_t start = 0, std::size_t count = SIZE_MAX);
double rmsOf(const std::vector<float>& samples, std::size_t start = 0, std::size_t count = SIZE_MAX);
double decibels(double amplitude);
double noteFrequency(int midiNote);

}  // namespace quillow::photos::decoding
