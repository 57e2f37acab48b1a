// The time CaptureProfile takes once the ticks have passed: the report script
// and the agent-count batches, for worlds of 1,000 and 10,000 classifiers.
// The stand-in engine runs as a separate process at its normal 20 ticks a
// second, one agent per classifier; the world file is generated here.

#include "capture/AgentCountScript.h"
#include "capture/GameConnection.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

namespace {

// A running engine whose world holds `classifiers` classifiers (the pointer
// and classifiers - 1 others), with its profiler reset and a few ticks profiled.
class Engine {
public:
    explicit Engine(int classifiers)
    {
        worldPath = std::filesystem::temp_directory_path() /
                    ("orvanta-bench-capture-" + std::to_string(Orvanta::Test::CurrentPid()) + "-" +
                     std::to_string(classifiers) + ".txt");
        {
            std::ofstream world(worldPath, std::ios::binary);
            world << "world-name Benchmark\n"
                  << "classifiers 2 30 1 " << (classifiers - 1) << " 1 simple 5 name=Bench agent\n";
        }
        Orvanta::Test::SimOptions options;
        options.args = {"--world", worldPath.string()};
        options.logRequests = false;
        sim = std::make_unique<Orvanta::Test::SimProcess>(options);
        if (!sim->IsReady()) {
            error = sim->Error();
            return;
        }
        RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
        settings.serverName = sim->GameName();
        settings.autoDetectGame = false;
        game.SetSettings(settings);
        if (!game.ResetProfiler().IsOk()) {
            error = "dbg: cpro failed";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~Engine()
    {
        sim.reset();
        std::error_code ignored;
        std::filesystem::remove(worldPath, ignored);
    }

    GameConnection game;
    std::string error;

private:
    std::filesystem::path worldPath;
    std::unique_ptr<Orvanta::Test::SimProcess> sim;
};

void BM_CaptureProfile(benchmark::State& state)
{
    const int classifiers = static_cast<int>(state.range(0));
    Engine engine(classifiers);
    if (!engine.error.empty()) {
        state.SkipWithError(engine.error.c_str());
        return;
    }
    std::size_t rows = 0;
    std::vector<Classifier> rowClassifiers;
    for (auto _ : state) {
        ProfileReport report;
        const CommandResult result = engine.game.CaptureProfile(report);
        if (!result.IsOk() || !report.classifiers.back().worldCount.has_value()) {
            state.SkipWithError(("capture failed: " + result.message).c_str());
            return;
        }
        rows = report.classifiers.size();
        rowClassifiers.clear();
        for (const ClassifierStats& row : report.classifiers) {
            rowClassifiers.push_back(row.classifier);
        }
        benchmark::DoNotOptimize(report);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["scripts"] = static_cast<double>(1 + SplitIntoAgentCountBatches(rowClassifiers).size());
}

BENCHMARK(BM_CaptureProfile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace Orvanta
