// SPDX-License-Identifier: MIT
// "sound.wav", read back: a plain 16-bit PCM wave at 44.1 kHz, under a
// second, peaking near -6 dBFS, starting and ending in silence, and ringing
// the rising arpeggio E6 G6 C7.

#include "sound_decoding.h"
#include "sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace quillow::photos {
namespace {

using namespace decoding;

class Chime : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bytes_ = new QByteArray(chimeWav());
        wave_ = new Wave(readWave(*bytes_));
    }
    static void TearDownTestSuite()
    {
        delete wave_;
        delete bytes_;
    }

    static const Wave& wave() { return *wave_; }
    static const QByteArray& bytes() { return *bytes_; }
    // The channels mixed to one, as fractions of full scale.
    static std::vector<float> mono()
    {
        std::vector<float> mixed(wave().frames());
        for (int channel = 0; channel < wave().channels; ++channel) {
            const std::vector<float> samples = wave().channel(channel);
            for (std::size_t n = 0; n < mixed.size(); ++n) mixed[n] += samples[n] / static_cast<float>(wave().channels);
        }
        return mixed;
    }

private:
    static inline QByteArray* bytes_ = nullptr;
    static inline Wave* wave_ = nullptr;
};

TEST_F(Chime, IsAPlainPcmWaveAt44100Hz)
{
    ASSERT_EQ(wave().fault, "");
    EXPECT_EQ(wave().formatTag, 1);  // PCM: what every player reads
    EXPECT_TRUE(wave().channels == 1 || wave().channels == 2) << wave().channels;
    EXPECT_EQ(wave().sampleRate, 44100);
    EXPECT_EQ(wave().bitsPerSample, 16);
    EXPECT_EQ(wave().blockAlign, 2 * wave().channels);
    EXPECT_EQ(wave().byteRate, 44100 * wave().blockAlign);
}

TEST_F(Chime, LastsBetweenAThirdOfASecondAndASecond)
{
    const double seconds = static_cast<double>(wave().frames()) / 44100.0;
    EXPECT_GE(seconds, 0.3);
    EXPECT_LE(seconds, 1.0);
}

TEST_F(Chime, PeaksNearMinusSixDecibelsWithoutClipping)
{
    int peak = 0;
    for (const std::int16_t sample : wave().samples) peak = std::max(peak, std::abs(int{sample}));
    const double peakDecibels = decibels(peak / 32768.0);
    EXPECT_GT(peakDecibels, -7.5);
    EXPECT_LT(peakDecibels, -5.0);
    EXPECT_LT(peak, 32767);
}

// Soft at both ends: the first and last samples are silence, the start is a
// fade of a few milliseconds (yet still a crisp strike), and the end is the
// tail of a decay, not a cut.
TEST_F(Chime, StartsAndEndsInSilence)
{
    ASSERT_GT(wave().frames(), 4410u);
    const auto ms = [](double milliseconds) { return static_cast<std::size_t>(milliseconds * 44.1); };
    for (int channel = 0; channel < wave().channels; ++channel) {
        SCOPED_TRACE(channel);
        const std::vector<float> samples = wave().channel(channel);
        const double peak = peakOf(samples);
        EXPECT_LE(std::fabs(samples.front()), 1.0 / 32768);
        EXPECT_LE(std::fabs(samples.back()), 1.0 / 32768);
        EXPECT_LT(peakOf(samples, 0, ms(0.5)), 0.02 * peak) << "the first half millisecond is no fade-in";
        EXPECT_GT(peakOf(samples, 0, ms(15)), 0.3 * peak) << "the strike is not crisp";
        EXPECT_LT(peakOf(samples, samples.size() - ms(10)), 0.005 * peak) << "the last 10 ms are not near silence";
        EXPECT_LT(peakOf(samples, samples.size() - ms(50)), 0.05 * peak) << "the end is cut, not decayed";
    }
}

// Each note of the arpeggio rings from its onset, and was not there before.
TEST_F(Chime, RingsTheRisingArpeggio)
{
    struct Note {
        const char* name;
        int midi;
        double onset;  // seconds
    };
    const Note notes[]{{"E6", 88, 0.0}, {"G6", 91, 0.075}, {"C7", 96, 0.150}};
    const std::vector<float> samples = mono();
    const std::size_t window = 2205;  // 50 ms
    for (const Note& note : notes) {
        SCOPED_TRACE(note.name);
        const auto onset = static_cast<std::size_t>(note.onset * 44100.0);
        const double frequency = noteFrequency(note.midi);
        const double after = toneAmplitude(samples, onset + 220, window, frequency, 44100);
        EXPECT_GT(after, 0.05);
        if (onset >= window) {
            EXPECT_LT(toneAmplitude(samples, onset - window, window, frequency, 44100), 0.2 * after);
        }
        // Still ringing when the last note has sounded.
        EXPECT_GT(toneAmplitude(samples, 8820, window, frequency, 44100), 0.01);
    }
}

TEST_F(Chime, IsTheSameBytesEveryTime)
{
    EXPECT_EQ(chimeWav(), bytes());
}

}  // namespace
}  // namespace quillow::photos
