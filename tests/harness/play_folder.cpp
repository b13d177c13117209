// SPDX-License-Identifier: MIT
#include "play_folder.h"

#include "picture_folder.h"

#include <fstream>
#include <system_error>

namespace quillow::harness {

PlayFolder::PlayFolder(const std::filesystem::path& program)
{
    // Without the folder, ready_ stays false and program_ empty.
    if (!directory_.isValid()) return;
    program_ = std::filesystem::path(directory_.path().toStdString()) / program.filename();
    std::error_code error;
    // The error_code form reports a failed copy instead of throwing; ready_ holds whether it
    // succeeded.
    std::filesystem::copy_file(program, program_, error);
    ready_ = !error;
}

std::filesystem::path PlayFolder::file(std::string_view utf8Name) const
{
    return photos() / PathFromUtf8(utf8Name);
}

void PlayFolder::fillFrom(const std::filesystem::path& goodPhotos) const
{
    std::filesystem::create_directories(photos());
    for (const auto& entry : std::filesystem::directory_iterator(goodPhotos)) {
        if (!entry.is_regular_file()) continue;
        const auto target = photos() / entry.path().filename();
        std::error_code error;
        // A failed link is retried as a copy, which throws if it fails too.
        std::filesystem::create_hard_link(entry.path(), target, error);
        if (error) std::filesystem::copy_file(entry.path(), target);
    }
}

void PlayFolder::remove(std::string_view utf8Name) const
{
    // A missing file is not an error here; any other failure throws.
    std::filesystem::remove(file(utf8Name));
}

void PlayFolder::write(std::string_view utf8Name, const QByteArray& bytes) const
{
    // The photos folder may not exist yet when write comes before fillFrom.
    std::filesystem::create_directories(photos());
    remove(utf8Name);
    std::ofstream out(file(utf8Name), std::ios::binary);
    out.write(bytes.constData(), bytes.size());
}

}  // namespace quillow::harness
