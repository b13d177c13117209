// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic behind the benchmark figures. Every figure is read against
// another taken in the same run, so a figure that could not be measured is
// carried as missing (count 0, no ratio) rather than as a number.

#include <optional>
#include <string_view>
#include <vector>

namespace quillow::bench {

struct Summary {
    double median = 0, min = 0, max = 0;
    int count = 0;  // 0: measured, but no value came back

    bool missing() const { return count == 0; }
};

Summary summarise(std::vector<double> values);

// figure / floor by their medians; none when either is missing or the floor
// is not above zero.
std::optional<double> ratio(const Summary& figure, const Summary& floor);

struct Sample {
    double seconds = 0;
    double value = 0;
};

// The least-squares line through the samples taken at or after `fromSeconds`,
// as value per hour; none when fewer than two samples or all at one time.
std::optional<double> slopePerHour(const std::vector<Sample>& samples, double fromSeconds = 0);

// The largest rise from one sample to the next, and when it ended; a rise of
// 0 when the value never rose, none when there are fewer than two samples.
struct Rise {
    double amount = 0;
    double atSeconds = 0;
};
std::optional<Rise> largestRise(const std::vector<Sample>& samples);

// What a resident mapping holds, by its name in /proc/PID/smaps: to tell
// what each program's resident memory goes to.
enum class MemoryKind {
    FontFiles,    // mapped by FreeType; each glyph read maps the 64 KB around it
    Anonymous,    // heap, decoded pictures, stacks
    XShared,      // X shared memory: the window's back buffer
    LibraryCode,  // the libraries' and the program's own pages
};
MemoryKind kindOfMapping(std::string_view name);

}  // namespace quillow::bench
