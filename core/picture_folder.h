// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>

namespace quillow {

// The "photos" folder beside the program file. The program directory is
// passed in so that tests and tools can point it anywhere.
class PictureFolder {
public:
    explicit PictureFolder(std::filesystem::path programDirectory);

    // The directory of the running program file, never the working directory.
    static std::filesystem::path ProgramDirectory();

    // fileName is UTF-8; the result uses the platform's own separator.
    std::filesystem::path PicturePath(std::string_view fileName) const;

    const std::filesystem::path& Directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

// A path from UTF-8 text, and back; std::filesystem::path would otherwise
// read a narrow string in the system code page on Windows.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace quillow
