// SPDX-License-Identifier: MIT
#pragma once

#include "media_control.h"

namespace quillow {

// The media-control device on Windows: winmm itself, narrow-character forms.
class WinmmMediaControl final : public MediaControl {
public:
    MciResult SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record) override;
    int GetErrorString(MciResult code, char* buffer, std::uint32_t length) override;
};

}  // namespace quillow
