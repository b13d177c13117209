// SPDX-License-Identifier: MIT
// "BGM.mp3", decoded with LAME's own decoder and listened to by measurement:
// constant 160 kbit/s MPEG-1 Layer III at 44.1 kHz stereo, over a minute
// long, silent where the loop joins, modest and steady in level, soft in
// timbre, in C major pentatonic, opening with its tune and coming home to
// its opening chord.

#include "sound_decoding.h"
#include "sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>

namespace quillow::photos {
namespace {

using namespace decoding;

constexpr int Rate = 44100;
// The piece is written at 80 beats a minute, four beats a bar.
constexpr std::size_t BeatSamples = 33075;
constexpr std::size_t BarSamples = 4 * BeatSamples;

using Chroma = std::array<double, 12>;  // C, C#, D ... B; shares of the energy

class Music : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bytes_ = new QByteArray(musicMp3());
        decoded_ = new DecodedMp3(decodeMp3(*bytes_));
        left_ = new std::vector<float>(decoded_->gaplessLeft());
        right_ = new std::vector<float>(decoded_->gaplessRight());
    }
    static void TearDownTestSuite()
    {
        delete right_;
        delete left_;
        delete decoded_;
        delete bytes_;
    }

    static const QByteArray& bytes() { return *bytes_; }
    static const DecodedMp3& decoded() { return *decoded_; }
    // The music as a gapless player plays it.
    static const std::vector<float>& left() { return *left_; }
    static const std::vector<float>& right() { return *right_; }
    static std::vector<float> mono()
    {
        std::vector<float> mixed(left().size());
        for (std::size_t n = 0; n < mixed.size(); ++n) mixed[n] = 0.5f * (left()[n] + right()[n]);
        return mixed;
    }

    // How the energy of the notes from C3 to B5 falls on the twelve pitch
    // classes, over samples[start, start + count).
    static Chroma chroma(const std::vector<float>& samples, std::size_t start, std::size_t count)
    {
        constexpr std::size_t Frame = 8192;
        Chroma energy{};
        const std::size_t end = std::min(start + count, samples.size());
        for (std::size_t frame = start; frame + Frame <= end; frame += Frame) {
            for (int midi = 48; midi < 84; ++midi) {
                const double amplitude = toneAmplitude(samples, frame, Frame, noteFrequency(midi), Rate);
                energy[static_cast<std::size_t>(midi % 12)] += amplitude * amplitude;
            }
        }
        const double total = std::accumulate(energy.begin(), energy.end(), 0.0);
        for (double& share : energy) share /= total;
        return energy;
    }

private:
    static inline QByteArray* bytes_ = nullptr;
    static inline DecodedMp3* decoded_ = nullptr;
    static inline std::vector<float>* left_ = nullptr;
    static inline std::vector<float>* right_ = nullptr;
};

constexpr std::size_t C = 0, Cs = 1, D = 2, Ds = 3, E = 4, F = 5, Fs = 6, G = 7, Gs = 8, A = 9, As = 10, B = 11;

TEST_F(Music, IsConstantBitRateMpeg1Layer3WithoutTags)
{
    const Mp3Frames scan = scanMp3Frames(bytes());
    ASSERT_EQ(scan.fault, "");
    ASSERT_GT(scan.frames.size(), 100u);
    EXPECT_FALSE(scan.id3v2) << "an ID3v2 tag may carry a date";
    EXPECT_FALSE(scan.id3v1);
    // LAME's Info frame comes first: the encoder delay and padding, for
    // players that loop without a gap.
    EXPECT_EQ(bytes().mid(36, 4), "Info");
    for (const Mp3Frame& frame : scan.frames) {
        SCOPED_TRACE(frame.offset);
        EXPECT_EQ(frame.kilobitsPerSecond, 160);
        EXPECT_EQ(frame.sampleRate, 44100);
        EXPECT_NE(frame.channelMode, 3) << "mono";
        if (HasFailure()) break;
    }
}

TEST_F(Music, DecodesToOverAMinuteOfStereoAt44100)
{
    ASSERT_EQ(decoded().fault, "");
    EXPECT_EQ(decoded().sampleRate, 44100);
    EXPECT_EQ(decoded().channels, 2);
    EXPECT_GE(decoded().encoderDelay, 0) << "no Info frame";
    EXPECT_GE(static_cast<double>(left().size()) / Rate, 60.0);
    // A whole number of bars: looped, the music keeps its beat.
    EXPECT_EQ(left().size() % BarSamples, 0u) << left().size();
}

// Where the loop joins, the end must meet the beginning: silence on both
// sides, whether the player cuts the encoder's delay and padding or not.
TEST_F(Music, LoopJoinsInSilence)
{
    ASSERT_EQ(decoded().fault, "");
    struct Case {
        const char* player;
        std::vector<float> left;
        std::vector<float> right;
    };
    const Case cases[]{
        {"gapless", left(), right()},
        {"plays every decoded sample", decoded().left, decoded().right},
    };
    constexpr std::size_t TwoMilliseconds = 88;
    for (const Case& c : cases) {
        for (const auto* channel : {&c.left, &c.right}) {
            SCOPED_TRACE(std::string(c.player) + (channel == &c.left ? ", left" : ", right"));
            ASSERT_GT(channel->size(), 2 * TwoMilliseconds);
            EXPECT_LE(std::fabs(channel->front()), 2.0 / 32768);
            EXPECT_LE(std::fabs(channel->back()), 2.0 / 32768);
            EXPECT_LT(peakOf(*channel, 0, TwoMilliseconds), 0.005);
            EXPECT_LT(peakOf(*channel, channel->size() - TwoMilliseconds), 0.005);
        }
    }
}

