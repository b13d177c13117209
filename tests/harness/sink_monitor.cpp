// SPDX-License-Identifier: MIT
#include "sink_monitor.h"

#include <pulse/simple.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace quillow::harness {

// Records 16-bit native-endian stereo at 44100 Hz; maxlength of all ones leaves the buffer's limit
// to the server, and fragsize asks for fragments of 2000 µs, near the 88-frame block listen()
// reads.
SinkMonitor::SinkMonitor(const char* server, int loudEnough) : loudEnough_(loudEnough)
{
    const pa_sample_spec format{PA_SAMPLE_S16NE, 44100, 2};
    pa_buffer_attr buffering{};
    buffering.maxlength = static_cast<std::uint32_t>(-1);
    buffering.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(2000, &format));
    int error = 0;
    // "@DEFAULT_MONITOR@" is the monitor source of the default sink; on failure pa_simple_new
    // returns null, which listening() reports.
    stream_ = pa_simple_new(server, "quillow-harness", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "listener", &format,
                            nullptr, &buffering, &error);
    if (stream_) thread_ = std::thread([this] { listen(); });
}

SinkMonitor::~SinkMonitor()
{
    // stop_ is checked before each read, and the join comes before the free so the thread never
    // reads a freed stream.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (stream_) pa_simple_free(stream_);
}

void SinkMonitor::arm()
{
    // Zeroed before armed_ is set, so listen() sees a zero time and keeps the first sound after
    // arming.
    heardAt_ = Clock::time_point{};
    armed_ = true;
}

SinkMonitor::Clock::time_point SinkMonitor::heardAt()
{
    armed_ = false;
    return heardAt_;
}

void SinkMonitor::listen()
{
    // 88 frames of two samples, 352 bytes, about 2 ms at 44100 Hz.
    std::vector<std::int16_t> block(88 * 2);  // 2 ms
    int error = 0;
    while (!stop_ && pa_simple_read(stream_, block.data(), block.size() * sizeof(std::int16_t), &error) == 0) {
        const bool sound =
            std::any_of(block.begin(), block.end(), [this](std::int16_t s) { return std::abs(s) >= loudEnough_; });
        if (!sound) continue;
        lastSound_ = Clock::now();
        // lastSound_ follows every loud block; heardAt_ is written only while still zero, so later
        // sounds leave it alone.
        if (armed_ && heardAt_.load() == Clock::time_point{}) heardAt_ = Clock::now();
    }
}

}  // namespace quillow::harness
