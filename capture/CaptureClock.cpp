#include "capture/CaptureClock.h"

#include <thread>

namespace Orvanta {

void SteadyCaptureClock::SleepFor(std::chrono::milliseconds duration)
{
    // sleep_until on the steady clock, so a change of the wall clock neither
    // shortens nor stretches the wait.
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + duration);
}

CaptureTime SteadyCaptureClock::Now()
{
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace Orvanta
