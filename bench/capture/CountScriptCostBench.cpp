// The stand-in engine's own time for one agent-count script, in the process
// (no transport): what sizes the count batches. Each script is the one the
// capture sends, built by BuildAgentCountScript for the first `fragments`
// classifiers of the world.
//
// BM_CountScriptTotl: only exact classifiers, so the time grows with the
//   TOTL fragments (one index lookup each) and the script's length.
// BM_CountScriptWalk: `wildcards` classifiers holding a 0 among the
//   fragments, counted in one walk over every agent: the time grows with the
//   agents times the tests inside the walk.
//
// Arguments: fragments, classifiers of the world (two agents each), and for
// the walk the classifiers holding a 0.

#include "capture/AgentCountScript.h"
#include "sim/engine/Engine.h"
#include "sim/world/WorldFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// `classifiers` exact classifiers of two agents each over 200 genera, and
// `wildcards` more of family 3 with genus 0 (3 0 1, 3 0 2, ...).
std::string World(int classifiers, int wildcards)
{
    std::string text = "world-name Bench\n";
    const int perGenus = (classifiers + 199) / 200;
    int left = classifiers;
    for (int genus = 1; genus <= 200 && left > 0; ++genus) {
        const int here = std::min(perGenus, left);
        left -= here;
        text += "classifiers 2 " + std::to_string(genus) + " 1 " + std::to_string(here) + " 2 simple 5\n";
    }
    for (int species = 1; species <= wildcards; ++species) {
        text += "agents 3 0 " + std::to_string(species) + " 2 simple 5\n";
    }
    return text;
}

struct Fixture {
    Fixture(int classifiers, int wildcards)
        : engine(Sim::World(Sim::ParseWorldText(World(classifiers, wildcards)).description), Sim::EngineSettings{})
    {
        // The classifiers holding a 0 first, so that a script of a few
        // fragments holds all of them.
        for (const auto& [key, entry] : engine.GetWorld().Classifiers()) {
            if (key[1] == 0) {
                rows.push_back({key[0], key[1], key[2]});
            }
        }
        for (const auto& [key, entry] : engine.GetWorld().Classifiers()) {
            if (key[1] != 0) {
                rows.push_back({key[0], key[1], key[2]});
            }
        }
    }
    Sim::Engine engine;
    std::vector<Classifier> rows;
};

void Run(benchmark::State& state, int classifiers, int wildcards)
{
    Fixture fixture(classifiers, wildcards);
    const auto fragments = std::min<std::size_t>(static_cast<std::size_t>(state.range(0)), fixture.rows.size());
    const std::string script = BuildAgentCountScript(std::span<const Classifier>(fixture.rows).first(fragments));
    std::size_t replyBytes = 0;
    for (auto _ : state) {
        const Sim::RunResult result = fixture.engine.Execute(script, std::size_t{1} << 20);
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        replyBytes = result.output.size();
        benchmark::DoNotOptimize(result.output.data());
    }
    state.counters["agents"] = static_cast<double>(fixture.engine.GetWorld().LivingCount());
    state.counters["script_bytes"] = static_cast<double>(script.size());
    state.counters["reply_bytes"] = static_cast<double>(replyBytes);
    // The engine's processor time per fragment, in seconds.
    state.counters["per_fragment"] = benchmark::Counter(
        static_cast<double>(fragments), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CountScriptTotl(benchmark::State& state)
{
    Run(state, static_cast<int>(state.range(1)), 0);
}
BENCHMARK(BM_CountScriptTotl)->ArgsProduct({{32, 2000, 8000, 16000}, {10000, 100000}})->Unit(benchmark::kMicrosecond);

void BM_CountScriptWalk(benchmark::State& state)
{
    Run(state, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
}
BENCHMARK(BM_CountScriptWalk)->ArgsProduct({{100}, {10000, 100000}, {1, 4, 8, 32}})->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace Orvanta
