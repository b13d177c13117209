// SPDX-License-Identifier: MIT
// "BGM.mp3": 32 bars of calm music in C major pentatonic at 80 beats a
// minute, 96 seconds that loop. A music-box melody sings over a slow string
// pad and a soft bass; in the middle sections a quiet harp flows in eighths.
//
//   bars  1-8   A   the tune, pad and bass alone         C Em Am G | F C F G
//   bars  9-16  B   lower, longer notes; the harp enters Am Em F C | Am Em F G
//   bars 17-24  A'  the tune again, decorated            C Em Am G | F C F G
//   bars 25-32  coda up to high C and home, the harp
//               leaves, the last chord rings out         F G Em Am | F G C -
//
// The piece ends on the chord it starts with and the final bar lets everything
// ring out to silence, so the loop returns to the opening in time and without a
// click.

#include "sounds.h"

#include "encoding.h"
#include "random.h"
#include "steady_math.h"
#include "synth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quillow::photos {

namespace {

using namespace sound;

constexpr double BeatsPerMinute = 80.0;
constexpr int BeatsPerBar = 4;
constexpr int KilobitsPerSecond = 160;
constexpr double MusicPeak = 0.5;  // -6 dBFS
constexpr double FadeInSeconds = 0.02;
constexpr double FadeOutSeconds = 1.5;

constexpr int BeatSamples = samplesFor(60.0 / BeatsPerMinute);  // 33075: 0.75 s exactly

// How the accompaniment plays a bar.
enum class Texture {
    Plain,    // pad, and the bass's root held through the bar
    Flowing,  // pad, bass on root and fifth, and the harp's broken chord
    Silent,   // nothing new: the last chord rings out
};

struct Bar {
    std::string_view chord;
    std::string_view melody;  // NOTE OCTAVE : BEATS, or r : BEATS for a rest
    Texture texture;
};

constexpr Bar Score[]{
    // A
    {"C", "E5:1 G5:1 A5:1 G5:1", Texture::Plain},
    {"Em", "E5:2 D5:1 E5:1", Texture::Plain},
    {"Am", "C5:1 D5:1 E5:1 A4:1", Texture::Plain},
    {"G", "D5:3 r:1", Texture::Plain},
    {"F", "A5:1 G5:1 E5:1 D5:1", Texture::Plain},
    {"C", "E5:2 G4:1 C5:1", Texture::Plain},
    {"F", "D5:1 C5:1 A4:1 C5:1", Texture::Plain},
    {"G", "D5:1.5 E5:.5 D5:2", Texture::Plain},
    // B
    {"Am", "A4:1.5 C5:.5 E5:2", Texture::Flowing},
    {"Em", "G5:1.5 E5:.5 D5:2", Texture::Flowing},
    {"F", "C5:1.5 A4:.5 C5:1 D5:1", Texture::Flowing},
    {"C", "E5:3 r:1", Texture::Flowing},
    {"Am", "A5:1.5 G5:.5 E5:2", Texture::Flowing},
    {"Em", "G5:2 E5:1 D5:1", Texture::Flowing},
    {"F", "C5:1.5 D5:.5 A4:2", Texture::Flowing},
    {"G", "G4:1 A4:1 D5:2", Texture::Flowing},
    // A'
    {"C", "E5:1 G5:.5 A5:.5 G5:1 E5:1", Texture::Flowing},
    {"Em", "E5:1.5 D5:.5 E5:1 G5:1", Texture::Flowing},
    {"Am", "A5:2 G5:1 E5:1", Texture::Flowing},
    {"G", "D5:1 E5:.5 D5:.5 G4:2", Texture::Flowing},
    {"F", "A5:1.5 G5:.5 E5:1 D5:1", Texture::Flowing},
    {"C", "E5:1 C5:1 G4:2", Texture::Flowing},
    {"F", "A4:1 C5:1 D5:1 E5:1", Texture::Flowing},
    {"G", "D5:2 r:2", Texture::Flowing},
    // Coda
    {"F", "C6:2 A5:1 G5:1", Texture::Flowing},
    {"G", "G5:2 D5:2", Texture::Flowing},
    {"Em", "E5:1.5 G5:.5 E5:1 D5:1", Texture::Flowing},
    {"Am", "C5:2 A4:2", Texture::Flowing},
    {"F", "C5:1 D5:1 E5:1 G5:1", Texture::Plain},
    {"G", "A5:1.5 G5:.5 D5:2", Texture::Plain},
    {"C", "C5:4", Texture::Plain},
    {"", "r:4", Texture::Silent},
};

struct Chord {
    std::string_view name;
    int root;  // the bass's note, F2 to E3
    int third;  // semitones above the root
    std::array<int, 4> pad;  // a close voicing from G3 to A4
};

constexpr Chord Chords[]{
    {"C", 48, 4, {55, 60, 64, 67}},
    {"Em", 52, 3, {55, 59, 64, 67}},
    {"Am", 45, 3, {57, 60, 64, 69}},
    {"G", 43, 4, {55, 59, 62, 67}},
    {"F", 41, 4, {57, 60, 65, 69}},
};

const Chord& chordNamed(std::string_view name)
{
    for (const Chord& chord : Chords) {
        if (chord.name == name) return chord;
    }
    throw std::logic_error("no chord " + std::string(name));
}

struct Note {
    double beat;   // from the start of the bar
    double beats;  // how long it is held
    int midi;      // -1 for a rest
};

int midiOf(std::string_view name)
{
    static constexpr std::string_view Letters = "C D EF G A B";
    const auto letter = Letters.find(name.empty() ? ' ' : name[0]);
    if (name.size() != 2 || letter == std::string_view::npos || name[0] == ' ' || name[1] < '0' || name[1] > '8') {
        throw std::logic_error("bad note " + std::string(name));
    }
    return 12 * (name[1] - '0' + 1) + static_cast<int>(letter);
}

std::vector<Note> parseBar(std::string_view text)
{
    std::vector<Note> notes;
    double beat = 0.0;
    while (!text.empty()) {
        const auto space = text.find(' ');
        const std::string_view token = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (token.empty()) continue;
        const auto colon = token.find(':');
        if (colon == std::string_view::npos) throw std::logic_error("bad note " + std::string(token));
        const std::string_view name = token.substr(0, colon);
        std::string_view length = token.substr(colon + 1);
        // from_chars wants a digit before the point.
        const std::string digits = length.starts_with('.') ? "0" + std::string(length) : std::string(length);
        double beats = 0.0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), beats);
        if (error != std::errc{} || end != digits.data() + digits.size() || beats <= 0.0) {
            throw std::logic_error("bad length " + std::string(token));
        }
        notes.push_back({beat, beats, name == "r" ? -1 : midiOf(name)});
        beat += beats;
    }
    if (beat != BeatsPerBar) throw std::logic_error("a bar of the tune is not four beats long");
    return notes;
}

