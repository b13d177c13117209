// SPDX-License-Identifier: MIT
#pragma once

#include "media_control.h"

namespace quillow {

// The media-control device on Windows: winmm itself. Texts cross as UTF-8
// on our side and reach winmm through its wide-character calls, so a file
// in a folder whose name the ANSI code page cannot spell still opens.
class WinmmMediaControl final : public MediaControl {
public:
    MciResult SendCommand(MciDeviceId device, std::uint32_t command, std::uintptr_t flags, void* record) override;
    int GetErrorString(MciResult code, char* buffer, std::uint32_t length) override;

    // Ours, for the one code the platform may leave without a text: wine has
    // none for success, where Windows has one.
    static constexpr const char* SuccessText = "The command was carried out.";
};

}  // namespace quillow
