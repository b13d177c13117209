// SPDX-License-Identifier: MIT
#pragma once

// What every in-process benchmark prints: one line per figure, in
// milliseconds, for bench/run.sh to gather into its table.

#include <algorithm>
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

// "FIGURE name median min max count"
inline void printFigure(const std::string& name, std::vector<double> values)
{
    if (values.empty()) {
        std::printf("FIGURE %s nan nan nan 0\n", name.c_str());
        return;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    std::printf("FIGURE %s %.3f %.3f %.3f %zu\n", name.c_str(), median, values.front(), values.back(), n);
    std::fflush(stdout);
}

}  // namespace quillow::bench
