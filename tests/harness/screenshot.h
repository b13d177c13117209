// SPDX-License-Identifier: MIT
#pragma once

#include "private_display.h"

#include <QImage>

namespace quillow::harness {

// The whole screen as the X server holds it, in QImage::Format_RGB32; null
// when it could not be taken.
QImage screenshot(const PrivateDisplay& display);

}  // namespace quillow::harness
