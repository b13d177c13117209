// SPDX-License-Identifier: MIT
#include "startup_marks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillow::startup {

namespace {

// A null file means marking is off; epochNs is the steady-clock reading each mark is measured
// from.
struct Marks {
    std::FILE* file = nullptr;
    long long epochNs = -1;
};

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Marks& marks()
{
    // A function-local static, so the environment is read and the file opened on the first mark
    // only, and every later mark reuses them. With no epoch variable the epoch is the first mark's
    // own time, so that mark prints 0.00.
    static Marks opened = [] {
        Marks m;
        const char* path = std::getenv("QUILLOW_STARTUP_MARKS");
        if (path == nullptr || *path == '\0') return m;
        m.file = std::fopen(path, "a");
        const char* epoch = std::getenv("QUILLOW_STARTUP_EPOCH_NS");
        m.epochNs = epoch != nullptr ? std::atoll(epoch) : nowNs();
        return m;
    }();
    return opened;
}

}  // namespace

void mark(const char* name)
{
    Marks& m = marks();
    if (m.file == nullptr) return;
    // Nanoseconds become milliseconds to two places: 12,500,000 ns after the epoch prints "name
    // 12.50". The flush puts each line in the file at once, since the file is not closed here.
    std::fprintf(m.file, "%s %.2f\n", name, static_cast<double>(nowNs() - m.epochNs) / 1e6);
    std::fflush(m.file);
}

}  // namespace quillow::startup
