// SPDX-License-Identifier: MIT
// The libm-free functions the sounds are computed with agree with the
// standard library to within a few units in the last place.

#include "steady_math.h"
#include "synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillow::photos::sound {
namespace {

TEST(SteadyMath, SineAndCosineMatchTheLibrary)
{
    // The angles cover zero, a tiny value, the quadrant edges, negatives and values well past 2π,
    // so any argument reduction inside the functions is exercised as well as the core
    // approximation.
    const double angles[]{0.0, 1e-9, 0.001, 0.3, Pi / 4, 1.0, Pi / 2, 2.5, Pi, 4.0, 2 * Pi, -0.7, -3.0, 10.0, 123.456};
    for (const double x : angles) {
        SCOPED_TRACE(x);
        // An absolute tolerance is enough here because sine and cosine never exceed 1 in
        // magnitude.
        EXPECT_NEAR(steadySin(x), std::sin(x), 4e-15);
        EXPECT_NEAR(steadyCos(x), std::cos(x), 4e-15);
    }
}

TEST(SteadyMath, ExponentialMatchesTheLibrary)
{
    const double powers[]{0.0, -1e-6, -2.3e-5, 1e-3, -0.5, 0.5, 1.0, -1.0, 3.7, -9.3, 20.0, -40.0};
    for (const double x : powers) {
        SCOPED_TRACE(x);
        // The ratio is checked rather than the difference because exp spans many magnitudes:
        // exp(20) is about 4.85e8 and exp(-40) about 4.2e-18, so only a relative bound means the
        // same thing at both ends.
        EXPECT_NEAR(steadyExp(x) / std::exp(x), 1.0, 4e-15);
    }
    // Far below the representable range the result must underflow to exactly zero, not to a
    // denormal or a garbage value.
    EXPECT_EQ(steadyExp(-1000.0), 0.0);
}

TEST(SteadyMath, NoteFrequenciesAreEqualTempered)
{
    struct Case {
        double midi;
        double cents;
        double hertz;
    };
    // Each case follows 440·2^((midi−69)/12 + cents/1200): 81 is twelve semitones above 69, so
    // 880; +100 cents equals midi 70, giving 466.16; −3 cents gives 440·2^(−0.0025) ≈ 439.238.
    const Case cases[]{
        {69, 0, 440.0},          // A4
        {81, 0, 880.0},          // A5
        {60, 0, 261.6255653},    // C4
        {76, 0, 659.2551138},    // E5
        {96, 0, 2093.004522},    // C7
        {69, 100, 466.1637615},  // a semitone up is 100 cents
        {69, -3, 439.2381983},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.midi);
        EXPECT_NEAR(noteFrequency(c.midi, c.cents), c.hertz, 1e-6);
    }
}

TEST(Synth, NotesStartFromSilenceAndEndInIt)
{
    const PluckTimbre pluckTimbre{{{1.0, 1.0, 0.5}, {2.0, 0.3, 0.2}}, 0.004, 0.3};
    const SwellTimbre swellTimbre{{{1.0, 1.0, 0.0}, {3.0, 0.2, 0.0}}, 0.5, 0.8};
    const std::vector<double> plucked = pluck(pluckTimbre, 440.0, 0.5);
    const std::vector<double> swelled = swell(swellTimbre, 220.0, 1.0);
    for (const auto* note : {&plucked, &swelled}) {
        ASSERT_GT(note->size(), 1000u);
        EXPECT_EQ(note->front(), 0.0);
        EXPECT_LT(std::fabs(note->back()), 1e-4);
        double peak = 0.0;
        for (const double sample : *note) peak = std::max(peak, std::fabs(sample));
        // The peak must be clearly audible, yet it may pass 1.0 because the partials add up.
        EXPECT_GT(peak, 0.5);
        EXPECT_LT(peak, 1.3);
    }
    // The pluck lasts until it is 80 dB down: held 0.5 s, then damped.
    EXPECT_LT(plucked.size(), static_cast<std::size_t>(samplesFor(0.5 + 9.3 * 0.3)));
    // The swell has a fixed length, its 1.0 s plus 0.8 s more, as converted by samplesFor, so its
    // size is checked for equality.
    EXPECT_EQ(swelled.size(), static_cast<std::size_t>(samplesFor(1.0 + 0.8)));
}

TEST(Synth, RaisedCosineRisesFromZeroTowardsOne)
{
    const std::vector<double> rise = raisedCosineRise(1000);
    ASSERT_EQ(rise.size(), 1000u);
    EXPECT_EQ(rise.front(), 0.0);
    // The midpoint of a raised cosine is exactly half way, 0.5; the last sample need only come
    // within 1e-4 of 1.
    EXPECT_NEAR(rise[500], 0.5, 1e-12);
    EXPECT_NEAR(rise.back(), 1.0, 1e-4);
    // is_sorted checks that no sample is lower than the one before it, so the rise never dips.
    EXPECT_TRUE(std::is_sorted(rise.begin(), rise.end()));
}

}  // namespace
}  // namespace quillow::photos::sound
