// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace quillow::photos {

// A small generator of our own (splitmix64): the standard library's
// distributions may differ between library versions, and the pictures must
// come out the same bytes everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Seeded from a text such as a level's name (FNV-1a of its UTF-8 bytes).
    explicit Random(std::string_view seedText) : state_(hash(seedText)) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double low, double high) { return low + (high - low) * unit(); }
    // In [low, high], both ends included.
    int between(int low, int high)
    {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool chance(double probability) { return unit() < probability; }

    static std::uint64_t hash(std::string_view text)
    {
        std::uint64_t value = 0xCBF29CE484222325ull;
        for (const char character : text) {
            value ^= static_cast<unsigned char>(character);
            value *= 0x100000001B3ull;
        }
        return value;
    }

private:
    std::uint64_t state_;
};

}  // namespace quillow::photos
