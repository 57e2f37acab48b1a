// The stand-in engine's speed: DBG: PROF for large worlds (in the engine and
// through the program), a world tick, the time from start to the first
// answer, and the processor time it uses while idle.

#include "sim/engine/Engine.h"
#include "sim/world/BuiltInWorld.h"
#include "sim/world/WorldFile.h"

#ifdef ORVANTA_BENCH_WITH_PROGRAM
#include "tests/sim/RawEngineClient.h"
#include "tests/support/SimProcess.h"
#endif

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <unistd.h>
#endif

namespace Orvanta {

namespace {

// `classifiers` classifiers of two agents each over 50 genera, a few of them
// paused, plus the pointer.
std::string ManyClassifiersWorld(int classifiers)
{
    std::string text = "world-name Bench\nengine-work 8000 jitter=0.1\n";
    // Rounds up, so the 50 genera can hold them all: 1,000 gives 20 per genus, and 120 gives 3,
    // which uses up the count at genus 40 and ends the loop there.
    const int perGenus = (classifiers + 49) / 50;
    int left = classifiers;
    for (int genus = 1; genus <= 50 && left > 0; ++genus) {
        const int here = std::min(perGenus, left);
        left -= here;
        // One line of the world file per genus, numbered from 1. Genera 10, 20, 30, 40 and 50 get
        // the paused flag, so a full set of 50 has five paused ones.
        text += "classifiers 2 " + std::to_string(genus) + " 1 " + std::to_string(here) + " 2 simple " +
                std::to_string(genus) + " jitter=0.3" + (genus % 10 == 0 ? " paused" : "") + " name=Kind " +
                std::to_string(genus) + "\n";
    }
    return text;
}

// Builds an engine in this process from world text, so the benchmarks that use it measure the
// engine without a second process or a connection. The preamble callback returns a constant, so
// its text doesn't vary between runs.
Orvanta::Sim::Engine MakeEngine(const std::string& worldText)
{
    Orvanta::Sim::EngineSettings settings;
    settings.preamble = [] { return std::string("2026-01-01 00:00:00 - bench - Stand-in engine 1.0.0"); };
    return Orvanta::Sim::Engine(Orvanta::Sim::World(Orvanta::Sim::ParseWorldText(worldText).description), settings);
}

void BM_DbgProf(benchmark::State& state)
{
    auto engine = MakeEngine(ManyClassifiersWorld(static_cast<int>(state.range(0))));
    // These ticks run before the timed loop, so the queries go to a world that has already been
    // running; the loop itself never ticks, and each iteration asks about the same span.
    for (int i = 0; i < 100; ++i)
        engine.Tick();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Orvanta::Sim::RunResult result = engine.Execute("dbg: prof", std::size_t{1} << 24);
        bytes = result.output.size();
        benchmark::DoNotOptimize(result.output.data());
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DbgProf)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Times one tick per iteration on a single engine, so the world's state carries over from one
// iteration to the next. Argument 0 selects the built-in world; another value is the number of
// classifiers to generate.
void BM_WorldTick(benchmark::State& state)
{
    auto engine = state.range(0) == 0 ? MakeEngine(std::string(Orvanta::Sim::BuiltInWorldText()))
                                      : MakeEngine(ManyClassifiersWorld(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        engine.Tick();
    }
    // Read after the last tick, so it counts the agents alive at the end of the run.
    state.counters["agents"] = static_cast<double>(engine.GetWorld().LivingCount());
}
BENCHMARK(BM_WorldTick)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_AgentCountBatch(benchmark::State& state)
{
    // One batch of 32 rows as the capture sends it, half of them wildcards.
    auto engine = MakeEngine(ManyClassifiersWorld(5000));
    std::string script = "inst";
    for (int i = 1; i <= 32; ++i) {
        // Even rows ask for the total of one exact classifier, such as 2 7 4. Odd rows walk family
        // 2, genus 7 with species 0 as the wildcard and count the matches in va00, which is set to
        // 0 first so that no count leaks in from an earlier row.
        if (i % 2 == 0) {
            script += " outv totl 2 7 " + std::to_string(i);
        } else {
            script += " setv va00 0 enum 2 7 0 doif fmly eq 2 and gnus eq 7 and spcs eq " + std::to_string(i) +
                      " addv va00 1 endi next outv va00";
        }
        // Keeps neighbouring numbers apart in the reply, which is 32 counts and then "done".
        script += " outs \" \"";
    }
    script += " outs \"done\"";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Execute(script, 1 << 20).output.size());
    }
}
BENCHMARK(BM_AgentCountBatch)->Unit(benchmark::kMicrosecond);

#ifdef ORVANTA_BENCH_WITH_PROGRAM

using namespace std::chrono_literals;

// Times the same query as BM_DbgProf, but sent to a separate engine process, so the cost of the
// exchange is included. The world goes through a temporary file whose stream is closed by its own
// scope, so the text is written out before the process starts to read it.
void BM_ProgramDbgProf(benchmark::State& state)
{
    const auto world = std::filesystem::temp_directory_path() / (Orvanta::Test::UniqueGameName() + ".world");
    {
        std::ofstream out(world, std::ios::binary);
        out << ManyClassifiersWorld(static_cast<int>(state.range(0)));
    }
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--world", world.string()});
    Orvanta::SimTest::RawEngineClient client;
    if (!sim.IsReady() || !client.Open(sim.GameName())) {
        state.SkipWithError("the stand-in engine did not start");
        return;
    }
    std::this_thread::sleep_for(200ms);
    for (auto _ : state) {
        if (!client.Exchange("execute\ndbg: prof", 10s)) {
            state.SkipWithError("no answer");
            // Leaves the loop rather than the function, so the client is still closed and the
            // world file removed.
            break;
        }
    }
    state.counters["reply_bytes"] = static_cast<double>(client.DataLength());
    client.Close();
    std::filesystem::remove(world);
}
BENCHMARK(BM_ProgramDbgProf)->Arg(5000)->Unit(benchmark::kMillisecond);

// From starting the process to the first answered request.
void BM_StartToFirstAnswer(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Orvanta::Test::SimOptions options;
        // The constructor must not wait for readiness, because the loop below does the waiting and
        // polls at a finer, known interval.
        options.waitForReady = false;
        options.logRequests = false;
        Orvanta::Test::SimProcess sim(options);
        Orvanta::SimTest::RawEngineClient client;
        // Opening fails until the engine is there to connect to, so it is retried about every 100
        // microseconds, for at most ten seconds.
        while (!client.Open(sim.GameName())) {
            if (std::chrono::steady_clock::now() - start > 10s) {
                state.SkipWithError("the stand-in engine did not start");
                return;
            }
            std::this_thread::sleep_for(100us);
        }
        if (!client.Exchange("execute\nouts \"ping\"", 10s)) {
            state.SkipWithError("no answer");
            return;
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // With UseManualTime this is the figure reported, so closing the client and stopping the
        // engine don't count.
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        client.Close();
        state.PauseTiming();
        sim.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstAnswer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

#ifdef __linux__
// Returns user plus system time of the process in seconds, or 0.0 when the file can't be opened or
// has too few fields.
double ProcessCpuSeconds(std::uint32_t pid)
{
    // Fields 14 and 15 of /proc/PID/stat, counted after the command name.
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return 0.0;
    char buffer[1024] = {};
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    const std::string text(buffer, got);
    // The command name stands in parentheses and may itself hold blanks or parentheses, so
    // splitting starts after the last one.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::vector<std::string> fields;
    // Skips the parenthesis and the blank, which makes fields[0] the third field of the line.
    // Field n is then at index n - 3, so 14 and 15 are at 11 and 12, and at least 13 entries are
    // needed.
    std::size_t pos = close + 2;
    while (pos < text.size()) {
        const std::size_t blank = text.find(' ', pos);
        fields.push_back(text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos));
        if (blank == std::string::npos)
            break;
        pos = blank + 1;
    }
    if (fields.size() < 13)
        return 0.0;
    const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    // The kernel counts in clock ticks: at 100 a second, 30 + 15 ticks are 0.45 seconds.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Processor time of an idle engine (default world, 20 ticks a second, no
// requests) as a share of one core over three seconds.
void BM_IdleCpu(benchmark::State& state)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName());
    if (!sim.IsReady()) {
        state.SkipWithError("the stand-in engine did not start");
        return;
    }
    double percent = 0.0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds(sim.Pid());
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(3s);
        // Measured rather than taken as three seconds, since a sleep can last longer than asked.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // For example, 0.06 seconds of processor time over 3.0 seconds is 2 percent.
        percent = 100.0 * (ProcessCpuSeconds(sim.Pid()) - before) / wall;
    }
    state.counters["idle_cpu_percent"] = percent;
}
// One iteration is one three-second sample. The result is the counter; the reported time is little
// more than the sleep.
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

#endif  // ORVANTA_BENCH_WITH_PROGRAM

}  // namespace

}  // namespace Orvanta
