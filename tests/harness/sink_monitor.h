// SPDX-License-Identifier: MIT
#pragma once

// Listens to the default sink's monitor, in 2 ms blocks, and notes when a
// sound comes out of the sink: the nearest a program can get to the moment
// a sound reaches the speakers.

#include <atomic>
#include <chrono>
#include <thread>

struct pa_simple;

namespace quillow::harness {

class SinkMonitor {
public:
    using Clock = std::chrono::steady_clock;

    // Listens on the server given (the environment's when null). A block
    // counts as sound when any sample reaches `loudEnough` (of 32767); a
    // null sink's silence is exactly 0.
    SinkMonitor(const char* server, int loudEnough);
    ~SinkMonitor();
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    // Whether the server let it listen.
    bool listening() const { return stream_ != nullptr; }

    // From now on, the next sound is noted.
    void arm();
    // When the first sound since arm() came; a zero time point if none has.
    Clock::time_point heardAt();
    Clock::time_point lastSound() const { return lastSound_; }

private:
    void listen();

    const int loudEnough_;
    pa_simple* stream_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false}, armed_{false};
    std::atomic<Clock::time_point> heardAt_{}, lastSound_{};
};

}  // namespace quillow::harness
