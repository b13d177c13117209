// SPDX-License-Identifier: MIT
#pragma once

// What every in-process benchmark prints: one line per figure, in
// milliseconds, for the benchmark driver to gather into its table.

#include "bench_statistics.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace quillow::bench {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// "FIGURE name median min max count", read back by parseFigures.
inline void printFigure(const std::string& name, const std::vector<double>& values)
{
    const Summary s = summarise(values);
    std::printf("FIGURE %s %.3f %.3f %.3f %d\n", name.c_str(), s.median, s.min, s.max, s.count);
    std::fflush(stdout);
}

}  // namespace quillow::bench
