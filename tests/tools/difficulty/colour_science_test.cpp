// SPDX-License-Identifier: MIT
#include "colour_science.h"

#include <gtest/gtest.h>

namespace quillow::difficulty {
namespace {

// One case: two Lab colours and the CIEDE2000 difference published for them, given to four
// decimals.
struct LabPair {
    Lab first;
    Lab second;
    double expected;
};

// From Sharma, Wu and Dalal's supplementary test data (2005), chosen for the
// cases that implementations get wrong: the hue difference and the mean hue
// on either side of the 180-degree wrap, a grey against a colour, the
// order of a pair, the rotation term in the blues, and near-black pairs.
class Ciede2000Test : public ::testing::TestWithParam<LabPair> {};

TEST_P(Ciede2000Test, MatchesThePublishedDifference)
{
    const LabPair& pair = GetParam();
    // A tolerance of 0.00005 is half a unit in the fourth decimal, so the result must round to the
    // listed value.
    EXPECT_NEAR(ciede2000(pair.first, pair.second), pair.expected, 0.00005);
}

// The first three pairs share their second colour. The fourth and fifth are the same colours in
// swapped order with the same 2.3669, so the result must not depend on argument order. Pairs six
// to nine move b by only 0.0002 yet shift the result, for example from 7.1792 to 7.2195.
INSTANTIATE_TEST_SUITE_P(
    SharmaWuDalal, Ciede2000Test,
    ::testing::Values(LabPair{{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
                      LabPair{{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
                      LabPair{{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
                      LabPair{{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
                      LabPair{{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
                      LabPair{{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
                      LabPair{{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
                      LabPair{{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
                      LabPair{{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
                      LabPair{{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
                      LabPair{{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
                      LabPair{{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
                      LabPair{{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
                      LabPair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                      LabPair{{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
                      LabPair{{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
                      LabPair{{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
                      LabPair{{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}));

// One case: an 8-bit sRGB pixel and the L*, a* and b* expected for it.
struct SrgbLab {
    QRgb pixel;
    Lab expected;
};

// The rater's colours come through this conversion: sRGB's primaries and
// white under D65, as every colour reference lists them.
class LabFromRgbTest : public ::testing::TestWithParam<SrgbLab> {};

TEST_P(LabFromRgbTest, MatchesTheReferenceValues)
{
    // Each component is checked to 0.02, the precision of the two-decimal reference values.
    const Lab lab = labFromRgb(GetParam().pixel);
    EXPECT_NEAR(lab.l, GetParam().expected.l, 0.02);
    EXPECT_NEAR(lab.a, GetParam().expected.a, 0.02);
    EXPECT_NEAR(lab.b, GetParam().expected.b, 0.02);
}

// Besides white, black and the three primaries, grey 119 checks the middle of the lightness curve,
// landing at L* 50.03 with no chroma.
INSTANTIATE_TEST_SUITE_P(ColourScience, LabFromRgbTest,
                         ::testing::Values(SrgbLab{qRgb(255, 255, 255), {100.0, 0.0, 0.0}},
                                           SrgbLab{qRgb(0, 0, 0), {0.0, 0.0, 0.0}},
                                           SrgbLab{qRgb(255, 0, 0), {53.24, 80.09, 67.20}},
                                           SrgbLab{qRgb(0, 255, 0), {87.73, -86.18, 83.18}},
                                           SrgbLab{qRgb(0, 0, 255), {32.30, 79.19, -107.86}},
                                           SrgbLab{qRgb(119, 119, 119), {50.03, 0.0, 0.0}}));

// A grey has equal linear components, so a matrix simulation keeps it only if each output
// channel's weights sum to one; the levels include both ends, 0 and 1.
TEST(ColourScience, SimulationsLeaveGreysAlone)
{
    for (const Deficiency deficiency : Deficiencies) {
        for (const double level : {0.0, 0.2, 0.5, 1.0}) {
            // The loop runs over Deficiencies, so any deficiency listed there is checked here too.
            const LinearRgb seen = simulate({level, level, level}, deficiency);
            EXPECT_NEAR(seen.r, level, 1e-5) << deficiencyName(deficiency);
            EXPECT_NEAR(seen.g, level, 1e-5) << deficiencyName(deficiency);
            EXPECT_NEAR(seen.b, level, 1e-5) << deficiencyName(deficiency);
        }
    }
}

// One case: a deficiency and what pure linear red becomes under it.
struct Simulated {
    Deficiency deficiency;
    LinearRgb red;  // what pure linear red becomes: Machado's first column, clamped
};

class SimulateTest : public ::testing::TestWithParam<Simulated> {};

TEST_P(SimulateTest, PureRedBecomesThePublishedMatrixFirstColumn)
{
    // The input (1, 0, 0) picks out the matrix's first column, so each expected entry is given to
    // six decimals, hence the 1e-6 tolerance.
    const LinearRgb seen = simulate({1, 0, 0}, GetParam().deficiency);
    EXPECT_NEAR(seen.r, GetParam().red.r, 1e-6);
    EXPECT_NEAR(seen.g, GetParam().red.g, 1e-6);
    EXPECT_NEAR(seen.b, GetParam().red.b, 1e-6);
}

// Tritanopia leaves red nearly whole, at 1.0 red and 0.004733 blue, while protanopia and
// deuteranopia keep only about 15 and 37 percent of its red.
INSTANTIATE_TEST_SUITE_P(MachadoOliveiraFernandes, SimulateTest,
                         ::testing::Values(Simulated{Deficiency::Protanopia, {0.152286, 0.114503, 0.0}},
                                           Simulated{Deficiency::Deuteranopia, {0.367322, 0.280085, 0.0}},
                                           Simulated{Deficiency::Tritanopia, {1.0, 0.0, 0.004733}}));

}  // namespace
}  // namespace quillow::difficulty
