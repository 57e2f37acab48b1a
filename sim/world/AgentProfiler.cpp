/*
 * Resets the per-agent counters and moves them along when the table of agents is packed.
 */
#include "sim/world/AgentProfiler.h"

#include <algorithm>

namespace Orvanta::Sim {

void AgentProfiler::Clear()
{
    std::fill(stats.begin(), stats.end(), AgentUpdateStats{});
    ticks = 0;
    paceSum = 0.0;
    running = true;
}

void AgentProfiler::Pack(const std::vector<std::uint32_t>& kept)
{
    // Copying in place needs kept to ascend: kept[i] is then never below i, so no entry is
    // overwritten before it is read.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        stats[i] = stats[kept[i]];
    }
    stats.resize(kept.size());
}

}  // namespace Orvanta::Sim
