// SPDX-License-Identifier: MIT
#pragma once

#include <sndfile.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <thread>

namespace quillow::testing {

// A PulseAudio daemon of the test's own, with a null sink, in a private
// runtime folder: it never meets a daemon the user runs, and a test may
// kill it.
class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool started() const { return started_; }
    std::string address() const { return "unix:" + (folder_ / "native").string(); }
    void kill();

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    bool started_ = false;
};

// An idle null sink renders in 2-second blocks and holds any short sound
// that long; a low-latency stream playing silence, as the game's music
// does, brings it down to its real pace.
class KeepSinkAwake {
public:
    explicit KeepSinkAwake(const std::string& server);
    ~KeepSinkAwake();
    KeepSinkAwake(const KeepSinkAwake&) = delete;
    KeepSinkAwake& operator=(const KeepSinkAwake&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Writes a soft tone that fades in and out.
void writeTone(const std::filesystem::path& file, double seconds, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16,
               int channels = 2, int rate = 44100);

}  // namespace quillow::testing
