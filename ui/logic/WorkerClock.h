#pragma once

#include "capture/CaptureClock.h"

#include <atomic>
#include <chrono>

namespace Orvanta {

// The profiling worker's clock: waits on the steady clock, in short slices,
// and cuts a wait short once a stop has been asked for, so that Stop and
// closing the window end the worker without sitting out the rest of a
// one-second poll. The capture loop checks the stop flag right after every
// wait, so an early return changes nothing but the time a stop takes.
//
// speedUp divides every wait (1 in the program); tests pass more to run the
// loop's seconds in fractions of a second.
class WorkerClock final : public ICaptureClock {
public:
    explicit WorkerClock(const std::atomic<bool>& stopRequested, int speedUp = 1);

    void SleepFor(std::chrono::milliseconds duration) override;
    CaptureTime Now() override;

    // The longest single sleep inside a wait: how late a stop can be noticed.
    static constexpr std::chrono::milliseconds kSlice{20};

private:
    const std::atomic<bool>& stopRequested;
    int speedUp;
};

}  // namespace Orvanta
