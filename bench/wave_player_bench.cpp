// SPDX-License-Identifier: MIT
// Success-sound figures against the sound server named by the environment
// (./dev bench starts a private one with a null sink): how long PlaySound
// holds its caller beyond the sound's length, and how soon the first sample
// comes out of the sink. A low-latency stream plays throughout, as the
// game's music does; an idle null sink would hold every short sound ~2 s.

#include "bench_figures.h"
#include "keep_sink_awake.h"
#include "mci_cmd.h"
#include "platform_media_control.h"
#include "sink_monitor.h"
#include "sound_fixtures.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

using namespace quillow;
using bench::Clock;
using bench::milliseconds;

namespace {

// A sound that is loud from its very first sample, so that its start is
// plain in the monitor.
void writeSquare(const std::filesystem::path& file, double seconds)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    const auto frames = static_cast<sf_count_t>(seconds * info.samplerate);
    std::vector<float> samples(static_cast<std::size_t>(frames * 2));
    for (sf_count_t i = 0; i < frames; ++i) samples[2 * i] = samples[2 * i + 1] = (i / 50) % 2 ? 0.25f : -0.25f;
    sf_writef_float(out, samples.data(), frames);
    sf_close(out);
}

}  // namespace

int main()
{
    const char* server = std::getenv("PULSE_SERVER");
    const auto folder = std::filesystem::temp_directory_path() / "quillow-bench-sound";
    std::filesystem::create_directories(folder);
    harness::KeepSinkAwake music(server ? server : "");
    // The game's music has been playing for a while before the first hit.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // The player reaches the server the environment names, as the game does.
    const std::unique_ptr<MediaControl> device = makeMediaControl();
    constexpr int runs = 9;

    std::printf("%-44s %9s %9s %9s\n", "success sound (ms)", "median", "min", "max");
    for (const double seconds : {0.5, 1.0}) {
        const auto file = folder / "tone.wav";
        testing::writeTone(file, seconds);
        std::vector<double> extra;
        for (int i = 0; i < runs; ++i) {
            MCICmd player(*device);
            player.FileName(file.string());
            const auto start = Clock::now();
            if (!player.PlaySound()) {
                std::fprintf(stderr, "PlaySound failed\n");
                return 1;
            }
            extra.push_back(milliseconds(Clock::now() - start) - seconds * 1000);
        }
        const bench::Summary f = bench::summarise(extra);
        std::printf("hold minus length, %.1f s WAV (target < 60)   %9.1f %9.1f %9.1f\n", seconds, f.median, f.min, f.max);
    }

    // The square wave is loud from its first sample on.
    harness::SinkMonitor listener(server, 4000);
    if (!listener.listening()) {
        std::fprintf(stderr, "cannot listen to the sink monitor\n");
        return 1;
    }
    const auto square = folder / "square.wav";
    writeSquare(square, 0.2);
    std::vector<double> firstSample;
    for (int i = 0; i < runs; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        MCICmd player(*device);
        player.FileName(square.string());
        listener.arm();
        const auto start = Clock::now();
        player.PlaySound();
        const Clock::time_point heard = listener.heardAt();
        if (heard != Clock::time_point{}) firstSample.push_back(milliseconds(heard - start));
    }
    if (firstSample.empty()) {
        std::fprintf(stderr, "the monitor heard nothing\n");
        return 1;
    }
    const bench::Summary f = bench::summarise(firstSample);
    std::printf("call to first sample out of the sink (< 30)  %9.1f %9.1f %9.1f\n", f.median, f.min, f.max);
    std::filesystem::remove_all(folder);
}
