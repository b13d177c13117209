// SPDX-License-Identifier: MIT
#include "bench_statistics.h"

#include <algorithm>

namespace quillow::bench {

Summary summarise(std::vector<double> values)
{
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With an even count the median is the mean of the two middle values: {9, 1, 5, 3} sorts to
    // {1, 3, 5, 9}, giving (3 + 5) / 2 = 4 with min 1, max 9 and count 4.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back(), static_cast<int>(n)};
}

std::optional<double> ratio(const Summary& figure, const Summary& floor)
{
    if (figure.missing() || floor.missing() || floor.median <= 0) return std::nullopt;
    return figure.median / floor.median;
}

std::optional<double> slopePerHour(const std::vector<Sample>& samples, double fromSeconds)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Sample& s : samples) {
        if (s.seconds < fromSeconds) continue;
        ++n;
        sx += s.seconds;
        sy += s.value;
        sxx += s.seconds * s.seconds;
        sxy += s.seconds * s.value;
    }
    // This is zero when every kept sample has the same time, so that case and n < 2 both return
    // none before any division.
    const double denominator = n * sxx - sx * sx;
    if (n < 2 || denominator == 0) return std::nullopt;
    // For samples (0 s, 10) and (3600 s, 20) this gives 36000 / 12960000 per second, times 3600,
    // which is 10 per hour.
    return 3600 * (n * sxy - sx * sy) / denominator;
}

std::optional<Rise> largestRise(const std::vector<Sample>& samples)
{
    if (samples.size() < 2) return std::nullopt;
    // Starting at 0 means a series that never rises reports 0 at the second sample's time; the
    // strict > keeps the earliest of equal rises.
    Rise largest{0, samples[1].seconds};
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double rise = samples[i].value - samples[i - 1].value;
        if (rise > largest.amount) largest = {rise, samples[i].seconds};
    }
    return largest;
}

MemoryKind kindOfMapping(std::string_view name)
{
    const auto endsWith = [name](std::string_view end) { return name.ends_with(end); };
    // Fonts are tested first, so any path containing /fonts/ counts as fonts, whatever else it
    // matches.
    if (name.find("/fonts/") != std::string_view::npos || endsWith(".ttf") || endsWith(".ttc") || endsWith(".otf")
        || endsWith(".pcf")) {
        return MemoryKind::FontFiles;
    }
    if (name.empty() || name.starts_with("[heap") || name.starts_with("[stack") || name.starts_with("[anon")) {
        return MemoryKind::Anonymous;
    }
    if (name.starts_with("/memfd:") || name.starts_with("/SYSV") || name.starts_with("/dev/shm")) {
        return MemoryKind::XShared;
    }
    // Any other named mapping, data files included, falls through to here.
    return MemoryKind::LibraryCode;
}

}  // namespace quillow::bench
