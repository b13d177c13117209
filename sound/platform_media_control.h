// SPDX-License-Identifier: MIT
#pragma once

#include "media_control.h"

#include <memory>

namespace quillow {

// The media-control device of the platform this was built for: winmm on
// Windows, PulseAudio elsewhere. The only place that chooses one, so the
// program never names a back end.
std::unique_ptr<MediaControl> makeMediaControl();

}  // namespace quillow
