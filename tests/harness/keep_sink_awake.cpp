// SPDX-License-Identifier: MIT
#include "keep_sink_awake.h"

#include <pulse/simple.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <vector>

namespace quillow::harness {

KeepSinkAwake::KeepSinkAwake(const std::string& server)
{
    std::promise<bool> opened;
    std::future<bool> answer = opened.get_future();
    // opened is captured by reference: the constructor blocks on its future until set_value, and
    // that set_value happens on every path before opened leaves scope.
    thread_ = std::thread([this, server, &opened] {
        const pa_sample_spec format{PA_SAMPLE_S16NE, 44100, 2};
        const auto unset = static_cast<std::uint32_t>(-1);
        // Each -1 asks for the server's default; only the target length is set, 10 ms: 441 stereo
        // 16-bit frames, 1764 bytes.
        pa_buffer_attr buffering{unset, static_cast<std::uint32_t>(pa_usec_to_bytes(10000, &format)), unset, unset,
                                 unset};
        int error = 0;
        // An empty server name gives null, which means the default server.
        pa_simple* stream = pa_simple_new(server.empty() ? nullptr : server.c_str(), "quillow-tests",
                                          PA_STREAM_PLAYBACK, nullptr, "keep awake", &format, nullptr, &buffering,
                                          &error);
        opened.set_value(stream != nullptr);
        if (!stream) return;
        // 5 ms of silence: 220 whole frames, 880 bytes.
        const std::vector<char> silence(pa_usec_to_bytes(5000, &format), 0);
        // The blocking write paces the loop; it ends on stop_ or on the first failed write.
        while (!stop_ && pa_simple_write(stream, silence.data(), silence.size(), &error) == 0) {
        }
        pa_simple_free(stream);
    });
    playing_ = answer.get();
    // Give the sink time to switch to the short latency.
    if (playing_) std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

KeepSinkAwake::~KeepSinkAwake()
{
    // stop_ is seen between writes, so the join waits for at most one more write.
    stop_ = true;
    thread_.join();
}

}  // namespace quillow::harness
