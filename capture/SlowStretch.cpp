/*
 * Turns a run of PACE readings into at most one report per stretch. Add opens a stretch at the
 * first reading above the threshold, sums the readings and reports once enough time has passed;
 * Reset closes the stretch, which also allows the next report.
 */
#include "capture/SlowStretch.h"

#include <cmath>
#include <cstdio>

namespace Orvanta {

std::string SlowStretchReason(double meanPace, std::chrono::milliseconds lasted)
{
    char buffer[64];
    // Rounds to the nearest second: 39,500 ms gives 40, 39,499 ms gives 39.
    const long long seconds = (lasted.count() + 500) / 1000;
    std::snprintf(buffer, sizeof buffer, "PACE %.2f for %lld s", meanPace, seconds);
    return buffer;
}

std::optional<SlowStretch> SlowStretchDetector::Add(std::chrono::milliseconds elapsed, double pace)
{
    // A NaN is never "at or below" the threshold, so it needs its own test.
    if (!std::isfinite(pace) || pace <= rule.paceAbove) {
        Reset();
        return std::nullopt;
    }
    if (!inStretch) {
        inStretch = true;
        reported = false;
        start = elapsed;
        paceSum = 0.0;
        readings = 0;
    }
    paceSum += pace;
    ++readings;
    const std::chrono::milliseconds lasted = elapsed - start;
    if (reported || lasted < rule.forAtLeast) {
        return std::nullopt;
    }
    reported = true;
    SlowStretch stretch;
    stretch.meanPace = paceSum / static_cast<double>(readings);
    stretch.lasted = lasted;
    stretch.reason = SlowStretchReason(stretch.meanPace, lasted);
    return stretch;
}

void SlowStretchDetector::Reset()
{
    inStretch = false;
    reported = false;
    paceSum = 0.0;
    readings = 0;
}

}  // namespace Orvanta
