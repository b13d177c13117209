// SPDX-License-Identifier: MIT
#include "wait_until.h"

#include <thread>

namespace quillow::harness {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition()) return true;
        // The condition is checked before the clock, so one last check always comes before giving
        // up; rounds are 50 ms apart.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

}  // namespace quillow::harness
