/*
 * Reads the time since construction off the steady clock and multiplies it by the factor, at least
 * 1, that also divides the waits.
 */
#include "ui/logic/WatchWorkerClock.h"

#include <algorithm>

namespace Orvanta {

WatchWorkerClock::WatchWorkerClock(const std::atomic<bool>& stopRequested, int divisor)
    : clock(stopRequested, divisor), speedUp(std::max(divisor, 1))
{}

std::chrono::milliseconds WatchWorkerClock::Monotonic()
{
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return passed * speedUp;
}

}  // namespace Orvanta
