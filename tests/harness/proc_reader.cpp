// SPDX-License-Identifier: MIT
#include "proc_reader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace quillow::harness {

namespace {

std::filesystem::path procFile(pid_t pid, const std::string& name)
{
    // The path of NAME under the process's /proc folder, e.g. /proc/42/stat.
    return std::filesystem::path("/proc") / std::to_string(pid) / name;
}

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    // A file that cannot be opened, such as that of a process that is gone, yields an empty
    // string, which the parsers turn into nullopt.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<long long> cpuTicksFromStat(std::string_view stat)
{
    // The command name is in parentheses and may hold blanks and
    // parentheses itself; the fields after its last ')' start with the
    // state, the third field, and utime and stime are the 14th and 15th.
    const auto close = stat.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    // Parsing starts just after the last ')'. In "42 (a) b) (c) S 1 ...", the first field read is
    // S, counted as field 3.
    std::istringstream fields{std::string(stat.substr(close + 1))};
    std::string field;
    long long user = 0;
    long long system = 0;
    // number is the field about to be read. A stat cut after field 13 leaves the loop with number
    // 14, so nullopt. A complete one ends after field 15 with number 16.
    int number = 3;
    for (; number <= 15 && fields >> field; ++number) {
        if (number == 14) user = std::stoll(field);
        if (number == 15) system = std::stoll(field);
    }
    if (number <= 15) return std::nullopt;
    return user + system;
}

std::optional<long long> cpuTicks(pid_t pid)
{
    return cpuTicksFromStat(readAll(procFile(pid, "stat")));
}

std::optional<double> cpuSeconds(pid_t pid)
{
    const auto ticks = cpuTicks(pid);
    if (!ticks) return std::nullopt;
    // With 100 ticks a second, 250 ticks become 2.5 seconds.
    return static_cast<double>(*ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double cpuMilliseconds(pid_t pid)
{
    double total = 0;
    std::error_code error;
    // The error_code overload gives an empty range when the process is gone, so a missing pid
    // yields 0 instead of an exception.
    for (const auto& task : std::filesystem::directory_iterator(procFile(pid, "task"), error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        // The first number in schedstat is the time spent running, in nanoseconds, so 2500000 adds
        // 2.5 ms. A thread that ended meanwhile adds nothing.
        if (schedstat >> runNs) total += runNs / 1e6;
    }
    return total;
}

std::optional<long> statusKbFromText(std::string_view status, std::string_view field)
{
    std::istringstream lines{std::string(status)};
    // The colon keeps a short name from matching a longer field that begins with it, e.g. "Vm"
    // never matches "VmRSS:".
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(key)) continue;
        std::istringstream value(line.substr(key.size()));
        long kb = 0;
        // The first line with the key decides. A value that is not a number gives nullopt without
        // looking further.
        if (value >> kb) return kb;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<long> statusKb(pid_t pid, std::string_view field)
{
    return statusKbFromText(readAll(procFile(pid, "status")), field);
}

std::optional<pid_t> firstChild(pid_t pid)
{
    // Only the main thread's children file is read, so a child started by another thread is not
    // seen. An empty file or a missing process gives nullopt.
    std::ifstream children(procFile(pid, "task/" + std::to_string(pid) + "/children"));
    pid_t child = 0;
    if (children >> child) return child;
    return std::nullopt;
}

std::vector<ResidentMapping> residentMappings(pid_t pid)
{
    // A mapping's line is "start-end perms offset device inode [name]",
    // followed by lines of "Field: value kB".
    static const std::regex mappingLine(R"(^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$)");
    std::vector<ResidentMapping> mappings;
    std::ifstream smaps(procFile(pid, "smaps"));
    for (std::string line; std::getline(smaps, line);) {
        std::smatch match;
        if (std::regex_match(line, match, mappingLine)) {
            mappings.push_back({match[1].str(), 0});
        } else if (line.starts_with("Rss:") && !mappings.empty()) {
            // The stream skips the blanks after "Rss:" and reads the number, leaving " kB" unread.
            std::istringstream(line.substr(4)) >> mappings.back().residentKb;
        }
    }
    return mappings;
}

}  // namespace quillow::harness
