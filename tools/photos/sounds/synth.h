// SPDX-License-Identifier: MIT
#pragma once

// The few instruments the sounds are made of: additive partials with
// exponential decay (a plucked or struck note), held partials with slow
// swells (a pad), a small room reverb, and the buffers they are mixed into.
// Everything is computed with + - * / and the steady functions, so the same
// score gives the same samples everywhere.

#include <cstddef>
#include <vector>

namespace quillow::photos::sound {

inline constexpr int SampleRate = 44100;

constexpr int samplesFor(double seconds)
{
    return static_cast<int>(seconds * SampleRate + 0.5);
}

// One sine component of a note: its frequency as a multiple of the note's,
// its starting amplitude, and the time in seconds it takes to fall to 1/e
// (0 for a partial that does not decay).
struct Partial {
    double ratio;
    double amplitude;
    double decay;
};

// A struck note: every partial starts at once and decays. After the note's
// held time a damper adds a further decay of time constant `damping`.
struct PluckTimbre {
    std::vector<Partial> partials;
    double attack;   // seconds of raised-cosine fade-in from silence
    double damping;  // seconds, 1/e time of the damper once the note is let go
};

// The note from its onset until it has fallen below -80 dB, at amplitude 1
// for the sum of the partials' amplitudes as given.
std::vector<double> pluck(const PluckTimbre& timbre, double frequency, double heldSeconds);

// A held note: raised-cosine swell up over `attack`, steady while held, and a
// raised-cosine fall to exact silence over `release` after it.
struct SwellTimbre {
    std::vector<Partial> partials;  // decay is ignored
    double attack;
    double release;
};

std::vector<double> swell(const SwellTimbre& timbre, double frequency, double heldSeconds);

// 0.5 - 0.5 cos(pi n / count) for n = 0 .. count - 1: a smooth rise from
// exact zero towards one.
std::vector<double> raisedCosineRise(int count);

// Fades the first samples up from exact silence and the last ones down to
// it, along raised cosines; the first and last samples become exactly 0.
void fadeEnds(std::vector<double>& samples, int fadeInSamples, int fadeOutSamples);
void fadeEnds(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples);

// Two channels of floats, and a mono send to the reverb.
struct Mix {
    explicit Mix(std::size_t frames) : left(frames), right(frames), send(frames) {}

    // Adds a note starting at frame `start`, at `gain`, placed at `pan`
    // (-1 left, 0 centre, +1 right, constant power), sending `reverb` of it
    // to the reverb. Whatever falls past the end is dropped.
    void add(const std::vector<double>& note, std::ptrdiff_t start, double gain, double pan, double reverb);

    std::vector<float> left;
    std::vector<float> right;
    std::vector<float> send;
};

// A Schroeder-Moorer room (eight damped combs and four all-passes a channel,
// after Jezar's Freeverb), mono in, stereo out, added into `left` and `right`
// at `gain`.
struct RoomSettings {
    double feedback = 0.84;  // of the combs: the length of the tail
    double damping = 0.25;   // high frequencies die sooner by this much
};

void addRoom(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right, double gain,
             RoomSettings settings = {});

// The largest magnitude among the samples.
double peakOf(const std::vector<float>& samples);

}  // namespace quillow::photos::sound
