/*
 * Keeps a world's agents in one table and works out the modelled time of each tick. An agent is
 * addressed by its slot; the classifier map lists the slots and the living count of each
 * classifier, and Add, Kill and ReclaimDeadSlots keep it in step with the table. Tick charges the
 * updates that are due and ends lifetimes, then Breed adds agents and ReclaimDeadSlots packs the
 * table, both adjusting the profiler to match. Wildcard lookups follow plain rules, or the
 * engine's own ordering when engineLookup is set.
 */
#include "sim/world/World.h"

#include "sim/world/AgentProfiler.h"
#include "sim/world/Rng.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Orvanta::Sim {

namespace {

ClassifierKey KeyOf(const Classifier& c)
{
    return {c.family, c.genus, c.species};
}

// 0 means no limit, so a positive lifetime that rounds to nothing is raised to one tick. Pointers
// never expire.
std::uint64_t LifetimeTicks(const AgentGroup& group)
{
    if (group.lifetimeSeconds <= 0.0 || group.kind == AgentKind::Pointer) {
        return 0;
    }
    return std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::llround(group.lifetimeSeconds * kTicksPerWorldSecond)));
}

// Scales the cost by a factor between 1 - jitter and 1 + jitter: cost 10, jitter 0.3 and a draw of
// 0.75 give 11.5. Without jitter no number is drawn, so adding jitter to a group shifts the random
// sequence for all that follows.
double Jittered(Rng& rng, double cost, double jitter)
{
    if (jitter <= 0.0) {
        return cost;
    }
    return cost * (1.0 + jitter * (2.0 * rng.Unit() - 1.0));
}

}  // namespace

bool HoldsZero(const Classifier& c)
{
    return c.family == 0 || c.genus == 0 || c.species == 0;
}

// Replaces the first 0 and everything after it with -1, so 2 0 5 and 2 0 0 both become 2 -1 -1,
// while 2 4 1 stays as it is.
EngineOrderKey EngineOrderKeyOf(const Classifier& c)
{
    constexpr std::int64_t kLowest = -1;
    EngineOrderKey key{c.family, c.genus, c.species};
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == 0) {
            for (std::size_t j = i; j < key.size(); ++j) {
                key[j] = kLowest;
            }
            break;
        }
    }
    return key;
}

// True when a 0 stands before a number that is set, as in 0 4 0 or 2 0 5; 2 4 0 and 0 0 0 are
// looked up as ranges instead.
bool EngineLookupScans(const Classifier& p)
{
    return (p.family == 0 && (p.genus != 0 || p.species != 0)) || (p.genus == 0 && p.species != 0);
}

// A range differs from a plain wildcard: 2 0 0 matches 2 4 1 and also 3 0 0, but not 2 0 5. The
// numbers are widened so that adding one to the largest 32-bit value cannot overflow.
bool EngineLookupMatches(const Classifier& a, const Classifier& p)
{
    if (EngineLookupScans(p)) {
        return (p.family == 0 || a.family == p.family) && (p.genus == 0 || a.genus == p.genus) &&
               (p.species == 0 || a.species == p.species);
    }
    // From the lower bound of the pattern (the first agent not "lower" than
    // it) to the lower bound of the pattern with its last number before the
    // 0s raised by one, or to the end for 0 0 0; an exact pattern runs to its
    // upper bound.
    const std::int64_t f = a.family;
    const std::int64_t g = a.genus;
    const std::int64_t s = a.species;
    if (p.family == 0) {
        return f != 0;
    }
    if (p.genus == 0) {
        return (f == p.family && g != 0) || (f == std::int64_t{p.family} + 1 && g == 0);
    }
    if (p.species == 0) {
        return f == p.family && ((g == p.genus && s != 0) || (g == std::int64_t{p.genus} + 1 && s == 0));
    }
    return a == p;
}

