// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <filesystem>
#include <string>
#include <string_view>

namespace quillow::photos::check {

// Writes the picture as a PNG file; on failure returns false with the
// reason, which names the picture as `what` ("the sheet").
bool writePng(const QImage& picture, const std::filesystem::path& file, std::string_view what, std::string& error);

}  // namespace quillow::photos::check
