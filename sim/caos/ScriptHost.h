#pragma once

// What a running script may ask of the engine: the world's tick counter and
// name, the agents and the agent profiler. The engine implements it; tests
// can use the engine itself over a small world.

#include "report/Classifier.h"
#include "sim/caos/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta::Sim {

struct AgentFacts {
    Classifier classifier;
    std::int32_t type = 3;  // 3 simple, 4 pointer, 5 compound, 6 vehicle, 7 creature
    std::int32_t uniqueId = 0;
};

class IScriptHost {
public:
    virtual ~IScriptHost() = default;

    virtual std::int32_t ReadWorldTick() = 0;
    virtual std::string WorldName() = 0;
    // PACE: the mean length of the last ten ticks over the tick interval, as
    // the float the engine computes.
    virtual double Pace() = 0;
    virtual AgentRef Pointer() = 0;

    // Living agents whose classifier matches the pattern (0 matches anything).
    // `work` grows by the index entries looked at, which the script pays for
    // against its step limit.
    virtual std::int32_t CountAgents(const Classifier& pattern, std::uint64_t& work) = 0;
    // The same agents in creation order, as a snapshot.
    virtual std::vector<AgentRef> EnumerateAgents(const Classifier& pattern, std::uint64_t& work) = 0;
    // Facts of a living agent; nothing for the null agent or a killed one.
    virtual std::optional<AgentFacts> DescribeAgent(AgentRef agent) = 0;
    // Removes a living agent from the world at once. The pointer and agents
    // already killed are left alone.
    virtual void KillAgent(AgentRef agent) = 0;

    // The agent profiler. Each returns an empty text on success, else the
    // error message that ends the script.
    virtual std::string ClearProfiler() = 0;
    virtual std::string StopProfiler() = 0;
    virtual std::string WriteProfile(std::string& output) = 0;

    // A random integer from lo to hi, both included (lo <= hi).
    virtual std::int32_t RandomBetween(std::int32_t lo, std::int32_t hi) = 0;

    // The event scripts of the scriptorium. FindScript looks the classifier
    // up as the engine does when it runs an event: exactly, then with the
    // species, the genus and the family in turn read as 0. ScriptSource
    // gives the text of the script installed for exactly that classifier.
    virtual bool FindScript(const Classifier& classifier, std::int32_t event) = 0;
    virtual std::optional<std::string> ScriptSource(const Classifier& classifier, std::int32_t event) = 0;

    // An agent's unique id (given once, never reused) and back; the null
    // agent when no living agent has the id.
    virtual std::int32_t UniqueId(AgentRef agent) = 0;
    virtual AgentRef AgentWithId(std::int32_t id) = 0;

    // A living agent's timer rate (TICK) and whether it is paused (PAUS).
    virtual std::int32_t TimerRate(AgentRef agent) = 0;
    virtual void SetTimerRate(AgentRef agent, std::int32_t rate) = 0;
    virtual bool IsPaused(AgentRef agent) = 0;
    virtual void SetPaused(AgentRef agent, bool paused) = 0;
    // Whether the world's ticks are paused (WPAU).
    virtual bool WorldPaused() = 0;
    // The world flags (1 display rendering, 2 fastest ticks, 4 refresh the
    // display at the end of the tick, 8 autokill) become (flags AND andMask)
    // XOR eorMask; returns the new flags (WOLF).
    virtual std::int32_t ChangeWorldFlags(std::int32_t andMask, std::int32_t eorMask) = 0;
};

}  // namespace Orvanta::Sim