// Adds the agents in the order of the description's groups, converting microseconds to base ticks.
// Of two scripts for the same classifier and event, the later one stays.
World::World(const WorldDescription& description)
    : name(description.name),
      engineWork(description.engineWorkUs / kBaseTickMicroseconds),
      engineJitter(description.engineWorkJitter),
      renderWork(description.renderWorkUs / kBaseTickMicroseconds),
      engineLookup(description.engineClassifierLookup)
{
    const bool hasPointer = std::any_of(description.groups.begin(), description.groups.end(), [](const AgentGroup& g) {
        return g.kind == AgentKind::Pointer && g.count > 0;
    });
    std::size_t total = hasPointer ? 0 : 1;
    for (const AgentGroup& group : description.groups) {
        total += group.count;
    }
    agents.reserve(total);
    // A description without a pointer gets this one first, in slot 0; total already counts it.
    if (!hasPointer) {
        AgentGroup pointerGroup;
        pointerGroup.classifier = {2, 1, 1};
        pointerGroup.kind = AgentKind::Pointer;
        pointerGroup.costUs = 2.0;
        pointerGroup.name = "Pointer";
        Add(pointerGroup, 0, 0);
    }
    for (const AgentGroup& group : description.groups) {
        const std::uint64_t lifetime = LifetimeTicks(group);
        // With a lifetime of 100 ticks and four agents, dieAt becomes 21, 41, 61 and 81. The added
        // 1 keeps it off 0, which means never.
        for (std::uint32_t i = 0; i < group.count; ++i) {
            // The first agents of a short-lived group die spread over one
            // lifetime instead of all on the same tick.
            const std::uint64_t dieAt = lifetime == 0 ? 0 : 1 + (lifetime * (i + 1)) / (group.count + 1);
            Add(group, i, dieAt);
        }
        // Births go on counting from group.count, so that they continue the group's spread of
        // phases.
        if (group.birthsPerMinute > 0.0 && group.kind != AgentKind::Pointer) {
            breeders.push_back({group, lifetime, 0.0, group.count});
        }
    }
    for (const EventScript& script : description.scripts) {
        InstallScript(script.classifier, script.event, script.source);
    }
}

// Appends to the table and to the classifier's slot list, which keeps both in creation order. The
// first group with a name names the classifier, and the first pointer added becomes the world's
// pointer. Growing the table can move the agents, so no reference to one may be held across a
// call.
void World::Add(const AgentGroup& group, std::uint32_t index, std::uint64_t dieAt)
{
    Agent agent;
    agent.classifier = group.classifier;
    agent.kind = group.kind;
    agent.interval = std::max<std::uint32_t>(group.interval, 1);
    agent.paused = group.paused;
    agent.timerRate = group.timerRate;
    agent.timerCost = group.timerCostUs / kBaseTickMicroseconds;
    // Spread the agents of a slow group over the ticks of its interval.
    agent.phase = agent.interval > 1 ? index % agent.interval : 0;
    agent.cost = group.costUs / kBaseTickMicroseconds;
    agent.jitter = group.jitter;
    agent.uniqueId = nextUniqueId;
    nextUniqueId = nextUniqueId == std::numeric_limits<std::int32_t>::max() ? 1 : nextUniqueId + 1;
    agent.dieAt = agent.kind == AgentKind::Pointer ? 0 : dieAt;
    const auto slot = static_cast<std::uint32_t>(agents.size());
    agents.push_back(agent);
    ClassifierEntry& entry = classifiers[KeyOf(group.classifier)];
    if (entry.name.empty()) {
        entry.name = group.name;
    }
    entry.slots.push_back(slot);
    ++entry.living;
    ++living;
    if (agent.kind == AgentKind::Pointer && pointer.IsNull()) {
        pointer = AgentRef{slot};
    }
}

// Null for a slot outside the table and for a killed agent that still occupies its slot.
const Agent* World::Living(AgentRef ref) const
{
    if (ref.slot < 0 || static_cast<std::size_t>(ref.slot) >= agents.size()) {
        return nullptr;
    }
    const Agent& agent = agents[static_cast<std::size_t>(ref.slot)];
    return agent.alive ? &agent : nullptr;
}

bool World::Matches(const ClassifierKey& key, const Classifier& pattern)
{
    return (pattern.family == 0 || pattern.family == key[0]) && (pattern.genus == 0 || pattern.genus == key[1]) &&
           (pattern.species == 0 || pattern.species == key[2]);
}

// Calls fn for each matching classifier entry, even one with no living agents. The range narrows
// only by the leading numbers: 2 0 5 walks all of family 2 and leaves the species to Matches.
// visited counts every entry walked, matching or not.
template <typename Fn>
void World::ForEachMatching(const Classifier& pattern, std::uint64_t* visited, Fn&& fn) const
{
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    auto first = classifiers.begin();
    auto last = classifiers.end();
    if (pattern.family != 0) {
        // Keys sort by family, then genus, then species: a fixed family (and
        // genus) is one contiguous range.
        const bool genus = pattern.genus != 0;
        first = classifiers.lower_bound({pattern.family, genus ? pattern.genus : kLow, kLow});
        last = classifiers.upper_bound({pattern.family, genus ? pattern.genus : kHigh, kHigh});
    }
    for (auto it = first; it != last; ++it) {
        if (visited != nullptr) {
            ++*visited;
        }
        if (Matches(it->first, pattern)) {
            fn(it->second);
        }
    }
}

