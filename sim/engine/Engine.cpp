#include "sim/engine/Engine.h"

#include "sim/engine/Preamble.h"
#include "sim/world/ProfileText.h"

#include <utility>

namespace Orvanta::Sim {

namespace {

// The engine's normal speed; PACE 1.0 means a tick took all of 1 / rate.
constexpr double kBaseTickRate = 20.0;

}  // namespace

Engine::Engine(World world, EngineSettings settings)
    : world_(std::move(world)),
      settings_(std::move(settings)),
      profiler_(world_.SlotCount()),
      worldRng_(settings_.seed),
      scriptRng_(settings_.seed ^ 0x9e3779b97f4a7c15ULL)
{
    paceScale_ = settings_.tickRate > 0 ? static_cast<double>(settings_.tickRate) / kBaseTickRate : 1.0;
    if (!settings_.preamble) {
        settings_.preamble = [] {
            return PreambleLine(FormatLocalDate(std::chrono::system_clock::now()), CurrentUserName(), kEngineVersion);
        };
    }
}

void Engine::Tick()
{
    const double tickTime = world_.Tick(worldRng_, profiler_);
    profiler_.RecordTick(tickTime * paceScale_);
}

RunResult Engine::Execute(std::string_view script, std::size_t maxOutputBytes)
{
    RunLimits limits;
    limits.maxOutputBytes = maxOutputBytes;
    limits.maxSteps = settings_.maxScriptSteps;
    return RunScript(script, *this, limits);
}

std::int32_t Engine::ReadWorldTick()
{
    if (settings_.ticksBackwardsAfterReads && tickReads_ == *settings_.ticksBackwardsAfterReads) {
        world_.SetTickCount(world_.TickCount() - 10u);
    }
    ++tickReads_;
    return static_cast<std::int32_t>(world_.TickCount());
}

std::string Engine::WorldName()
{
    return world_.Name();
}

AgentRef Engine::Pointer()
{
    return world_.Pointer();
}

std::int32_t Engine::CountAgents(const Classifier& pattern, std::uint64_t& work)
{
    return world_.Count(pattern, &work);
}

std::vector<AgentRef> Engine::EnumerateAgents(const Classifier& pattern, std::uint64_t& work)
{
    return world_.Enumerate(pattern, &work);
}

std::optional<AgentFacts> Engine::DescribeAgent(AgentRef agent)
{
    const Agent* living = world_.Living(agent);
    if (living == nullptr) {
        return std::nullopt;
    }
    return AgentFacts{living->classifier, TypeNumber(living->kind)};
}

void Engine::KillAgent(AgentRef agent)
{
    world_.Kill(agent);
}

std::string Engine::ClearProfiler()
{
    if (!settings_.profilerCompiled) {
        return std::string(kNoProfilerMessage);
    }
    profiler_.Clear();
    return {};
}

std::string Engine::StopProfiler()
{
    if (!settings_.profilerCompiled) {
        return std::string(kNoProfilerMessage);
    }
    profiler_.Stop();
    return {};
}

std::string Engine::WriteProfile(std::string& output)
{
    if (!settings_.profilerCompiled) {
        return std::string(kNoProfilerMessage);
    }
    output = FormatProfileText(TakeProfileSnapshot(world_, profiler_), settings_.preamble(), *settings_.labels);
    return {};
}

std::int32_t Engine::RandomBetween(std::int32_t lo, std::int32_t hi)
{
    return scriptRng_.Between(lo, hi);
}

}  // namespace Orvanta::Sim
