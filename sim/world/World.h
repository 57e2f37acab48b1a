#pragma once

// The agents of a running world. Agents live in creation order in one table
// (their slot is their reference); an index by classifier keeps counting and
// enumeration fast, and a killed agent leaves both at once.

#include "report/Classifier.h"
#include "sim/caos/Value.h"
#include "sim/world/AgentKind.h"
#include "sim/world/WorldDescription.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvanta::Sim {

class AgentProfiler;
class Rng;

struct Agent {
    Classifier classifier;
    AgentKind kind = AgentKind::Simple;
    bool alive = true;
    std::uint32_t interval = 1;  // updates every `interval` ticks
    std::uint32_t phase = 0;     // updates on ticks where (tick + phase) % interval == 0
    double cost = 0.0;           // base ticks per update
    double jitter = 0.0;
    bool paused = false;           // PAUS 1: neither updates nor runs its timer
    std::int32_t timerRate = 0;    // TICK; 0 or less: no timer
    std::uint32_t timerCount = 0;  // ticks since the timer last ran
    double timerCost = 0.0;        // base ticks each run of the timer script costs
    std::int32_t uniqueId = 0;     // UNID: never given to another agent of the world
    std::uint64_t dieAt = 0;       // the run's tick (TicksRun) at which it dies; 0: never
};

// The agents of one classifier, kept in family, genus, species order.
struct ClassifierEntry {
    std::string name;
    std::vector<std::uint32_t> slots;  // creation order; may still list killed agents
    std::uint32_t living = 0;
};

using ClassifierKey = std::array<std::int32_t, 3>;

// The engine keeps its agents in a multimap by classifier whose ordering
// treats a 0 as lower than any number and a classifier that holds a 0 as lower
// than itself. Its order is that of EngineOrderKey: family, genus, species
// with the first 0 and everything after it read as "lowest", so 3 0 0 and
// 3 0 5 sort alike, just in front of 3 1 1. Within one such key the agents of
// classifiers without a 0 stay in creation order, those with a 0 are in the
// reverse order (a new one goes in front of the agents it compares "lower"
// than). EngineLookupMatches says which agents a lookup by FindByFGS returns.
using EngineOrderKey = std::array<std::int64_t, 3>;
EngineOrderKey EngineOrderKeyOf(const Classifier& classifier);
bool HoldsZero(const Classifier& classifier);
// Whether an agent of classifier `agent` is among those the engine's lookup of
// `pattern` returns (ENUM, TOTL and, with 0 0 0, the profiler).
bool EngineLookupMatches(const Classifier& agent, const Classifier& pattern);
// Whether the engine answers `pattern` by walking its agent list (newest
// first) and matching 0 as a wildcard, rather than by a range of its index.
bool EngineLookupScans(const Classifier& pattern);

class World {
public:
    // Builds the agents of the description in its order. A world without a pointer
    // agent gets one (2 1 1, named "Pointer") in front of the others.
    explicit World(const WorldDescription& description);

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    // The tick counter counts modulo 2^32, as the engine's does.
    std::uint32_t TickCount() const { return tick; }
    void SetTickCount(std::uint32_t count) { tick = count; }

    std::size_t SlotCount() const { return agents.size(); }
    const Agent& AgentAt(std::size_t slot) const { return agents[slot]; }
    std::size_t LivingCount() const { return living; }

    // The agent behind a reference, when it is living.
    const Agent* Living(AgentRef ref) const;
    AgentRef Pointer() const { return pointer; }

    // Whether classifiers holding a 0 are treated as the engine's own index
    // treats them (WorldDescription::engineClassifierLookup).
    bool EngineClassifierLookup() const { return engineLookup; }

    // Both add the index entries and agents they looked at to *visited. In
    // the engine's lookup they return the agents the engine's index returns.
    std::int32_t Count(const Classifier& pattern, std::uint64_t* visited = nullptr) const;
    std::vector<AgentRef> Enumerate(const Classifier& pattern, std::uint64_t* visited = nullptr) const;

    // Kills a living agent other than the pointer; false when nothing changed.
    bool Kill(AgentRef ref);

    const std::map<ClassifierKey, ClassifierEntry>& Classifiers() const { return classifiers; }

    // A living agent's unique id (given in creation order from 1, never
    // reused), or 0 for the null agent or a dead one.
    std::int32_t UniqueIdOf(AgentRef ref) const;
    // The living agent with that id, or the null agent.
    AgentRef AgentWithId(std::int32_t id) const;
    // TICK and PAUS of a living agent; setting the rate restarts its timer.
    void SetTimerRate(AgentRef ref, std::int32_t rate);
    void SetPaused(AgentRef ref, bool paused);

    // The scriptorium: event scripts by classifier and event number. A script
    // installed again replaces the one before.
    void InstallScript(const Classifier& classifier, std::int32_t event, std::string source);
    // Found as the engine finds the script it runs for an event: exactly,
    // then with species, genus and family in turn read as 0.
    bool FindScript(const Classifier& classifier, std::int32_t event) const;
    const std::string* ScriptSource(const Classifier& classifier, std::int32_t event) const;

    // One world tick: each living, unpaused agent that is due updates and
    // its cost goes to the profiler; then the agents whose lifetime is over
    // die and the breeding groups' new agents are born (the profiler gets
    // fresh counters for them). Returns the tick's modelled time in base
    // ticks (agent updates plus the engine's other work). Slots of dead
    // agents may be reclaimed here, so an AgentRef is only good until the
    // next tick.
    double Tick(Rng& rng, AgentProfiler& profiler);

    // Ticks run since the world was built (never wraps, unlike TickCount).
    std::uint64_t TicksRun() const { return ticksRun; }
    // The display's rendering of one tick, in base ticks.
    double RenderWork() const { return renderWork; }
    // Agents born and died since the world was built.
    std::uint64_t Births() const { return births; }
    std::uint64_t Deaths() const { return deaths; }

private:
    static bool Matches(const ClassifierKey& key, const Classifier& pattern);
    // Calls fn for each classifier entry matching the pattern, in key order,
    // looking only at the part of the index that can match.
    template <typename Fn>
    void ForEachMatching(const Classifier& pattern, std::uint64_t* visited, Fn&& fn) const;
    void Add(const AgentGroup& group, std::uint32_t index, std::uint64_t dieAt);
    void Breed(AgentProfiler& profiler);
    void ReclaimDeadSlots(AgentProfiler& profiler);

    // A group that gains agents over time, with its fraction of an agent owed.
    struct Breeder {
        AgentGroup group;
        std::uint64_t lifetimeTicks = 0;
        double owed = 0.0;
        std::uint32_t born = 0;
    };
    std::vector<AgentRef> EngineEnumerate(const Classifier& pattern, std::uint64_t* visited) const;

    std::string name;
    double engineWork = 0.0;  // base ticks
    double engineJitter = 0.0;
    double renderWork = 0.0;  // base ticks
    bool engineLookup = false;
    std::uint32_t tick = 0;
    std::vector<Agent> agents;
    std::map<ClassifierKey, ClassifierEntry> classifiers;
    std::size_t living = 0;
    AgentRef pointer;
    std::map<std::array<std::int32_t, 4>, std::string> scripts;
    std::vector<Breeder> breeders;
    std::int32_t nextUniqueId = 1;
    std::uint64_t ticksRun = 0;
    std::uint64_t births = 0;
    std::uint64_t deaths = 0;
    std::size_t deadSlots = 0;
};

}  // namespace Orvanta::Sim
