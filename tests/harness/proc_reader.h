// SPDX-License-Identifier: MIT
#pragma once

// What /proc tells of a running process: the CPU time it used, its memory,
// its children.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace quillow::harness {

// User plus system CPU time of all the process's threads, in clock ticks
// (sysconf(_SC_CLK_TCK) a second), from /proc/PID/stat.
std::optional<long long> cpuTicks(pid_t pid);
// The same from the text of a stat file.
std::optional<long long> cpuTicksFromStat(std::string_view stat);
// The same in seconds.
std::optional<double> cpuSeconds(pid_t pid);

// CPU time of all the process's threads so far, in milliseconds, from the
// scheduler's own nanosecond count (/proc/PID/task/*/schedstat) rather than
// the 10-ms ticks.
double cpuMilliseconds(pid_t pid);

// A "Name: value kB" field of /proc/PID/status, such as VmRSS or VmHWM.
std::optional<long> statusKb(pid_t pid, std::string_view field);
// The same from the text of a status file.
std::optional<long> statusKbFromText(std::string_view status, std::string_view field);

// The first child the process started; nullopt when it has none.
std::optional<pid_t> firstChild(pid_t pid);

// One mapping of /proc/PID/smaps and what of it is resident.
struct ResidentMapping {
    std::string name;  // the file, or [heap], [stack], ...; empty for anonymous memory
    long residentKb = 0;
};
std::vector<ResidentMapping> residentMappings(pid_t pid);

}  // namespace quillow::harness
