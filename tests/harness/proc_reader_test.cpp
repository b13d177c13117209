// SPDX-License-Identifier: MIT
// The /proc readers on the texts the kernel writes, and on this process.

#include "proc_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

namespace quillow::harness {
namespace {

TEST(ProcReader, AddsUserAndSystemTicksWhateverTheCommandIsCalled)
{
    // Fields 14 and 15 count after the command name, which may hold
    // blanks and parentheses of its own.
    const std::string rest = " S 1 2 3 4 5 6 7 8 9 10 120 7 0 0 20 0 3 0 100 200 300";
    const struct {
        std::string stat;
        std::optional<long long> ticks;
    } cases[] = {
        {"42 (quillow)" + rest, 127},
        {"42 (Qt bearer thread)" + rest, 127},
        {"42 (a) b) (c)" + rest, 127},
        {"42 (quillow) S 1 2 3 4 5 6 7 8 9 10 120", std::nullopt},  // cut short
        {"", std::nullopt},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(cpuTicksFromStat(item.stat), item.ticks) << item.stat;
    }
}

TEST(ProcReader, ReadsAFieldOfTheStatusInKilobytes)
{
    const std::string status = "Name:\tquillow\nVmPeak:\t  812340 kB\nVmHWM:\t   95312 kB\nVmRSS:\t   90120 kB\n";
    EXPECT_EQ(statusKbFromText(status, "VmHWM"), 95312);
    EXPECT_EQ(statusKbFromText(status, "VmRSS"), 90120);
    // Whole names only: VmRSS is not RSS.
    EXPECT_EQ(statusKbFromText(status, "RSS"), std::nullopt);
    EXPECT_EQ(statusKbFromText(status, "VmSwap"), std::nullopt);
}

TEST(ProcReader, ReadsThisProcess)
{
    const pid_t self = ::getpid();
    EXPECT_GT(statusKb(self, "VmRSS").value_or(0), 0);
    EXPECT_TRUE(cpuTicks(self).has_value());
    long resident = 0;
    for (const ResidentMapping& mapping : residentMappings(self)) resident += mapping.residentKb;
    EXPECT_GT(resident, 0);
    EXPECT_EQ(firstChild(self), std::nullopt);
}

}  // namespace
}  // namespace quillow::harness
