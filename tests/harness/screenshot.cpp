// SPDX-License-Identifier: MIT
#include "screenshot.h"

#include "run_command.h"

namespace quillow::harness {

QImage screenshot(const PrivateDisplay& display)
{
    // Uncompressed: a screenshot is taken many times a second while polling.
    const auto bytes = runCommand("import", {"-silent", "-window", "root", "ppm:-"}, display.environment());
    if (!bytes) return {};
    return QImage::fromData(*bytes, "PPM").convertToFormat(QImage::Format_RGB32);
}

}  // namespace quillow::harness