// A music box: nearly pure, its overtones fading fast.
const PluckTimbre MusicBox{
    {{1.0, 1.00, 1.5}, {2.0, 0.28, 0.6}, {3.0, 0.09, 0.3}, {4.0, 0.04, 0.18}},
    0.004,
    0.45,
};

// A soft harp, darker than the tune.
const PluckTimbre Harp{
    {{1.0, 1.00, 1.2}, {2.0, 0.18, 0.5}, {3.0, 0.05, 0.25}},
    0.006,
    0.35,
};

// A round bass, barely more than a sine.
const PluckTimbre Bass{
    {{1.0, 1.00, 2.5}, {2.0, 0.15, 0.8}},
    0.012,
    0.3,
};

// A string pad with a gentle slope of harmonics; slow to swell, slow to go.
const SwellTimbre Pad{
    {{1.0, 1.00, 0.0}, {2.0, 0.30, 0.0}, {3.0, 0.10, 0.0}, {4.0, 0.04, 0.0}},
    0.9,
    1.6,
};

struct Voice {
    double gain;
    double pan;
    double reverb;
};

constexpr Voice MelodyVoice{0.30, 0.12, 0.45};
constexpr Voice HarpVoice{0.12, -0.30, 0.50};
constexpr Voice BassVoice{0.32, 0.0, 0.08};
constexpr Voice PadVoice{0.045, 0.7, 0.35};  // each note twice, detuned, to both sides
constexpr double PadDetuneCents = 3.0;
constexpr double RoomGain = 0.9;

// The harp's broken chord, in eighths: root, fifth, octave, tenth, twelfth and
// back down; and how strongly each is plucked.
constexpr std::array<int, 8> HarpSteps{0, 7, 12, -1, 19, -1, 12, 7};  // -1: the third, an octave up
constexpr std::array<double, 8> HarpAccents{1.0, 0.7, 0.8, 0.7, 0.9, 0.7, 0.8, 0.7};

// A note of the same pitch and length on the same instrument is the same
// samples every time it sounds: each is rendered once.
class RenderedNotes {
public:
    const std::vector<double>& plucked(const PluckTimbre& timbre, int midi, double heldSeconds)
    {
        const Key key{&timbre, midi, 0.0, heldSeconds};
        auto found = notes_.find(key);
        if (found == notes_.end()) found = notes_.emplace(key, pluck(timbre, noteFrequency(midi), heldSeconds)).first;
        return found->second;
    }

    const std::vector<double>& swelled(const SwellTimbre& timbre, int midi, double cents, double heldSeconds)
    {
        const Key key{&timbre, midi, cents, heldSeconds};
        auto found = notes_.find(key);
        if (found == notes_.end()) {
            found = notes_.emplace(key, swell(timbre, noteFrequency(midi, cents), heldSeconds)).first;
        }
        return found->second;
    }

private:
    using Key = std::tuple<const void*, int, double, double>;
    std::map<Key, std::vector<double>> notes_;
};

constexpr int Bars = static_cast<int>(std::size(Score));
constexpr double BeatSeconds = static_cast<double>(BeatSamples) / SampleRate;

