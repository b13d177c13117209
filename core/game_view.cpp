// SPDX-License-Identifier: MIT
#include "game_view.h"

#include "picture_folder.h"

#include <utility>

namespace quillow {

// what() joins the UTF-8 file name and the reason, while File() and Reason() keep them apart.
PictureLoadError::PictureLoadError(std::filesystem::path file, std::string reason)
    : std::runtime_error(Utf8FromPath(file) + ": " + reason), file_(std::move(file)), reason_(std::move(reason))
{
}

}  // namespace quillow
