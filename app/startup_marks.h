// SPDX-License-Identifier: MIT
#pragma once

// Where the time to the first frame goes, for the benchmarks: with
// QUILLOW_STARTUP_MARKS naming a file, each mark appends "name ms" to it,
// the milliseconds since QUILLOW_STARTUP_EPOCH_NS (the monotonic clock when
// the program was started, set by whoever started it) or else since the
// first mark. Without the variable a mark costs one branch and writes
// nothing.

namespace quillow::startup {

void mark(const char* name);

}  // namespace quillow::startup
