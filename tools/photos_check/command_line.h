// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillow::photos::check {

inline constexpr int ExitClean = 0;
inline constexpr int ExitProblems = 1;
inline constexpr int ExitUsage = 2;

// The whole of `COMMAND [DIR] [--sheet FILE.png] [--difficulty [--chart
// FILE.png]]`: the problems and the summary go to `out`, usage errors to
// `err`; returns the exit status. `command` is the name the program was
// started by, which its usage and every message give, so that a packaged
// quillow-photos-check does not call itself photos-check. A plain check
// needs no GUI application; `startDrawing` is called once before the check
// when a sheet or chart is to be painted, to make what lettering needs.
int runCommandLine(std::string_view command, const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err, const std::function<void()>& startDrawing = {});

}  // namespace quillow::photos::check
