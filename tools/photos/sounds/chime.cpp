// SPDX-License-Identifier: MIT
// "sound.wav": a bright rising arpeggio, E6 G6 C7, on a small bell.

#include "sounds.h"

#include "encoding.h"
#include "steady_math.h"
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace quillow::photos {

namespace {

using namespace sound;

constexpr double ChimeSeconds = 0.7;
constexpr double FadeOutSeconds = 0.2;
constexpr double ChimePeak = 0.5;  // -6 dBFS

// Mostly harmonic, so it rings sweetly; a quiet partial at 2.76 (a struck
// bar's second mode) dies within a few hundredths of a second and gives the
// "ting" of the strike; the octave below adds a little body.
const PluckTimbre Bell{
    {
        {0.5, 0.10, 0.25},
        {1.0, 1.00, 0.30},
        {2.0, 0.22, 0.12},
        {2.76, 0.06, 0.04},
        {3.0, 0.07, 0.06},
        {4.0, 0.03, 0.04},
    },
    0.003,  // attack: no click, still a crisp strike
    1.0,
};

struct Strike {
    double seconds;
    int midiNote;
    double gain;
};

constexpr Strike Arpeggio[]{
    {0.000, 88, 0.75},  // E6
    {0.075, 91, 0.85},  // G6
    {0.150, 96, 1.00},  // C7
};

}  // namespace

QByteArray chimeWav()
{
    std::vector<double> samples(static_cast<std::size_t>(samplesFor(ChimeSeconds)));
    for (const Strike& strike : Arpeggio) {
        const std::vector<double> note = pluck(Bell, noteFrequency(strike.midiNote), ChimeSeconds);
        const auto start = static_cast<std::size_t>(samplesFor(strike.seconds));
        for (std::size_t n = 0; n < note.size() && start + n < samples.size(); ++n) {
            samples[start + n] += strike.gain * note[n];
        }
    }

    // The last note is still ringing softly: fade it to exact silence. (The
    // notes' own attacks fade the start in.)
    fadeEnds(samples, 0, samplesFor(FadeOutSeconds));

    double peak = 0.0;
    for (const double sample : samples) peak = std::max(peak, std::fabs(sample));
    for (double& sample : samples) sample *= ChimePeak / peak;
    return waveFile(samples, SampleRate);
}

}  // namespace quillow::photos
