// SPDX-License-Identifier: MIT
// photos-check [DIR] [--sheet FILE.png] [--difficulty [--chart FILE.png]]:
// checks the picture folder the game reads. See command_line.h.

#include "command_line.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The name the program was started by: quillow-photos-check where the
// package puts it, photos-check in a build.
std::string commandName(const char* argv0)
{
    const std::string name = argv0 == nullptr ? std::string() : std::filesystem::path(argv0).filename().string();
    return name.empty() ? std::string("photos-check") : name;
}

// Starting its platform, Qt looks in the user's runtime folder for a sign
// that it runs in a sandbox. Where XDG_RUNTIME_DIR names none (root's shell,
// a build machine, a cron job) it warns about that on stderr and makes
// /tmp/runtime-USER, which outlives the run. A fresh folder of our own,
// private to the user as Qt requires and gone at the end, keeps both away
// from someone who only asked for a contact sheet.
class RuntimeFolder {
public:
    RuntimeFolder()
    {
#ifndef _WIN32
        const char* named = std::getenv("XDG_RUNTIME_DIR");
        if (named != nullptr && *named != '\0') return;
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "quillow-runtime-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
#endif
    }
    ~RuntimeFolder()
    {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = commandName(argc > 0 ? argv[0] : nullptr);
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);

    // Decoding, comparing and rating the pictures need no application
    // object; only lettering the sheet and the chart needs fonts, and so a
    // GUI application, on a platform that shows no window. It sees none of
    // the arguments, which are ours.
    int guiArgc = std::min(argc, 1);
    char* guiArgv[] = {argv[0], nullptr};
    std::optional<RuntimeFolder> runtimeFolder;
    std::optional<QGuiApplication> drawing;
    const auto startDrawing = [&] {
        runtimeFolder.emplace();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        drawing.emplace(guiArgc, guiArgv);
    };
    return quillow::photos::check::runCommandLine(command, arguments, std::cout, std::cerr, startDrawing);
}