// An exact pattern looks at each slot, a plain wildcard adds up the living counts, and the
// engine's lookup takes the size of its full list. visited may be null.
std::int32_t World::Count(const Classifier& pattern, std::uint64_t* visited) const
{
    std::uint64_t count = 0;
    if (engineLookup && IsWildcard(pattern)) {
        count = EngineEnumerate(pattern, visited).size();
    } else if (!IsWildcard(pattern)) {
        // The engine gathers every agent of the classifier to count them, so
        // the time grows with them: look at each here too.
        const auto it = classifiers.find(KeyOf(pattern));
        if (it != classifiers.end()) {
            for (const std::uint32_t slot : it->second.slots) {
                count += agents[slot].alive ? 1u : 0u;
            }
            if (visited != nullptr) {
                *visited += it->second.slots.size();
            }
        }
    } else {
        ForEachMatching(pattern, visited, [&](const ClassifierEntry& entry) { count += entry.living; });
    }
    return static_cast<std::int32_t>(std::min<std::uint64_t>(count, 0x7fffffff));
}

// Gathers the living agents that the engine's rules select and sorts them into its order. A scan
// gives all of them the same key, so they come purely newest first. Otherwise the key decides,
// then creation order, reversed for classifiers with a 0: slots 3 and 7 become -3 and -7, so 7
// comes first.
std::vector<AgentRef> World::EngineEnumerate(const Classifier& pattern, std::uint64_t* visited) const
{
    struct Found {
        EngineOrderKey key;
        std::int64_t order;  // creation order, negated where the engine's index reverses it
        std::uint32_t slot;
    };
    std::vector<Found> found;
    const bool scans = EngineLookupScans(pattern);
    for (const auto& [key, entry] : classifiers) {
        if (visited != nullptr) {
            *visited += 1 + entry.slots.size();
        }
        const Classifier c{key[0], key[1], key[2]};
        if (!EngineLookupMatches(c, pattern)) {
            continue;
        }
        const EngineOrderKey order = scans ? EngineOrderKey{} : EngineOrderKeyOf(c);
        // The agent list holds the newest agent first; so do the index's
        // runs of classifiers with a 0.
        const bool reversed = scans || HoldsZero(c);
        for (const std::uint32_t slot : entry.slots) {
            if (agents[slot].alive) {
                found.push_back({order, reversed ? -std::int64_t{slot} : std::int64_t{slot}, slot});
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return std::tie(a.key, a.order) < std::tie(b.key, b.order); });
    std::vector<AgentRef> refs;
    refs.reserve(found.size());
    for (const Found& f : found) {
        refs.push_back(AgentRef{f.slot});
    }
    return refs;
}

std::vector<AgentRef> World::Enumerate(const Classifier& pattern, std::uint64_t* visited) const
{
    if (engineLookup && IsWildcard(pattern)) {
        return EngineEnumerate(pattern, visited);
    }
    std::vector<AgentRef> refs;
    const auto collect = [&](const ClassifierEntry& entry) {
        if (visited != nullptr) {
            *visited += entry.slots.size();
        }
        for (const std::uint32_t slot : entry.slots) {
            if (agents[slot].alive) {
                refs.push_back(AgentRef{slot});
            }
        }
    };
    if (!IsWildcard(pattern)) {
        const auto it = classifiers.find(KeyOf(pattern));
        if (it != classifiers.end()) {
            collect(it->second);
        }
        // One classifier's slot list is already in creation order and needs no sort.
        return refs;
    }
    ForEachMatching(pattern, visited, collect);
    // The entries arrive in classifier order, so their agents have to be brought back into
    // creation order.
    std::sort(refs.begin(), refs.end(), [](AgentRef a, AgentRef b) { return a.slot < b.slot; });
    return refs;
}

// Marks the agent dead but leaves it in the table, so the other slots stay put and Tick can kill
// while it walks them. False for a pointer and for an agent not living. The profiler's counters
// are not touched; Tick clears them itself.
bool World::Kill(AgentRef ref)
{
    const Agent* livingAgent = Living(ref);
    if (livingAgent == nullptr || livingAgent->kind == AgentKind::Pointer) {
        return false;
    }
    Agent& agent = agents[static_cast<std::size_t>(ref.slot)];
    agent.alive = false;
    --living;
    ++deadSlots;
    ClassifierEntry& entry = classifiers[KeyOf(agent.classifier)];
    --entry.living;
    // Drop killed slots once they outnumber the livingAgent, so that the lists stay
    // short and repeated kills stay cheap.
    if (entry.slots.size() > 2 * static_cast<std::size_t>(entry.living) + 8) {
        // With 10 living agents the list is swept at 29 entries but not at 28. The rest keep their
        // order.
        std::erase_if(entry.slots, [this](std::uint32_t slot) { return !agents[slot].alive; });
    }
    return true;
}

// 0 stands for no living agent, and AgentWithId turns it into a null reference.
std::int32_t World::UniqueIdOf(AgentRef ref) const
{
    const Agent* agent = Living(ref);
    return agent != nullptr ? agent->uniqueId : 0;
}

AgentRef World::AgentWithId(std::int32_t id) const
{
    // Slots are packed as agents die, so an id is looked for, not computed.
    // Agents stay in creation order, which is the order of their ids.
    if (id <= 0) {
        return AgentRef{};
    }
    const auto found = std::lower_bound(agents.begin(), agents.end(), id, [](const Agent& agent, std::int32_t wanted) {
        return agent.uniqueId < wanted;
    });
    // A killed agent keeps its id and place until the table is packed, so the search can land on
    // it.
    if (found == agents.end() || found->uniqueId != id || !found->alive) {
        return AgentRef{};
    }
    return AgentRef{static_cast<std::uint32_t>(found - agents.begin())};
}

// The count starts again, so the next run is a full rate of ticks away; a rate of 0 or less stops
// the timer.
void World::SetTimerRate(AgentRef ref, std::int32_t rate)
{
    if (Living(ref) != nullptr) {
        Agent& agent = agents[static_cast<std::size_t>(ref.slot)];
        agent.timerRate = rate;
        agent.timerCount = 0;
    }
}

// While paused, an agent's timer count stands still, but its lifetime runs on.
void World::SetPaused(AgentRef ref, bool paused)
{
    if (Living(ref) != nullptr) {
        agents[static_cast<std::size_t>(ref.slot)].paused = paused;
    }
}

void World::InstallScript(const Classifier& classifier, std::int32_t event, std::string source)
{
    scripts[{classifier.family, classifier.genus, classifier.species, event}] = std::move(source);
}

const std::string* World::ScriptSource(const Classifier& classifier, std::int32_t event) const
{
    const auto it = scripts.find({classifier.family, classifier.genus, classifier.species, event});
    return it != scripts.end() ? &it->second : nullptr;
}

// Widens the classifier from the right until a script turns up: 2 15 3, then 2 15 0, 2 0 0 and 0 0
// 0.
bool World::FindScript(const Classifier& classifier, std::int32_t event) const
{
    Classifier look = classifier;
    if (ScriptSource(look, event) != nullptr)
        return true;
    look.species = 0;
    if (ScriptSource(look, event) != nullptr)
        return true;
    look.genus = 0;
    if (ScriptSource(look, event) != nullptr)
        return true;
    look.family = 0;
    return ScriptSource(look, event) != nullptr;
}

// Returns the tick's modelled time in base ticks. Random numbers are drawn in slot order with the
// engine's own work last, so a change to that order changes what a seed produces. The profiler
// needs an entry for each slot on entry.
double World::Tick(Rng& rng, AgentProfiler& profiler)
{
    double total = 0.0;
    const std::size_t count = agents.size();
    ++ticksRun;
    for (std::size_t slot = 0; slot < count; ++slot) {
        Agent& agent = agents[slot];
        if (!agent.alive) {
            continue;
        }
        if (!agent.paused) {
            // The timer counts every tick and its script runs inside that tick's update.
            bool timerRuns = false;
            // With a rate of 10 the timer fires on every tenth unpaused tick. One that costs
            // nothing is reset but causes no update.
            if (agent.timerRate > 0 && ++agent.timerCount >= static_cast<std::uint32_t>(agent.timerRate)) {
                agent.timerCount = 0;
                timerRuns = agent.timerCost > 0.0;
            }
            // With an interval of 4, phases 0 to 3 come due when tick modulo 4 is 0, 3, 2 and 1,
            // so about a quarter of the group updates each tick.
            const bool updates = agent.interval <= 1 || (tick + agent.phase) % agent.interval == 0;
            // A timer run counts as an update even when the agent is not due; when both fall
            // together they are recorded as one.
            if (updates || timerRuns) {
                double cost = updates ? Jittered(rng, agent.cost, agent.jitter) : 0.0;
                if (timerRuns) {
                    cost += Jittered(rng, agent.timerCost, agent.jitter);
                }
                profiler.RecordUpdate(slot, cost);
                total += cost;
            }
        }
        // The check comes after the update, so an agent born in tick 10 with a lifetime of 5 can
        // still update in ticks 11 to 15.
        if (agent.dieAt != 0 && agent.dieAt <= ticksRun) {
            // Its profiler counters go with it, as the engine's do.
            Kill(AgentRef{static_cast<std::uint32_t>(slot)});
            profiler.Forget(slot);
            ++deaths;
        }
    }
    // Births wait for the end of the loop, as growing the table would break the loop's reference
    // to its agent. Breed also has to come before the packing, because it grows the profiler to
    // cover the old slots that Pack reads.
    Breed(profiler);
    ReclaimDeadSlots(profiler);
    total += Jittered(rng, engineWork, engineJitter);
    ++tick;
    return total;
}

// Each breeder gathers a fraction of an agent per tick in owed and spends it in whole agents, as
// far as the group's cap and the world's limit allow.
void World::Breed(AgentProfiler& profiler)
{
    for (Breeder& breeder : breeders) {
        const AgentGroup& group = breeder.group;
        breeder.owed += group.birthsPerMinute / kTicksPerWorldMinute;
        // This counts the whole classifier, so groups that share one also share its living count
        // against their caps.
        const std::uint32_t groupLiving = classifiers[KeyOf(group.classifier)].living;
        if (group.birthCap != 0 && groupLiving >= group.birthCap) {
            // A full group owes nothing: it starts again at its rate when
            // some of its agents have died.
            breeder.owed = std::min(breeder.owed, 1.0);
            continue;
        }
        std::uint32_t room =
            group.birthCap == 0 ? std::numeric_limits<std::uint32_t>::max() : group.birthCap - groupLiving;
        // The rate's fraction per tick is rarely exact in binary: a hair
        // short of a whole agent counts as one.
        constexpr double kWhole = 1.0 - 1e-9;
        // Ten additions of 0.1 give 0.9999999999999999, which this still takes as one birth; owed
        // can then end a hair below 0.
        while (breeder.owed >= kWhole && room > 0 && living < kMaxWorldAgents) {
            breeder.owed -= 1.0;
            --room;
            const std::uint64_t dieAt = breeder.lifetimeTicks == 0 ? 0 : ticksRun + breeder.lifetimeTicks;
            Add(group, breeder.born++, dieAt);
            ++births;
        }
        // Cutting the backlog to one agent prevents a burst of births once there is room again.
        if (room == 0 || living >= kMaxWorldAgents) {
            breeder.owed = std::min(breeder.owed, 1.0);
        }
    }
    profiler.Grow(agents.size());
}

// Moves the living agents down over the dead and renumbers the slots kept in the classifier lists,
// the pointer and the profiler. A slot number held elsewhere may name another agent afterwards,
// while unique ids stay. With 1000 living agents packing waits for 4096 dead slots, with 5000 for
// 5000.
void World::ReclaimDeadSlots(AgentProfiler& profiler)
{
    // A churning world leaves dead slots behind for ever; once they outnumber
    // the living the table is packed, keeping creation order.
    if (deadSlots < 4096 || deadSlots < living) {
        return;
    }
    std::vector<std::uint32_t> newSlot(agents.size(), std::numeric_limits<std::uint32_t>::max());
    std::vector<std::uint32_t> kept;
    kept.reserve(living);
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < agents.size(); ++slot) {
        if (agents[slot].alive) {
            newSlot[slot] = static_cast<std::uint32_t>(next);
            // next never runs ahead of slot, so the copy only overwrites agents already dealt
            // with.
            agents[next++] = agents[slot];
            kept.push_back(static_cast<std::uint32_t>(slot));
        }
    }
    agents.resize(next);
    for (auto& [key, entry] : classifiers) {
        std::vector<std::uint32_t> slots;
        slots.reserve(entry.living);
        for (const std::uint32_t slot : entry.slots) {
            // The largest value marks a dead slot. The others rise with the old slots, so each
            // list stays in creation order.
            if (newSlot[slot] != std::numeric_limits<std::uint32_t>::max()) {
                slots.push_back(newSlot[slot]);
            }
        }
        entry.slots = std::move(slots);
    }
    if (!pointer.IsNull()) {
        // Kill refuses pointers, so this one always has a new slot.
        pointer = AgentRef{newSlot[static_cast<std::size_t>(pointer.slot)]};
    }
    profiler.Pack(kept);
    deadSlots = 0;
}

}  // namespace Orvanta::Sim
