#pragma once

#include "report/ProfileReport.h"

#include <chrono>

namespace Orvanta {

// The capture loop's view of time: it sleeps between polls and stamps each
// report with the moment it arrived. Tests hand in a clock of their own so a
// whole capture runs in milliseconds.
class ICaptureClock {
public:
    virtual ~ICaptureClock() = default;
    // Waits for the given time, measured on a monotonic clock.
    virtual void SleepFor(std::chrono::milliseconds duration) = 0;
    // The current date and time, for the report's capture time.
    virtual CaptureTime Now() = 0;
};

// The real clock: sleeps on the steady clock, reads the system clock.
class SteadyCaptureClock final : public ICaptureClock {
public:
    void SleepFor(std::chrono::milliseconds duration) override;
    CaptureTime Now() override;
};

}  // namespace Orvanta
