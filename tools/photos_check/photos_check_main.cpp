// SPDX-License-Identifier: MIT
// photos-check [DIR] [--sheet FILE.png] [--difficulty [--chart FILE.png]]:
// checks the picture folder the game reads. See command_line.h.

#include "command_line.h"
#include "offscreen_application.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The name the program was started by: quillow-photos-check where the
// package puts it, photos-check in a build.
std::string commandName(const char* argv0)
{
    const std::string name = argv0 == nullptr ? std::string() : std::filesystem::path(argv0).filename().string();
    return name.empty() ? std::string("photos-check") : name;
}

}  // namespace

int main(int argc, char** argv)
{
    char* const programName = argc > 0 ? argv[0] : nullptr;
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    // Decoding, comparing and rating the pictures need no application
    // object; only lettering the sheet and the chart needs one.
    std::optional<quillow::photos::OffscreenApplication> drawing;
    return quillow::photos::check::runCommandLine(commandName(programName), arguments, std::cout, std::cerr,
                                                  [&] { drawing.emplace(programName); });
}
