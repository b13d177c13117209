// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace quillow::harness {

// An idle null sink renders in 2-second blocks and holds any short sound
// that long; a low-latency stream playing silence, as the game's music
// does, brings it down to its real pace.
class KeepSinkAwake {
public:
    explicit KeepSinkAwake(const std::string& server);
    ~KeepSinkAwake();
    KeepSinkAwake(const KeepSinkAwake&) = delete;
    KeepSinkAwake& operator=(const KeepSinkAwake&) = delete;

    // Whether the server took the stream.
    bool playing() const { return playing_; }

private:
    std::atomic<bool> stop_{false};
    bool playing_ = false;
    std::thread thread_;
};

}  // namespace quillow::harness
