// SPDX-License-Identifier: MIT
#pragma once

// Colour as a person sees it: CIELAB, the CIEDE2000 colour difference and
// the three simulated colour-vision deficiencies.

#include <QRgb>

#include <array>
#include <string_view>

namespace quillow::difficulty {

struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// sRGB's 8-bit channel as a linear-light value in [0, 1].
double linearFromSrgb(int channel);
int srgbFromLinear(double linear);

struct LinearRgb {
    double r = 0;
    double g = 0;
    double b = 0;
};
LinearRgb linearRgb(QRgb pixel);
// CIELAB under D65 from linear-light RGB.
Lab labFromLinear(const LinearRgb& colour);
inline Lab labFromRgb(QRgb pixel)
{
    return labFromLinear(linearRgb(pixel));
}

// CIEDE2000 with the reference weights kL = kC = kH = 1 (Sharma, Wu and
// Dalal's formulation).
double ciede2000(const Lab& first, const Lab& second);

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Deficiency, 3> Deficiencies{Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                        Deficiency::Tritanopia};
std::string_view deficiencyName(Deficiency deficiency);

// What a dichromat of that kind sees: Machado, Oliveira and Fernandes (2009)
// at full severity, applied in linear RGB and clamped to the gamut.
LinearRgb simulate(const LinearRgb& colour, Deficiency deficiency);

}  // namespace quillow::difficulty
