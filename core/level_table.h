// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillow {

// A 1000 x 1000 twip square in pane coordinates. It is open: a press on an
// edge is outside, so the comparisons must stay strict.
struct TargetSquare {
    int Left;
    int Top;

    static constexpr int Side = 1000;

    constexpr bool Contains(float x, float y) const
    {
        return static_cast<float>(Left) < x && x < static_cast<float>(Left + Side)
            && static_cast<float>(Top) < y && y < static_cast<float>(Top + Side);
    }

    friend constexpr bool operator==(const TargetSquare&, const TargetSquare&) = default;
};

struct Level {
    int Number;
    std::string_view Name;  // UTF-8; the key the name box holds
    TargetSquare LeftSquare;
    TargetSquare RightSquare;
};

inline constexpr std::size_t LevelCount = 132;

extern const std::array<Level, LevelCount> LevelTable;

inline constexpr std::string_view EndName = "END";
inline constexpr std::string_view SoundFile = "sound.wav";
inline constexpr std::string_view MusicFile = "BGM.mp3";

// Exact match, code unit by code unit: a name with a blank around it is no level.
const Level* FindLevel(std::string_view name);
const Level& FirstLevel();
// nullptr after the last level: the game then goes to the end state.
const Level* NextLevel(const Level& level);

std::string LevelLabel(int number);

// File names in the picture folder. "END" has a left and a right picture but
// no hint.
std::string LeftPicture(std::string_view name);
std::string RightPicture(std::string_view name);
std::string HintPicture(std::string_view name);

}  // namespace quillow
