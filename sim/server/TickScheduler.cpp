/*
 * Paces ticks against times the caller passes in: the first falls one period after the start, and
 * both methods treat a rate of 0 as paused before they look at the schedule.
 */
#include "sim/server/TickScheduler.h"

namespace Orvanta::Sim {

TickScheduler::TickScheduler(std::uint32_t ticksPerSecond, Clock::time_point start) : rate(ticksPerSecond)
{
    if (rate > 0) {
        period = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000LL / rate));
        next = start + period;
    }
}

bool TickScheduler::TakeDue(Clock::time_point now)
{
    if (rate == 0 || now < next) {
        return false;
    }
    next += period;
    // With a 50 ms period and a tick due at 100, a call at 160 leaves 150 due at once, while a
    // call at 220 restarts the schedule at 270.
    if (next + period < now) {
        next = now + period;
    }
    return true;
}

std::uint32_t TickScheduler::MillisecondsUntilNext(Clock::time_point now) const
{
    if (rate == 0) {
        return 0xFFFFFFFFu;
    }
    if (now >= next) {
        return 0;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    return static_cast<std::uint32_t>(wait);
}

}  // namespace Orvanta::Sim
