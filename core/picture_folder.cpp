// SPDX-License-Identifier: MIT
#include "picture_folder.h"

#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillow {

// Pictures are looked up in the "photos" subdirectory of the directory given, never relative to
// the working directory.
PictureFolder::PictureFolder(std::filesystem::path programDirectory)
    : directory_(std::move(programDirectory) / "photos")
{
}

std::filesystem::path PictureFolder::ProgramDirectory()
{
#ifdef _WIN32
    // GetModuleFileNameW truncates a path that does not fit and returns the buffer size, so only a
    // length below the size means the whole path fit; otherwise the buffer doubles, 260 to 520 and
    // so on.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    // The program file's own name is dropped, leaving its directory.
    return std::filesystem::path(buffer).parent_path();
#else
    std::error_code error;
    // On Linux /proc/self/exe links to the running program file; the error code keeps a missing
    // link from throwing.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc there is nothing better than the working directory.
    return error ? std::filesystem::current_path() : program.parent_path();
#endif
}

std::filesystem::path PictureFolder::PicturePath(std::string_view fileName) const
{
    return directory_ / PathFromUtf8(fileName);
}

std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    // Going through u8string makes the bytes read as UTF-8 on every platform.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace quillow