TEST_F(Music, PeaksNearMinusSixDecibelsWithoutClipping)
{
    ASSERT_EQ(decoded().fault, "");
    const double peak = decibels(std::max(peakOf(left()), peakOf(right())));
    EXPECT_GT(peak, -8.0);
    EXPECT_LT(peak, -4.5);
    EXPECT_LT(decoded().peakMagnitude, 32767);
    const double rms = decibels(std::hypot(rmsOf(left()), rmsOf(right())) / std::sqrt(2.0));
    EXPECT_GT(rms, -26.0) << "too quiet to hear";
    EXPECT_LT(rms, -15.0) << "too loud to play behind the game";
}

// Every bar is about as loud as the whole, so nothing drops out or surges,
// until the last bar lets the final chord ring out.
TEST_F(Music, StaysSteadyUntilTheLastBarRingsOut)
{
    const std::vector<float> samples = mono();
    ASSERT_GE(samples.size(), 4 * BarSamples);
    const double whole = decibels(rmsOf(samples));
    const std::size_t bars = samples.size() / BarSamples;
    for (std::size_t bar = 0; bar + 1 < bars; ++bar) {
        SCOPED_TRACE(bar + 1);
        const double level = decibels(rmsOf(samples, bar * BarSamples, BarSamples));
        EXPECT_NEAR(level, whole, 4.0);
    }
    EXPECT_LT(decibels(rmsOf(samples, (bars - 1) * BarSamples, BarSamples)), whole - 8.0);
}

// Soft timbres: the first difference of a sine of frequency f has
// 2 sin(pi f / rate) times its RMS, so the ratio gives a mean frequency; a
// shrill mix would have it in the kilohertz.
TEST_F(Music, IsSoftInTimbre)
{
    const std::vector<float> samples = mono();
    double level = 0.0;
    double slope = 0.0;
    for (std::size_t n = 1; n < samples.size(); ++n) {
        level += static_cast<double>(samples[n]) * samples[n];
        const double difference = static_cast<double>(samples[n]) - samples[n - 1];
        slope += difference * difference;
    }
    const double meanFrequency = Rate / std::numbers::pi * std::asin(std::sqrt(slope / level) / 2.0);
    EXPECT_LT(meanFrequency, 1200.0);
    EXPECT_GT(meanFrequency, 150.0);
}

TEST_F(Music, IsInCMajorPentatonic)
{
    const std::vector<float> samples = mono();
    const Chroma shares = chroma(samples, 0, samples.size());
    const double pentatonic = shares[C] + shares[D] + shares[E] + shares[G] + shares[A];
    const double chromatic = shares[Cs] + shares[Ds] + shares[Fs] + shares[Gs] + shares[As];
    EXPECT_GT(pentatonic, 0.85);
    EXPECT_LT(chromatic, 0.03);
    // F and B are heard only in the chords (F, G and E minor).
    EXPECT_LT(shares[F] + shares[B], 0.08);
}

// The first bars' tune, E5 G5 A5 G5 | E5 - D5 E5 | C5 D5 E5 ..., note by
// note: in the beat after each onset, that note is the loudest of the
// tune's notes.
TEST_F(Music, OpensWithItsTune)
{
    struct Note {
        double beat;
        int midi;
    };
    const Note tune[]{{0, 76}, {1, 79}, {2, 81}, {3, 79}, {4, 76}, {6, 74}, {7, 76}, {8, 72}, {9, 74}, {10, 76}};
    const int candidates[]{72, 74, 76, 79, 81, 84};
    const std::vector<float> samples = mono();
    for (const Note& note : tune) {
        SCOPED_TRACE("beat " + std::to_string(note.beat));
        const std::size_t start = static_cast<std::size_t>(note.beat * BeatSamples) + 2205;  // 50 ms in
        int loudest = 0;
        double loudestAmplitude = 0.0;
        for (const int candidate : candidates) {
            const double amplitude = toneAmplitude(samples, start, 13230, noteFrequency(candidate), Rate);
            if (amplitude > loudestAmplitude) {
                loudest = candidate;
                loudestAmplitude = amplitude;
            }
        }
        EXPECT_EQ(loudest, note.midi);
    }
}

// The last chord struck is the first one heard, C major, so the loop comes
// home: C, E and G carry most of the energy at both places.
TEST_F(Music, EndsOnItsOpeningChord)
{
    const std::vector<float> samples = mono();
    ASSERT_GE(samples.size(), 4 * BarSamples);
    struct Place {
        const char* name;
        std::size_t start;
    };
    const Place places[]{
        {"first bar", 0},
        {"last chord", samples.size() - 2 * BarSamples},  // the final bar only rings out
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        // From half a second in, when the pad has swelled.
        const Chroma shares = chroma(samples, place.start + Rate / 2, BarSamples - Rate / 2);
        EXPECT_GT(shares[C] + shares[E] + shares[G], 0.75);
    }
}

TEST_F(Music, IsTheSameBytesEveryTime)
{
    EXPECT_EQ(musicMp3(), bytes());
}

}  // namespace
}  // namespace quillow::photos
