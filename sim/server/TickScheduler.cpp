#include "sim/server/TickScheduler.h"

namespace Orvanta::Sim {

TickScheduler::TickScheduler(std::uint32_t rate, Clock::time_point start) : rate_(rate)
{
    if (rate_ > 0) {
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000LL / rate_));
        next_ = start + period_;
    }
}

bool TickScheduler::TakeDue(Clock::time_point now)
{
    if (rate_ == 0 || now < next_) {
        return false;
    }
    next_ += period_;
    if (next_ + period_ < now) {
        next_ = now + period_;
    }
    return true;
}

std::uint32_t TickScheduler::MillisecondsUntilNext(Clock::time_point now) const
{
    if (rate_ == 0) {
        return 0xFFFFFFFFu;
    }
    if (now >= next_) {
        return 0;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_ - now).count();
    return static_cast<std::uint32_t>(wait);
}

}  // namespace Orvanta::Sim
