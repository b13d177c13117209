// SPDX-License-Identifier: MIT
#include "synth.h"

#include "steady_math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace quillow::photos::sound {

namespace {

// A group of partials sounding together, each a phasor (re, im) turned
// every sample by its step (cosine, sine) scaled by keep, and so decaying by
// keep. Their sum is the imaginary parts. One complex multiplication a
// partial a sample and no sin or exp in the loop; the four chains are
// independent, so they run side by side in the processor. Unused lanes hold
// zeros.
struct PartialGroup {
    static constexpr std::size_t Lanes = 4;
    std::array<double, Lanes> re{};
    std::array<double, Lanes> im{};
    std::array<double, Lanes> cosine{};
    std::array<double, Lanes> sine{};
    std::array<double, Lanes> keep{};  // the factor each lane falls by a sample

    // Adds the group to out[from, to), each lane's amplitude multiplied by
    // keep[lane] * extraKeep every sample.
    void run(std::vector<double>& out, std::size_t from, std::size_t to, double extraKeep)
    {
        std::array<double, Lanes> stepRe{};
        std::array<double, Lanes> stepIm{};
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            stepRe[lane] = keep[lane] * extraKeep * cosine[lane];
            stepIm[lane] = keep[lane] * extraKeep * sine[lane];
        }
        for (std::size_t n = from; n < to; ++n) {
            out[n] += (im[0] + im[1]) + (im[2] + im[3]);
            for (std::size_t lane = 0; lane < Lanes; ++lane) {
                const double nextRe = re[lane] * stepRe[lane] - im[lane] * stepIm[lane];
                im[lane] = re[lane] * stepIm[lane] + im[lane] * stepRe[lane];
                re[lane] = nextRe;
            }
        }
    }
};

// Clear of the Nyquist frequency: no aliasing, nothing shrill.
bool audible(double frequency)
{
    return frequency > 0.0 && frequency < 0.42 * SampleRate;
}

// The note's partials in groups of four, each starting at phase zero (so the
// note starts from silence) with its own decay; `decays` says whether the
// partials' decay times apply (a pluck) or not (a swell).
std::vector<PartialGroup> groupsFor(const std::vector<Partial>& partials, double frequency, bool decays)
{
    std::vector<PartialGroup> groups;
    std::size_t lane = PartialGroup::Lanes;
    for (const Partial& partial : partials) {
        const double partialFrequency = frequency * partial.ratio;
        if (!audible(partialFrequency)) continue;
        if (lane == PartialGroup::Lanes) {
            groups.emplace_back();
            lane = 0;
        }
        PartialGroup& group = groups.back();
        const double omega = 2.0 * Pi * partialFrequency / SampleRate;
        group.re[lane] = partial.amplitude;
        group.cosine[lane] = steadyCos(omega);
        group.sine[lane] = steadySin(omega);
        group.keep[lane] = decays ? steadyExp(-1.0 / (partial.decay * SampleRate)) : 1.0;
        ++lane;
    }
    return groups;
}

}  // namespace

std::vector<double> raisedCosineRise(int count)
{
    std::vector<double> rise(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0) return rise;
    const double step = Pi / count;
    const double stepRe = steadyCos(step);
    const double stepIm = steadySin(step);
    double re = 1.0;
    double im = 0.0;
    for (double& value : rise) {
        value = 0.5 - 0.5 * re;
        const double nextRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = nextRe;
    }
    return rise;
}

std::vector<double> pluck(const PluckTimbre& timbre, double frequency, double heldSeconds)
{
    if (timbre.damping <= 0.0) throw std::invalid_argument("a pluck needs a damper");
    // Time constants until a partial is below -80 dB, which is e^-9.2.
    constexpr double DecaysToQuiet = 9.3;
    const std::size_t heldSamples = static_cast<std::size_t>(samplesFor(std::max(heldSeconds, 0.0)));
    std::size_t length = 0;
    for (const Partial& partial : timbre.partials) {
        if (partial.decay <= 0.0) throw std::invalid_argument("a plucked partial must decay");
        const double dampedDecay = 1.0 / (1.0 / partial.decay + 1.0 / timbre.damping);
        const auto undamped = static_cast<std::size_t>(samplesFor(DecaysToQuiet * partial.decay));
        const auto damped = heldSamples + static_cast<std::size_t>(samplesFor(DecaysToQuiet * dampedDecay));
        length = std::max(length, std::min(undamped, damped));
    }

    std::vector<double> note(length);
    const double damperKeep = steadyExp(-1.0 / (timbre.damping * SampleRate));
    const std::size_t letGo = std::min(heldSamples, length);
    for (PartialGroup& group : groupsFor(timbre.partials, frequency, true)) {
        group.run(note, 0, letGo, 1.0);
        group.run(note, letGo, length, damperKeep);
    }

    const std::vector<double> rise = raisedCosineRise(samplesFor(timbre.attack));
    for (std::size_t n = 0; n < rise.size() && n < note.size(); ++n) note[n] *= rise[n];
    return note;
}

