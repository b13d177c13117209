// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillow::photos::check {

// Every file the game reads from the folder: each level's plant, altered
// copy and hint in play order, then the end pair, the chime and the music.
std::vector<std::string> expectedFiles();

// The files in `present` that a person would take for `wanted` but that the
// game, which opens names code unit by code unit, never finds: another kind
// or number of blanks, another Unicode form, full-width letters, another
// letter case, ".jpeg" for ".jpg".
std::vector<std::string> nearMisses(std::string_view wanted, const std::vector<std::string>& present);

// In words, how `found` differs from `wanted`, e.g. `no blank after "复件"`.
std::string nameDifference(std::string_view wanted, std::string_view found);

// The report text for a file that is not there, naming any near misses.
std::string missingText(std::string_view wanted, const std::vector<std::string>& present);

}  // namespace quillow::photos::check
