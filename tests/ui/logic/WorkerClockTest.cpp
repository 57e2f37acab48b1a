/*
 * Times real waits of a WorkerClock, which sleeps for a given time, divided by an optional
 * speed-up, and ends early when a shared stop flag is set. The upper limits are generous, so a
 * busy machine doesn't fail the tests.
 */
#include "ui/logic/WorkerClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Orvanta {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time can't distort the result.
Clock::duration TimeOf(WorkerClock& clock, std::chrono::milliseconds wait)
{
    const Clock::time_point start = Clock::now();
    clock.SleepFor(wait);
    return Clock::now() - start;
}

TEST(WorkerClock, WaitsTheWholeTimeUnlessAStopIsAskedFor)
{
    std::atomic<bool> stop{false};
    WorkerClock clock(stop);
    EXPECT_GE(TimeOf(clock, 60ms), 60ms);
    EXPECT_LT(TimeOf(clock, 0ms), 60ms);
}

TEST(WorkerClock, AStopCutsTheWaitShort)
{
    std::atomic<bool> stop{false};
    WorkerClock clock(stop);
    std::thread stopper([&] {
        std::this_thread::sleep_for(30ms);
        stop = true;
    });
    // Far below the hour asked for: the wait ended with the stop.
    EXPECT_LT(TimeOf(clock, std::chrono::milliseconds(std::chrono::hours(1))), 30s);
    // The thread uses the local flag, so it must be joined before the test returns.
    stopper.join();

    // Once stopped, a wait returns at once.
    EXPECT_LT(TimeOf(clock, std::chrono::milliseconds(std::chrono::hours(1))), 30s);
}

TEST(WorkerClock, ASpeedUpDividesTheWait)
{
    std::atomic<bool> stop{false};
    WorkerClock fast(stop, 100);
    // 5000 ms divided by 100 is a wait of 50 ms.
    const Clock::duration waited = TimeOf(fast, 5000ms);
    EXPECT_GE(waited, 50ms);
    EXPECT_LT(waited, 4000ms);

    // A divisor below 1 waits the real time.
    WorkerClock real(stop, 0);
    EXPECT_GE(TimeOf(real, 30ms), 30ms);
}

TEST(WorkerClock, NowIsTheWallClockToTheMillisecond)
{
    std::atomic<bool> stop{false};
    WorkerClock clock(stop);
    // Now has whole milliseconds only, so the lower bound is truncated too; otherwise a time taken
    // within the same millisecond could look earlier than it.
    const auto before = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const CaptureTime now = clock.Now();
    const auto after = std::chrono::system_clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace

}  // namespace Orvanta
