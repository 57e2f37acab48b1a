#pragma once

// When the next world tick is due. Ticks follow a fixed schedule of `rate`
// per second; an engine that falls more than a tick behind (a slow request)
// starts its schedule again from now instead of ticking in bursts.

#include <chrono>
#include <cstdint>

namespace Orvanta::Sim {

class TickScheduler {
public:
    using Clock = std::chrono::steady_clock;

    TickScheduler(std::uint32_t rate, Clock::time_point start);

    bool Paused() const { return rate == 0; }

    // True when a tick is due at `now`; the schedule then moves on by one.
    bool TakeDue(Clock::time_point now);

    // Whole milliseconds until the next tick, rounded up so that a waiter
    // never spins (0 when a tick is due).
    std::uint32_t MillisecondsUntilNext(Clock::time_point now) const;

private:
    std::uint32_t rate;
    Clock::duration period{};
    Clock::time_point next;
};

}  // namespace Orvanta::Sim
