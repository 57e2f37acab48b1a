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

}  // namespace Orvanta::Sim
