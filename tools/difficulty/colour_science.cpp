// SPDX-License-Identifier: MIT
#include "colour_science.h"

#include <algorithm>
#include <cmath>

namespace quillow::difficulty {

namespace {

constexpr double Pi = 3.14159265358979323846;

double degrees(double radians)
{
    return radians * 180.0 / Pi;
}

// v squared, cubed, then times v is v to the seventh in four multiplications; being constexpr, it
// lets Pow25To7 (6103515625) be computed at compile time.
constexpr double seventhPower(double v)
{
    const double squared = v * v;
    return squared * squared * squared * v;
}
constexpr double Pow25To7 = seventhPower(25.0);
// cos and sin of 30, 6 and 63 degrees.
constexpr double Cos30 = 0.86602540378443865;
constexpr double Sin30 = 0.5;
constexpr double Cos6 = 0.99452189536827333;
constexpr double Sin6 = 0.10452846326765347;
constexpr double Cos63 = 0.45399049973954675;
constexpr double Sin63 = 0.89100652418836786;

double radians(double degrees)
{
    return degrees * Pi / 180.0;
}

// The linearisation is asked for millions of times per folder; 256 values.
const std::array<double, 256>& linearTable()
{
    // Built once, on the first call, by a lambda run as the static's initialiser; entry i is the
    // sRGB decoding of i/255, linear up to 0.04045 and a 2.4 power curve above.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            values[static_cast<std::size_t>(i)] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table;
}

// Epsilon times Kappa is exactly 8, so at t = Epsilon both branches give 24/116, about 0.2069, and
// the curve has no jump.
double labCurve(double t)
{
    constexpr double Epsilon = 216.0 / 24389.0;
    constexpr double Kappa = 24389.0 / 27.0;
    return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0) / 116.0;
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0.
constexpr Matrix Protan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                         {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
                         {0.004733, 0.691367, 0.303900}}};

}  // namespace

// Out-of-range channels are clamped before indexing: 300 reads entry 255 (1.0), and -5 reads entry
// 0.
double linearFromSrgb(int channel)
{
    return linearTable()[static_cast<std::size_t>(std::clamp(channel, 0, 255))];
}

// Inverse of the table's curve, clamped to 0..1 first: 0.5 encodes to about 0.7354, times 255 is
// 187.5, rounded to 188.
int srgbFromLinear(double linear)
{
    const double v = std::clamp(linear, 0.0, 1.0);
    const double encoded = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(encoded * 255));
}

LinearRgb linearRgb(QRgb pixel)
{
    return {linearFromSrgb(qRed(pixel)), linearFromSrgb(qGreen(pixel)), linearFromSrgb(qBlue(pixel))};
}

// X and Z are divided by the white point's values so that white (1, 1, 1) gives x = z = 1 and y
// about 1, hence L = 100 and a = b = 0.
Lab labFromLinear(const LinearRgb& c)
{
    // D65 white.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ciede2000(const Lab& first, const Lab& second)
{
    const double c1 = std::sqrt(first.a * first.a + first.b * first.b);
    const double c2 = std::sqrt(second.a * second.a + second.b * second.b);
    const double meanC = (c1 + c2) / 2;
    const double meanC7 = seventhPower(meanC);
    // g is 0.5 when both colours are grey (mean chroma 0) and falls towards 0 as chroma grows; at
    // mean chroma 25 it is about 0.146. The a values are stretched by 1 + g.
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + Pow25To7)));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double cp1 = std::sqrt(a1 * a1 + first.b * first.b);
    const double cp2 = std::sqrt(a2 * a2 + second.b * second.b);
    const auto hue = [](double b, double a) {
        // A colour whose a' and b are both zero has no hue; it is given 0.
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double hp1 = hue(first.b, a1);
    const double hp2 = hue(second.b, a2);

    const double deltaL = second.l - first.l;
    const double deltaC = cp2 - cp1;
    double deltaHue = 0;
    // The hue difference stays 0 when either chroma is zero; otherwise it is wrapped into
    // -180..180, so hues 350 and 10 differ by 20, not -340.
    if (cp1 * cp2 != 0) {
        deltaHue = hp2 - hp1;
        if (deltaHue > 180) deltaHue -= 360;
        if (deltaHue < -180) deltaHue += 360;
    }
    const double deltaH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(deltaHue / 2));

    const double meanL = (first.l + second.l) / 2;
    const double meanCp = (cp1 + cp2) / 2;
    double meanHue = hp1 + hp2;
    // The mean hue takes the short way round: 350 and 10 sum to 360, which is not under 360, so
    // the mean is 0; 300 and 10 give 335. When either chroma is zero the plain sum is kept.
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180) {
            meanHue = (hp1 + hp2) / 2;
        } else {
            meanHue = hp1 + hp2 < 360 ? (hp1 + hp2 + 360) / 2 : (hp1 + hp2 - 360) / 2;
        }
    }
    // T's four cosines from one sine and cosine, by the multiple-angle
    // identities: this runs for every changed pixel several times over.
    const double c = std::cos(radians(meanHue));
    const double s = std::sin(radians(meanHue));
    const double c2h = 2 * c * c - 1;
    const double s2h = 2 * s * c;
    const double c3h = c * (4 * c * c - 3);
    const double s3h = s * (3 - 4 * s * s);
    const double c4h = 2 * c2h * c2h - 1;
    const double s4h = 2 * s2h * c2h;
    // Expands cos(h - 30), cos(3h + 6) and cos(4h - 63) by the angle-sum rules, using the
    // constants above.
    const double t = 1 - 0.17 * (c * Cos30 + s * Sin30) + 0.24 * c2h + 0.32 * (c3h * Cos6 - s3h * Sin6) -
                     0.20 * (c4h * Cos63 + s4h * Sin63);
    // Peaks at 30 when the mean hue is 275 and falls off within a few tens of degrees on either
    // side.
    const double deltaTheta = 30 * std::exp(-std::pow((meanHue - 275) / 25, 2));
    const double meanCp7 = seventhPower(meanCp);
    const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + Pow25To7));
    const double lOffset = (meanL - 50) * (meanL - 50);
    // sl is 1 at mean lightness 50 and grows towards the dark and light ends.
    const double sl = 1 + 0.015 * lOffset / std::sqrt(20 + lOffset);
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2 * deltaTheta)) * rc;
    const double lightness = deltaL / sl;
    const double chroma = deltaC / sc;
    const double hueTerm = deltaH / sh;
    // Identical colours give 0: every delta is zero, so all four terms vanish.
    return std::sqrt(lightness * lightness + chroma * chroma + hueTerm * hueTerm + rt * chroma * hueTerm);
}

// Any value outside the three enumerators gives an empty view.
std::string_view deficiencyName(Deficiency deficiency)
{
    switch (deficiency) {
    case Deficiency::Protanopia: return "protanopia";
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Tritanopia: return "tritanopia";
    }
    return "";
}

LinearRgb simulate(const LinearRgb& c, Deficiency deficiency)
{
    // Any value other than protanopia or deuteranopia selects the tritan matrix.
    const Matrix& m = deficiency == Deficiency::Protanopia     ? Protan
                      : deficiency == Deficiency::Deuteranopia ? Deutan
                                                               : Tritan;
    // Each row sums to about 1 (in Protan: 1.000001, 1.0 and 1.0), so white maps to white; the
    // clamp holds results within 0..1, since negative coefficients can push a saturated colour
    // outside that range.
    const auto row = [&c](const std::array<double, 3>& r) {
        return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b, 0.0, 1.0);
    };
    return {row(m[0]), row(m[1]), row(m[2])};
}

}  // namespace quillow::difficulty
