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

inline std::uint32_t mixBits(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

inline std::uint32_t latticeHash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return mixBits(static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ mixBits(static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed));
}

// In [0, 1), from a lattice point.
inline float latticeUnit(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    return static_cast<float>(latticeHash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float edge0, float edge1, float v)
{
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Perlin's gradient noise, about -1 to 1, zero on every lattice point.
inline float noise(float x, float y, std::uint32_t seed)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const auto corner = [seed](std::int32_t cx, std::int32_t cy, float px, float py) {
        switch (latticeHash(cx, cy, seed) & 7u) {
        case 0: return px + py;
        case 1: return px - py;
        case 2: return -px + py;
        case 3: return -px - py;
        case 4: return 1.4142f * px;
        case 5: return -1.4142f * px;
        case 6: return 1.4142f * py;
        default: return -1.4142f * py;
        }
    };
    const float u = dx * dx * dx * (dx * (dx * 6.0f - 15.0f) + 10.0f);
    const float v = dy * dy * dy * (dy * (dy * 6.0f - 15.0f) + 10.0f);
    const float top = mix(corner(ix, iy, dx, dy), corner(ix + 1, iy, dx - 1.0f, dy), u);
    const float bottom = mix(corner(ix, iy + 1, dx, dy - 1.0f), corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
    return mix(top, bottom, v);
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
