// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace quillow::harness {

// A PulseAudio daemon of its own, with one null sink, in a private runtime
// folder: it never meets a daemon the user runs, and a test may kill it.
// Started without Qt, so that the sound tests need none.
class PrivateSoundServer {
public:
    // The sink every program playing through this server plays into.
    static constexpr const char* SinkName = "quillow_null";

    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool started() const { return started_; }
    // PULSE_SERVER for the programs that should use it.
    std::string address() const { return "unix:" + (folder_ / "native").string(); }
    // Ends the daemon at once, as a crash would.
    void kill();

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    bool started_ = false;
};

}  // namespace quillow::harness
