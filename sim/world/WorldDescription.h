#pragma once

// The description of a world before it runs: its name, the engine's own work
// per tick and groups of agents. World files and the built-in world both
// produce one.

#include "report/Classifier.h"
#include "sim/world/AgentKind.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvanta::Sim {

// Upper bound on the agents of one world, so that a world file cannot make
// the engine allocate without limit.
inline constexpr std::size_t kMaxWorldAgents = 1'000'000;

// One base tick (the engine's tick budget at normal speed) in microseconds;
// costs are given in microseconds and measured in base ticks.
inline constexpr double kBaseTickMicroseconds = 50'000.0;

// `count` agents of one classifier that behave alike.
struct AgentGroup {
    Classifier classifier;
    std::uint32_t count = 1;
    AgentKind kind = AgentKind::Simple;
    double costUs = 0.0;         // microseconds per update
    double jitter = 0.0;         // each update costs costUs * (1 +/- jitter), 0 to 1
    std::uint32_t interval = 1;  // updates every `interval` ticks
    bool paused = false;         // never updates
    std::string name;            // shown after the classifier in the profile
    std::int32_t timerRate = 0;  // TICK: the timer script runs every timerRate ticks, 0 never
    double timerCostUs = 0.0;    // microseconds each run of the timer script adds to that tick's update

    // New agents of the group appear at this rate, per minute of world time
    // (1200 ticks at the normal 20 ticks a second), while fewer than
    // `birthCap` of the group's agents live (0: no cap).
    double birthsPerMinute = 0.0;
    std::uint32_t birthCap = 0;
    // Each agent of the group dies this many world seconds (20 ticks each)
    // after its birth; 0: it lives for ever. The group's first agents die
    // spread over one lifetime, so that a churning group starts churning.
    double lifetimeSeconds = 0.0;
};

// An event script in the scriptorium: classifier, event number, source text.
struct EventScript {
    Classifier classifier;
    std::int32_t event = 0;
    std::string source;
};

// World ticks in one minute and one second of world time at the normal speed.
inline constexpr double kTicksPerWorldMinute = 1200.0;
inline constexpr double kTicksPerWorldSecond = 20.0;

struct WorldDescription {
    std::string name;
    double engineWorkUs = 0.0;  // the engine's other work per tick
    double engineWorkJitter = 0.0;
    // The display's rendering per tick, spent only on ticks that render
    // (see the world flags of the engine).
    double renderWorkUs = 0.0;
    std::vector<AgentGroup> groups;
    // Classifiers that hold a 0 are looked up, enumerated and profiled the way
    // the engine's own classifier index treats them (see sim/README.md)
    // instead of exactly.
    bool engineClassifierLookup = false;
    std::vector<EventScript> scripts;
};

}  // namespace Orvanta::Sim
