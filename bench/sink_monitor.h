// SPDX-License-Identifier: MIT
#pragma once

// Listens to the default sink's monitor, in 2 ms blocks, and notes when a
// sound comes out of the sink: the nearest a program can get to the moment
// a sound reaches the speakers.

#include "bench_figures.h"

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace quillow::bench {

class SinkMonitor {
public:
    // A block counts as sound when any sample reaches `loudEnough` (of
    // 32767); a null sink's silence is exactly 0.
    SinkMonitor(const char* server, int loudEnough) : loudEnough_(loudEnough)
    {
        const pa_sample_spec format{PA_SAMPLE_S16NE, 44100, 2};
        pa_buffer_attr buffering{};
        buffering.maxlength = static_cast<std::uint32_t>(-1);
        buffering.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(2000, &format));
        int error = 0;
        stream_ = pa_simple_new(server, "quillow-bench", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "listener", &format,
                                nullptr, &buffering, &error);
        if (!stream_) {
            std::fprintf(stderr, "cannot listen to the sink monitor\n");
            std::exit(1);
        }
        thread_ = std::thread([this] { listen(); });
    }
    ~SinkMonitor()
    {
        stop_ = true;
        thread_.join();
        pa_simple_free(stream_);
    }
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    // From now on, the next sound is noted.
    void arm()
    {
        heardAt_ = Clock::time_point{};
        armed_ = true;
    }
    // When the first sound since arm() came; a zero time point if none has.
    Clock::time_point heardAt()
    {
        armed_ = false;
        return heardAt_;
    }
    Clock::time_point lastSound() const { return lastSound_; }

private:
    void listen()
    {
        std::vector<std::int16_t> block(88 * 2);  // 2 ms
        int error = 0;
        while (!stop_ && pa_simple_read(stream_, block.data(), block.size() * sizeof(std::int16_t), &error) == 0) {
            const bool sound =
                std::any_of(block.begin(), block.end(), [this](std::int16_t s) { return std::abs(s) >= loudEnough_; });
            if (!sound) continue;
            lastSound_ = Clock::now();
            if (armed_ && heardAt_.load() == Clock::time_point{}) heardAt_ = Clock::now();
        }
    }

    const int loudEnough_;
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false}, armed_{false};
    std::atomic<Clock::time_point> heardAt_{}, lastSound_{};
};

}  // namespace quillow::bench
