/*
 * Joins a world, an agent profiler and a set of world flags behind the interface that scripts
 * call. Tick advances the world and records how long that took; Execute runs a script whose
 * requests come back to this same object, so a script sees and changes the state the next tick
 * starts from. The profiler is indexed by agent slot, which is why kills must pass through
 * KillAgent to keep it in step with the world.
 */
#include "sim/engine/Engine.h"

#include "sim/engine/Preamble.h"
#include "sim/world/ProfileText.h"

#include <utility>

namespace Orvanta::Sim {

namespace {

// The engine's normal speed; PACE 1.0 means a tick took all of 1 / rate.
constexpr double kBaseTickRate = 20.0;

}  // namespace

// The profiler is sized from the world and both generators read the settings, so world and
// settings must be declared before them in the class. Separate generators keep a script's random
// draws from shifting the sequence the world's ticks use.
Engine::Engine(World startWorld, EngineSettings engineSettings)
    : world(std::move(startWorld)),
      settings(std::move(engineSettings)),
      profiler(world.SlotCount()),
      worldRng(settings.seed),
      scriptRng(settings.seed ^ 0x9e3779b97f4a7c15ULL)
{
    // Turns a tick time measured at the base rate into a share of the actual interval: at 40 ticks
    // per second the scale is 40 / 20 = 2. A rate of 0 uses 1.0, which keeps recorded times from
    // all becoming 0.
    paceScale = settings.tickRate > 0 ? static_cast<double>(settings.tickRate) / kBaseTickRate : 1.0;
    // The window starts full, so Pace has a sensible mean before the first tick and can divide by
    // the whole size.
    recentPace.fill(0.9);
    // WriteProfile calls this function without testing it, so an empty one must be replaced. The
    // default runs at each call and so takes the date of the write, not of construction.
    if (!settings.preamble) {
        settings.preamble = [] {
            return PreambleLine(FormatLocalDate(std::chrono::system_clock::now()), CurrentUserName(), kEngineVersion);
        };
    }
}

void Engine::Tick()
{
    double tickTime = world.Tick(worldRng, profiler);
    // The display renders on every tick while rendering is on, and once more
    // at the end of a tick when a refresh was asked for, which clears it.
    if ((worldFlags & (kRenderDisplay | kRefreshDisplayAtEndOfTick)) != 0) {
        // Rendering is added before the time is recorded, so it counts in both the profiler and
        // the pace.
        tickTime += world.RenderWork();
        worldFlags &= ~kRefreshDisplayAtEndOfTick;
    }
    profiler.RecordTick(tickTime * paceScale);
    // The position moves first, so it names the newest entry afterwards and the oldest one is
    // overwritten.
    recentPacePos = (recentPacePos + 1) % recentPace.size();
    recentPace[recentPacePos] = tickTime * paceScale;
}

double Engine::Pace()
{
    double sum = 0.0;
    for (const double pace : recentPace) {
        sum += pace;
    }
    // Narrowing to float and back gives scripts single precision: a mean of 0.9 comes out as about
    // 0.89999998.
    return static_cast<double>(static_cast<float>(sum / static_cast<double>(recentPace.size())));
}

RunResult Engine::Execute(std::string_view script, std::size_t maxOutputBytes)
{
    RunLimits limits;
    limits.maxOutputBytes = maxOutputBytes;
    limits.maxSteps = settings.maxScriptSteps;
    return RunScript(script, *this, limits);
}

std::int32_t Engine::ReadWorldTick()
{
    // The test comes before the count goes up: with a setting of 2, two reads are normal and the
    // third finds the counter 10 lower. It happens once, and the world keeps the lowered counter.
    if (settings.ticksBackwardsAfterReads && tickReads == *settings.ticksBackwardsAfterReads) {
        world.SetTickCount(world.TickCount() - 10u);
    }
    ++tickReads;
    return static_cast<std::int32_t>(world.TickCount());
}

std::string Engine::WorldName()
{
    return world.Name();
}

AgentRef Engine::Pointer()
{
    return world.Pointer();
}

std::int32_t Engine::CountAgents(const Classifier& pattern, std::uint64_t& work)
{
    return world.Count(pattern, &work);
}

std::vector<AgentRef> Engine::EnumerateAgents(const Classifier& pattern, std::uint64_t& work)
{
    return world.Enumerate(pattern, &work);
}

std::optional<AgentFacts> Engine::DescribeAgent(AgentRef agent)
{
    const Agent* living = world.Living(agent);
    if (living == nullptr) {
        return std::nullopt;
    }
    return AgentFacts{living->classifier, TypeNumber(living->kind), living->uniqueId};
}

void Engine::KillAgent(AgentRef agent)
{
    // The agent's profiler counters go with it, as the engine's do.
    if (world.Kill(agent)) {
        // Runs only after a successful kill, so a refused one leaves the counters as they were.
        profiler.Forget(static_cast<std::size_t>(agent.slot));
    }
}

std::string Engine::ClearProfiler()
{
    if (!settings.profilerCompiled) {
        return std::string(kNoProfilerMessage);
    }
    profiler.Clear();
    return {};
}

std::string Engine::StopProfiler()
{
    if (!settings.profilerCompiled) {
        return std::string(kNoProfilerMessage);
    }
    profiler.Stop();
    return {};
}

std::string Engine::WriteProfile(std::string& output)
{
    if (!settings.profilerCompiled) {
        return std::string(kNoProfilerMessage);
    }
    // The preamble is built anew for each profile. settings.labels must point to labels by the
    // time this runs.
    output = FormatProfileText(TakeProfileSnapshot(world, profiler), settings.preamble(), *settings.labels);
    return {};
}

std::int32_t Engine::RandomBetween(std::int32_t lo, std::int32_t hi)
{
    return scriptRng.Between(lo, hi);
}

bool Engine::FindScript(const Classifier& classifier, std::int32_t event)
{
    return world.FindScript(classifier, event);
}

std::optional<std::string> Engine::ScriptSource(const Classifier& classifier, std::int32_t event)
{
    const std::string* source = world.ScriptSource(classifier, event);
    return source != nullptr ? std::optional<std::string>(*source) : std::nullopt;
}

std::int32_t Engine::UniqueId(AgentRef agent)
{
    return world.UniqueIdOf(agent);
}

AgentRef Engine::AgentWithId(std::int32_t id)
{
    return world.AgentWithId(id);
}

std::int32_t Engine::TimerRate(AgentRef agent)
{
    const Agent* living = world.Living(agent);
    // An agent that is no longer living reads as 0, the same as one without a timer.
    return living != nullptr ? living->timerRate : 0;
}

void Engine::SetTimerRate(AgentRef agent, std::int32_t rate)
{
    world.SetTimerRate(agent, rate);
}

bool Engine::IsPaused(AgentRef agent)
{
    const Agent* living = world.Living(agent);
    return living != nullptr && living->paused;
}

void Engine::SetPaused(AgentRef agent, bool paused)
{
    world.SetPaused(agent, paused);
}

std::int32_t Engine::ChangeWorldFlags(std::int32_t andMask, std::int32_t eorMask)
{
    // Only the four flags exist: other bits of the masks are dropped, as the
    // engine rebuilds its answer from its four switches.
    constexpr std::int32_t kAllFlags = kRenderDisplay | kFastestTicks | kRefreshDisplayAtEndOfTick | kAutokill;
    // With flags 5, andMask 1 and eorMask 2 the result is (5 AND 1) XOR 2 = 3. Masks of -1 and 0
    // read the flags without changing them.
    worldFlags = ((worldFlags & andMask) ^ eorMask) & kAllFlags;
    return worldFlags;
}

bool Engine::WorldPaused()
{
    // A tick rate of 0 holds the world still.
    return settings.tickRate == 0;
}

}  // namespace Orvanta::Sim
