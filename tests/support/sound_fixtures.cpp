// SPDX-License-Identifier: MIT
#include "sound_fixtures.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillow::testing {

// Writes a 660 Hz sine of the given length to file in the asked libsndfile format, with the same
// sample in every channel.
void writeTone(const std::filesystem::path& file, double seconds, int format, int channels, int rate)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    // If libsndfile cannot open the file for this rate, channel count and format, it returns null,
    // and the error carries the library's last error text.
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // The frame count is truncated, so 0.5 seconds at 44100 gives 22050 frames.
    const auto frames = static_cast<sf_count_t>(seconds * rate);
    // The fade is 441 frames at 44100. A tone shorter than twice that never reaches full loudness.
    const double fade = 0.01 * rate;
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - i) / fade});
        const auto value = static_cast<float>(0.2 * envelope * std::sin(2 * M_PI * 660.0 * i / rate));
        for (int c = 0; c < channels; ++c) samples[static_cast<std::size_t>(i * channels + c)] = value;
    }
    sf_writef_float(out, samples.data(), frames);
    sf_close(out);
}

}  // namespace quillow::testing
