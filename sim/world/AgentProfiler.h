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
    explicit AgentProfiler(std::size_t slots) : stats(slots) {}

    void Clear();
    void Stop() { running = false; }
    bool Running() const { return running; }

    void RecordUpdate(std::size_t slot, double time)
    {
        if (running) {
            AgentUpdateStats& s = stats[slot];
            ++s.updates;
            s.time += time;
        }
    }
    void RecordTick(double pace)
    {
        if (running) {
            ++ticks;
            paceSum += pace;
        }
    }

    // Counters for agents born since: they count from their birth.
    void Grow(std::size_t slots) { stats.resize(slots); }
    // An agent that died takes its counters with it.
    void Forget(std::size_t slot) { stats[slot] = {}; }
    // The table of agents was packed: kept[i] is the old slot of slot i.
    void Pack(const std::vector<std::uint32_t>& kept);

    std::uint64_t Ticks() const { return ticks; }
    double PaceSum() const { return paceSum; }
    const AgentUpdateStats& StatsOf(std::size_t slot) const { return stats[slot]; }

private:
    std::vector<AgentUpdateStats> stats;
    std::uint64_t ticks = 0;
    double paceSum = 0.0;
    bool running = true;
};

}  // namespace Orvanta::Sim
