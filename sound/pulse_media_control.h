// SPDX-License-Identifier: MIT
#pragma once

#include "media_control.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace quillow {

// The media-control device on Linux: "waveaudio" devices decoded by
// libsndfile and played through PulseAudio's simple API. A play blocks until
// the server has played the last sample.
class PulseMediaControl final : public MediaControl {
public:
    struct Options {
        std::string applicationName = "Quillow";
        // Empty: the server the environment names, as every client finds it.
        std::string server;
        // Short, so that the first sample goes out and the caller is let go
        // soon; the server's default asks for seconds.
        std::chrono::milliseconds targetLatency{25};
    };

    // Our own result codes. Each has a text; any other code has none.
    enum Result : MciResult {
        Success = mci::Success,
        UnknownCommand,
        InvalidFlags,
        UnknownDeviceType,
        InvalidDevice,
        CannotOpenFile,
        NotAWaveFile,
        UnplayableFormat,
        NoSoundServer,
        SoundServerLost,
        ReadFailed,
    };

    PulseMediaControl();
    explicit PulseMediaControl(Options options);
    ~PulseMediaControl() override;

    PulseMediaControl(const PulseMediaControl&) = delete;
    PulseMediaControl& operator=(const PulseMediaControl&) = delete;

    MciResult SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record) override;
    int GetErrorString(MciResult code, char* buffer, std::uint32_t length) override;

private:
    struct Device;

    MciResult open(mci::WaveOpenRecord& record, std::uintptr_t flags);
    MciResult play(MciDeviceId id);
    MciResult close(MciDeviceId id);

    Options options_;
    std::map<MciDeviceId, std::unique_ptr<Device>> devices_;
    MciDeviceId lastDeviceId_ = 0;
};

}  // namespace quillow
