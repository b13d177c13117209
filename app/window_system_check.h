// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace quillow {

// Why the window cannot be shown on this machine, from the environment
// alone: no display named for the window system the toolkit will try.
// Nothing when one is named or another window system was chosen.
std::optional<std::string> missingDisplay(int argc, char** argv);

// While it lives, a window system that still cannot be opened (a display
// named but not there) ends the program with one line and status 1, in
// place of the toolkit's abort and its advice to reinstall.
class WindowSystemGuard {
public:
    WindowSystemGuard();
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};

}  // namespace quillow
