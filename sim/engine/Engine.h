#pragma once

// The engine: a world, its agent profiler and the script host that CAOS
// scripts run against, with the fault switches that change what scripts see.
// Single-threaded: the server ticks it and runs requests between ticks.

#include "sim/caos/Interpreter.h"
#include "sim/caos/ScriptHost.h"
#include "sim/world/AgentProfiler.h"
#include "sim/world/ReportLabels.h"
#include "sim/world/Rng.h"
#include "sim/world/World.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvanta::Sim {

inline constexpr std::string_view kNoProfilerMessage = "Agent profiler not compiled in this engine";

struct EngineSettings {
    std::uint32_t tickRate = 20;  // ticks per second; PACE compares with 1 / rate
    std::uint64_t seed = 1;
    bool profilerCompiled = true;
    // The tick counter jumps back by 10 ticks after this many reads of WTIK.
    std::optional<std::uint32_t> ticksBackwardsAfterReads;
    // The preamble line of DBG: PROF; by default date, user and version now.
    std::function<std::string()> preamble;
    // The labels DBG: PROF writes: the game's edition.
    const ReportLabels* labels = &EnglishLabels();
    // Steps a script may take (see RunLimits).
    std::uint64_t maxScriptSteps = RunLimits{}.maxSteps;
};

class Engine final : public IScriptHost {
public:
    Engine(World world, EngineSettings settings);

    // One world tick with its profiler readings.
    void Tick();

    RunResult Execute(std::string_view script, std::size_t maxOutputBytes);

    World& GetWorld() { return world; }
    const World& GetWorld() const { return world; }
    const AgentProfiler& Profiler() const { return profiler; }

    // IScriptHost
    std::int32_t ReadWorldTick() override;
    std::string WorldName() override;
    double Pace() override;
    AgentRef Pointer() override;
    std::int32_t CountAgents(const Classifier& pattern, std::uint64_t& work) override;
    std::vector<AgentRef> EnumerateAgents(const Classifier& pattern, std::uint64_t& work) override;
    std::optional<AgentFacts> DescribeAgent(AgentRef agent) override;
    void KillAgent(AgentRef agent) override;
    std::string ClearProfiler() override;
    std::string StopProfiler() override;
    std::string WriteProfile(std::string& output) override;
    std::int32_t RandomBetween(std::int32_t lo, std::int32_t hi) override;
    bool FindScript(const Classifier& classifier, std::int32_t event) override;
    std::optional<std::string> ScriptSource(const Classifier& classifier, std::int32_t event) override;
    std::int32_t UniqueId(AgentRef agent) override;
    AgentRef AgentWithId(std::int32_t id) override;
    std::int32_t TimerRate(AgentRef agent) override;
    void SetTimerRate(AgentRef agent, std::int32_t rate) override;
    bool IsPaused(AgentRef agent) override;
    void SetPaused(AgentRef agent, bool paused) override;
    bool WorldPaused() override;
    std::int32_t ChangeWorldFlags(std::int32_t andMask, std::int32_t eorMask) override;

    // The world flags WOLF reads and writes.
    static constexpr std::int32_t kRenderDisplay = 1;
    static constexpr std::int32_t kFastestTicks = 2;
    static constexpr std::int32_t kRefreshDisplayAtEndOfTick = 4;
    static constexpr std::int32_t kAutokill = 8;
    std::int32_t WorldFlags() const { return worldFlags; }

private:
    World world;
    EngineSettings settings;
    AgentProfiler profiler;
    Rng worldRng;
    Rng scriptRng;
    double paceScale = 1.0;
    // The last ten ticks' PACE readings, as the engine keeps its last ten
    // tick lengths; they start at 0.9 of the interval as the engine's do.
    std::array<double, 10> recentPace{};
    std::size_t recentPacePos = 0;
    std::uint64_t tickReads = 0;
    // The engine starts rendering the display on every tick.
    std::int32_t worldFlags = kRenderDisplay;
};

}  // namespace Orvanta::Sim
