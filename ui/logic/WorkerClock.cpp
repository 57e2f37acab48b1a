/*
 * Splits a wait into short sleeps, testing the stop flag before each of them.
 */
#include "ui/logic/WorkerClock.h"

#include <algorithm>
#include <thread>

namespace Orvanta {

WorkerClock::WorkerClock(const std::atomic<bool>& stopFlag, int waitDivisor)
    : stopRequested(stopFlag), speedUp(std::max(waitDivisor, 1))
{}

void WorkerClock::SleepFor(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    // The division drops fractions: 1000 ms at a speed-up of 300 waits 3 ms, and a duration below
    // the speed-up doesn't wait at all.
    const Clock::time_point deadline = Clock::now() + duration / speedUp;
    while (!stopRequested.load()) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return;
        }
        std::this_thread::sleep_until(std::min<Clock::time_point>(deadline, now + kSlice));
    }
}

CaptureTime WorkerClock::Now()
{
    return SteadyCaptureClock().Now();
}

}  // namespace Orvanta