std::vector<double> swell(const SwellTimbre& timbre, double frequency, double heldSeconds)
{
    const std::size_t heldSamples = static_cast<std::size_t>(samplesFor(std::max(heldSeconds, 0.0)));
    const int releaseSamples = std::max(samplesFor(timbre.release), 1);
    const std::size_t length = heldSamples + static_cast<std::size_t>(releaseSamples);

    std::vector<double> note(length);
    for (PartialGroup& group : groupsFor(timbre.partials, frequency, false)) group.run(note, 0, length, 1.0);

    const std::vector<double> rise = raisedCosineRise(samplesFor(timbre.attack));
    for (std::size_t n = 0; n < rise.size() && n < length; ++n) note[n] *= rise[n];
    // The fall mirrors a rise one sample longer, so it starts at exactly one.
    const std::vector<double> fall = raisedCosineRise(releaseSamples + 1);
    for (int k = 0; k < releaseSamples; ++k) {
        note[heldSamples + static_cast<std::size_t>(k)] *= fall[static_cast<std::size_t>(releaseSamples - k)];
    }
    return note;
}

namespace {

template <typename Sample>
void fadeSamples(std::vector<Sample>& samples, int fadeInSamples, int fadeOutSamples)
{
    if (samples.empty()) return;
    const std::size_t count = samples.size();
    const std::vector<double> rise = raisedCosineRise(fadeInSamples);
    for (std::size_t n = 0; n < rise.size() && n < count; ++n) samples[n] *= static_cast<Sample>(rise[n]);
    // The fall mirrors a rise one sample longer, so it starts at exactly one.
    const std::vector<double> fall = raisedCosineRise(fadeOutSamples + 1);
    const std::size_t fallLength = std::min(count, static_cast<std::size_t>(std::max(fadeOutSamples, 0)));
    for (std::size_t k = 0; k < fallLength; ++k) {
        samples[count - fallLength + k] *= static_cast<Sample>(fall[fallLength - k]);
    }
    samples.front() = 0;
    samples.back() = 0;
}

}  // namespace

void fadeEnds(std::vector<double>& samples, int fadeInSamples, int fadeOutSamples)
{
    fadeSamples(samples, fadeInSamples, fadeOutSamples);
}

void fadeEnds(std::vector<float>& samples, int fadeInSamples, int fadeOutSamples)
{
    fadeSamples(samples, fadeInSamples, fadeOutSamples);
}

void Mix::add(const std::vector<double>& note, std::ptrdiff_t start, double gain, double pan, double reverb)
{
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * Pi / 4.0;
    const double toLeft = gain * steadyCos(angle);
    const double toRight = gain * steadySin(angle);
    const double toSend = gain * reverb;
    const auto frames = static_cast<std::ptrdiff_t>(left.size());
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(start, 0);
    const std::ptrdiff_t end = std::min<std::ptrdiff_t>(start + static_cast<std::ptrdiff_t>(note.size()), frames);
    for (std::ptrdiff_t frame = first; frame < end; ++frame) {
        const double sample = note[static_cast<std::size_t>(frame - start)];
        const auto at = static_cast<std::size_t>(frame);
        left[at] += static_cast<float>(toLeft * sample);
        right[at] += static_cast<float>(toRight * sample);
        send[at] += static_cast<float>(toSend * sample);
    }
}

namespace {

// Freeverb's delay lengths at 44.1 kHz; the right channel's are 23 longer.
constexpr std::array<int, 8> CombLengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> AllPassLengths{556, 441, 341, 225};
constexpr int StereoSpread = 23;
constexpr double InputGain = 0.015;
constexpr double AllPassFeedback = 0.5;

// A delay line fed back through a one-pole low-pass, so each echo is duller.
struct Comb {
    std::vector<double> buffer;
    std::size_t position = 0;
    double filtered = 0.0;

    double process(double input, double feedback, double damping)
    {
        const double output = buffer[position];
        filtered = output * (1.0 - damping) + filtered * damping;
        buffer[position] = input + filtered * feedback;
        if (++position == buffer.size()) position = 0;
        return output;
    }
};

struct AllPass {
    std::vector<double> buffer;
    std::size_t position = 0;

    double process(double input)
    {
        const double delayed = buffer[position];
        buffer[position] = input + delayed * AllPassFeedback;
        if (++position == buffer.size()) position = 0;
        return delayed - input;
    }
};

void addRoomChannel(const std::vector<float>& send, std::vector<float>& out, double gain, RoomSettings settings,
                    int spread)
{
    std::array<Comb, CombLengths.size()> combs;
    for (std::size_t i = 0; i < combs.size(); ++i) {
        combs[i].buffer.assign(static_cast<std::size_t>(CombLengths[i] + spread), 0.0);
    }
    std::array<AllPass, AllPassLengths.size()> allPasses;
    for (std::size_t i = 0; i < allPasses.size(); ++i) {
        allPasses[i].buffer.assign(static_cast<std::size_t>(AllPassLengths[i] + spread), 0.0);
    }

    const std::size_t frames = std::min(send.size(), out.size());
    for (std::size_t n = 0; n < frames; ++n) {
        const double input = send[n] * InputGain;
        double sum = 0.0;
        for (Comb& comb : combs) sum += comb.process(input, settings.feedback, settings.damping);
        for (AllPass& allPass : allPasses) sum = allPass.process(sum);
        out[n] += static_cast<float>(gain * sum);
    }
}

}  // namespace

void addRoom(const std::vector<float>& send, std::vector<float>& left, std::vector<float>& right, double gain,
             RoomSettings settings)
{
    addRoomChannel(send, left, gain, settings, 0);
    addRoomChannel(send, right, gain, settings, StereoSpread);
}

double peakOf(const std::vector<float>& samples)
{
    double peak = 0.0;
    for (const float sample : samples) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

}  // namespace quillow::photos::sound
