// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quillow::photos::check {

inline constexpr int ExitClean = 0;
inline constexpr int ExitProblems = 1;
inline constexpr int ExitUsage = 2;

// The whole of `photos-check [DIR] [--sheet FILE.png] [--difficulty [--chart
// FILE.png]]` but for the QGuiApplication, which the caller makes: the
// problems and the summary go to `out`, usage errors to `err`; returns the
// exit status.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quillow::photos::check
