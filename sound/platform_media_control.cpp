// SPDX-License-Identifier: MIT
#include "platform_media_control.h"

#ifdef _WIN32
#include "winmm_media_control.h"
#else
#include "pulse_media_control.h"
#endif

namespace quillow {

// The back end is fixed at build time; the caller owns the returned device.
std::unique_ptr<MediaControl> makeMediaControl()
{
#ifdef _WIN32
    return std::make_unique<WinmmMediaControl>();
#else
    return std::make_unique<PulseMediaControl>();
#endif
}

}  // namespace quillow