// The score played bar by bar into one mix. The order of the random draws is
// part of the music: the tune's, then the harp's, bar after bar.
class Performance {
public:
    Performance() : mix_(static_cast<std::size_t>(Bars) * BeatsPerBar * static_cast<std::size_t>(BeatSamples)) {}

    void play(int barIndex, const Bar& bar)
    {
        playTune(barIndex, bar.melody);
        if (bar.texture == Texture::Silent) return;
        const Chord& chord = chordNamed(bar.chord);
        playPad(barIndex, chord);
        if (bar.texture == Texture::Flowing) {
            playWalkingBass(barIndex, chord);
            playHarp(barIndex, chord);
        } else {
            mix_.add(rendered_.plucked(Bass, chord.root, BeatsPerBar * BeatSeconds), frameAt(barIndex, 0),
                     BassVoice.gain, BassVoice.pan, BassVoice.reverb);
        }
    }

    Mix& mix() { return mix_; }

private:
    std::ptrdiff_t frameAt(int barIndex, double beat) const
    {
        return static_cast<std::ptrdiff_t>(barIndex) * BeatsPerBar * BeatSamples + samplesFor(beat * BeatSeconds);
    }

    int jitter(double seconds) { return samplesFor(random_.uniform(-seconds, seconds)); }

    // A human touch: each note a little early or late, the first of the bar
    // a little stronger.
    void playTune(int barIndex, std::string_view melody)
    {
        for (const Note& note : parseBar(melody)) {
            if (note.midi < 0) continue;
            const double accent = note.beat == 0.0 ? 1.0 : 0.92;
            const std::vector<double>& sound = rendered_.plucked(MusicBox, note.midi, note.beats * BeatSeconds);
            const std::ptrdiff_t start = std::max<std::ptrdiff_t>(frameAt(barIndex, note.beat) + jitter(0.008), 0);
            const double gain = MelodyVoice.gain * accent * random_.uniform(0.9, 1.0);
            mix_.add(sound, start, gain, MelodyVoice.pan, MelodyVoice.reverb);
        }
    }

    void playPad(int barIndex, const Chord& chord)
    {
        for (const int midi : chord.pad) {
            for (const double side : {-1.0, 1.0}) {
                const std::vector<double>& sound =
                    rendered_.swelled(Pad, midi, side * PadDetuneCents, BeatsPerBar * BeatSeconds);
                mix_.add(sound, frameAt(barIndex, 0), PadVoice.gain, side * PadVoice.pan, PadVoice.reverb);
            }
        }
    }

    // The root for two beats, then its fifth: above it, or below when that
    // would climb past E3.
    void playWalkingBass(int barIndex, const Chord& chord)
    {
        const int fifth = chord.root + 7 <= 52 ? chord.root + 7 : chord.root - 5;
        mix_.add(rendered_.plucked(Bass, chord.root, 2 * BeatSeconds), frameAt(barIndex, 0), BassVoice.gain,
                 BassVoice.pan, BassVoice.reverb);
        mix_.add(rendered_.plucked(Bass, fifth, 2 * BeatSeconds), frameAt(barIndex, 2), 0.8 * BassVoice.gain,
                 BassVoice.pan, BassVoice.reverb);
    }

    void playHarp(int barIndex, const Chord& chord)
    {
        for (std::size_t step = 0; step < HarpSteps.size(); ++step) {
            const int midi = chord.root + (HarpSteps[step] < 0 ? 12 + chord.third : HarpSteps[step]);
            // One draw after the other: the order of a call's arguments is unspecified.
            const std::ptrdiff_t start = frameAt(barIndex, 0.5 * static_cast<double>(step)) + jitter(0.005);
            const double gain = HarpVoice.gain * HarpAccents[step] * random_.uniform(0.9, 1.0);
            mix_.add(rendered_.plucked(Harp, midi, 0.5 * BeatSeconds), start, gain, HarpVoice.pan, HarpVoice.reverb);
        }
    }

    Mix mix_;
    RenderedNotes rendered_;
    Random random_{"BGM"};
};

}  // namespace

QByteArray musicMp3()
{
    Performance performance;
    for (int barIndex = 0; barIndex < Bars; ++barIndex) performance.play(barIndex, Score[barIndex]);
    Mix& mix = performance.mix();

    addRoom(mix.send, mix.left, mix.right, RoomGain);

    // Exact silence at both ends, so the loop cannot click, then -6 dBFS.
    fadeEnds(mix.left, samplesFor(FadeInSeconds), samplesFor(FadeOutSeconds));
    fadeEnds(mix.right, samplesFor(FadeInSeconds), samplesFor(FadeOutSeconds));
    const double peak = std::max(peakOf(mix.left), peakOf(mix.right));
    const auto scale = static_cast<float>(MusicPeak / peak);
    for (std::vector<float>* channel : {&mix.left, &mix.right}) {
        for (float& sample : *channel) sample *= scale;
    }

    return mp3File(mix.left, mix.right, SampleRate, KilobitsPerSecond);
}

}  // namespace quillow::photos
