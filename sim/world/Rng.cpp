/*
 * Draws evenly distributed integers from a range by throwing away the surplus at the top of the
 * generator's 64-bit output.
 */
#include "sim/world/Rng.h"

namespace Orvanta::Sim {

std::int32_t Rng::Between(std::int32_t lo, std::int32_t hi)
{
    // Widened first, so the full 32-bit range gives a span of 2^32 instead of overflowing.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = 0;
    do {
        draw = engine();
    } while (draw >= limit);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

}  // namespace Orvanta::Sim
