#include "sim/world/AgentProfiler.h"

#include <algorithm>

namespace Orvanta::Sim {

void AgentProfiler::Clear()
{
    std::fill(stats_.begin(), stats_.end(), AgentUpdateStats{});
    ticks_ = 0;
    paceSum_ = 0.0;
    running_ = true;
}

}  // namespace Orvanta::Sim
