// SPDX-License-Identifier: MIT
#pragma once

// Gradient noise and the few shaping functions the background is painted
// with. Everything here uses integer hashing and the basic floating-point
// operations only (no sin, exp or pow, whose last bits differ between C
// libraries), so the same inputs give the same bits on every machine; the
// library is compiled without contraction into fused multiply-adds.

#include <cmath>
#include <cstdint>

namespace quillow::photos::design {

inline std::uint32_t mixBits(std::uint32_t bits)
{
    bits ^= bits >> 16;
    bits *= 0x7FEB352Du;
    bits ^= bits >> 15;
    bits *= 0x846CA68Bu;
    bits ^= bits >> 16;
    return bits;
}

inline std::uint32_t latticeHash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return mixBits(static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                   mixBits(static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed));
}

// In [0, 1), from a lattice point.
inline float latticeUnit(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return static_cast<float>(latticeHash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

inline float clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float edge0, float edge1, float value)
{
    const float t = clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Perlin's gradient noise, about -1 to 1, zero on every lattice point.
inline float noise(float x, float y, std::uint32_t seed)
{
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const auto column = static_cast<std::int32_t>(cellX);
    const auto row = static_cast<std::int32_t>(cellY);
    const float dx = x - cellX;
    const float dy = y - cellY;
    // The corner's gradient, one of eight, dotted with the offset from it.
    const auto corner = [seed](std::int32_t cornerColumn, std::int32_t cornerRow, float offsetX, float offsetY) {
        switch (latticeHash(cornerColumn, cornerRow, seed) & 7u) {
        case 0: return offsetX + offsetY;
        case 1: return offsetX - offsetY;
        case 2: return -offsetX + offsetY;
        case 3: return -offsetX - offsetY;
        case 4: return 1.4142f * offsetX;
        case 5: return -1.4142f * offsetX;
        case 6: return 1.4142f * offsetY;
        default: return -1.4142f * offsetY;
        }
    };
    const float fadeX = dx * dx * dx * (dx * (dx * 6.0f - 15.0f) + 10.0f);
    const float fadeY = dy * dy * dy * (dy * (dy * 6.0f - 15.0f) + 10.0f);
    const float top = mix(corner(column, row, dx, dy), corner(column + 1, row, dx - 1.0f, dy), fadeX);
    const float bottom =
        mix(corner(column, row + 1, dx, dy - 1.0f), corner(column + 1, row + 1, dx - 1.0f, dy - 1.0f), fadeX);
    return mix(top, bottom, fadeY);
}

// Fractal sum of octaves, each turned against the last so no lattice shows;
// roughly -1 to 1, most values within -0.5 to 0.5.
inline float fbm(float x, float y, int octaves, std::uint32_t seed, float gain = 0.5f)
{
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * noise(x, y, seed + 977u * static_cast<std::uint32_t>(octave));
        total += amplitude;
        amplitude *= gain;
        const float turnedX = 0.8f * x - 0.6f * y;
        const float turnedY = 0.6f * x + 0.8f * y;
        x = 2.03f * turnedX + 17.13f;
        y = 2.03f * turnedY + 5.71f;
    }
    return 1.4f * sum / total;
}

}  // namespace quillow::photos::design
