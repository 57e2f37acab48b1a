#pragma once

// The engine's agent profiler: per agent, how often it updated and how much
// modelled time the updates took; per tick, the PACE reading. DBG: CPRO
// clears it and starts it again, DBG: SPRO stops it; it runs from start-up.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvanta::Sim {

struct AgentUpdateStats {
    std::uint64_t updates = 0;
    double time = 0.0;  // base ticks
};

class AgentProfiler {
public:
    explicit AgentProfiler(std::size_t slots) : stats_(slots) {}

    void Clear();
    void Stop() { running_ = false; }
    bool Running() const { return running_; }

    void RecordUpdate(std::size_t slot, double time)
    {
        if (running_) {
            AgentUpdateStats& s = stats_[slot];
            ++s.updates;
            s.time += time;
        }
    }
    void RecordTick(double pace)
    {
        if (running_) {
            ++ticks_;
            paceSum_ += pace;
        }
    }

    std::uint64_t Ticks() const { return ticks_; }
    double PaceSum() const { return paceSum_; }
    const AgentUpdateStats& StatsOf(std::size_t slot) const { return stats_[slot]; }

private:
    std::vector<AgentUpdateStats> stats_;
    std::uint64_t ticks_ = 0;
    double paceSum_ = 0.0;
    bool running_ = true;
};

}  // namespace Orvanta::Sim
