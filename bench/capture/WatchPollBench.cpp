// The engine time one watch poll takes: the reading script (tick, PACE and
// the number of agents) and the agent-count batches over every classifier,
// run in the stand-in engine itself for worlds of 1,000, 10,000 and 100,000
// agents over 200 classifiers. "zeros" worlds add two classifiers holding a
// 0, whose counting walks every agent. The counter "budget_pct" is the
// poll's engine time as a share of the engine's time between two polls at
// the default interval (one poll, then interval / 50 ms ticks of 50 ms).
// Also the once-per-capture census at start (counts and unique ids).

#include "capture/AgentCountScript.h"
#include "capture/CaptureCensus.h"
#include "capture/WorldWatch.h"
#include "sim/engine/Engine.h"
#include "sim/world/WorldFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

struct BenchWorld {
    std::unique_ptr<Sim::Engine> engine;
    std::vector<Classifier> classifiers;
};

BenchWorld MakeWorld(int agents, bool zeros)
{
    constexpr int kClassifiers = 200;
    std::string text = "world-name Bench\nengine-work 8000\n";
    BenchWorld world;
    world.classifiers.push_back({2, 1, 1});
    const int per = agents / kClassifiers;
    for (int i = 0; i < kClassifiers; ++i) {
        const Classifier c{2, 30 + i / 20, 1 + i % 20};
        text += "agents " + c.ToString() + " " + std::to_string(per) + " simple 5\n";
        world.classifiers.push_back(c);
    }
    if (zeros) {
        text += "agents 3 0 0 5 simple 5\nagents 2 40 0 5 simple 5\n";
        world.classifiers.push_back({3, 0, 0});
        world.classifiers.push_back({2, 40, 0});
    }
    const Sim::WorldFileResult read = Sim::ParseWorldText(text);
    Sim::EngineSettings settings;
    settings.preamble = [] { return std::string("bench"); };
    world.engine = std::make_unique<Sim::Engine>(Sim::World(read.description), settings);
    for (int i = 0; i < 12; ++i) {
        world.engine->Tick();
    }
    return world;
}

AgentCountRunner RunnerOn(Sim::Engine& engine)
{
    return [&engine](const std::string& script, std::string& reply) {
        Sim::RunResult run = engine.Execute(script, 1 << 20);
        reply = std::move(run.output);
        return run.ok;
    };
}

void BM_WatchPoll(benchmark::State& state)
{
    BenchWorld world = MakeWorld(static_cast<int>(state.range(0)), state.range(1) != 0);
    const AgentCountRunner run = RunnerOn(*world.engine);
    const std::string reading(WatchPollScript());
    std::string reply;
    std::chrono::duration<double> spent{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run(reading, reply);
        benchmark::DoNotOptimize(CountAgentsInWorld(world.classifiers, run));
        spent += std::chrono::steady_clock::now() - start;
    }
    const double perPoll = spent.count() / static_cast<double>(state.iterations());
    const double interval = std::chrono::duration<double>(kDefaultWatchInterval).count();
    state.counters["budget_pct"] = 100.0 * perPoll / interval;
    // The share of the one tick the poll falls in (50 ms).
    state.counters["tick_pct"] = 100.0 * perPoll / 0.050;
    state.SetLabel(state.range(1) != 0 ? "zeros" : "exact");
}
BENCHMARK(BM_WatchPoll)
    ->ArgsProduct({{1'000, 10'000, 100'000}, {0, 1}})
    ->ArgNames({"agents", "zeros"})
    ->Unit(benchmark::kMicrosecond);

void BM_CaptureCensus(benchmark::State& state)
{
    BenchWorld world = MakeWorld(static_cast<int>(state.range(0)), false);
    const AgentCountRunner run = RunnerOn(*world.engine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(TakeCensus(world.classifiers, {}, run));
    }
}
BENCHMARK(BM_CaptureCensus)->Arg(1'000)->Arg(10'000)->Arg(100'000)->ArgName("agents")->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace Orvanta
