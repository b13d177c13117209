// SPDX-License-Identifier: MIT
#include "steady_math.h"

#include <cmath>

namespace quillow::photos::sound {

namespace {

constexpr double Ln2 = 0.69314718055994530942;
constexpr double TwoPi = 2.0 * Pi;

// sin(r) for |r| <= pi by its Taylor series; the terms fall below 1e-17
// before the loop ends.
double sinSeries(double r)
{
    const double square = r * r;
    double term = r;
    double sum = r;
    for (int n = 2; n <= 34; n += 2) {
        term *= -square / (n * (n + 1.0));
        sum += term;
    }
    return sum;
}

double cosSeries(double r)
{
    const double square = r * r;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 33; n += 2) {
        term *= -square / (n * (n + 1.0));
        sum += term;
    }
    return sum;
}

// Into [-pi, pi]. std::floor is exact, so this stays deterministic.
double reduced(double x)
{
    return x - std::floor(x / TwoPi + 0.5) * TwoPi;
}

}  // namespace

double steadyExp(double x)
{
    if (x < -700.0) return 0.0;
    if (x > 700.0) return HUGE_VAL;
    // x = k ln2 + r with |r| <= ln2 / 2; e^x = 2^k e^r, and ldexp is exact.
    const double k = std::floor(x / Ln2 + 0.5);
    const double r = x - k * Ln2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 20; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double steadySin(double x)
{
    return sinSeries(reduced(x));
}

double steadyCos(double x)
{
    return cosSeries(reduced(x));
}

double noteFrequency(double midiNote, double cents)
{
    return 440.0 * steadyExp((midiNote - 69.0 + cents / 100.0) * Ln2 / 12.0);
}

}  // namespace quillow::photos::sound
