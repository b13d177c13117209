// SPDX-License-Identifier: MIT
#pragma once

#include <sndfile.h>

#include <filesystem>

namespace quillow::testing {

// Writes a soft tone that fades in and out.
void writeTone(const std::filesystem::path& file, double seconds, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16,
               int channels = 2, int rate = 44100);

}  // namespace quillow::testing
