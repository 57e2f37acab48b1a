#pragma once

#include "capture/WorldWatch.h"
#include "ui/logic/WorkerClock.h"

#include <atomic>
#include <chrono>

namespace Orvanta {

// The watch worker's clock: the profiling worker's waits (cut short by a
// stop), and a monotonic reading. speedUp divides every wait and multiplies
// the time that passes (1 in the program), so that a test can run minutes of
// a watch in seconds.
class WatchWorkerClock final : public IWatchClock {
public:
    explicit WatchWorkerClock(const std::atomic<bool>& stopRequested, int speedUp = 1);

    void SleepFor(std::chrono::milliseconds duration) override { clock.SleepFor(duration); }
    CaptureTime Now() override { return clock.Now(); }
    std::chrono::milliseconds Monotonic() override;

private:
    WorkerClock clock;
    int speedUp;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace Orvanta
