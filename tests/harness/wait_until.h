// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>

namespace quillow::harness {

using namespace std::chrono_literals;

// Polls until the condition holds. The deadline only guards against a hang;
// on a loaded machine a slow pass is still a pass.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 20s);

}  // namespace quillow::harness
