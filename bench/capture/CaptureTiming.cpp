// bench_capture_plain: what a capture does after its last tick, timed with the
// standard clock alone so that it also runs in the mingw-w64 build under Wine:
// "dbg: prof", the report read, and the agent counts, against a stand-in
// engine at its normal 20 ticks a second. The counts go in batches of 32 (the
// earlier fixed size) and of kAgentCountBatchSize, the two in turn, so the
// machine's drift falls on both alike; the report alone is timed in turn too.
// Usage: bench_capture_plain [CLASSIFIERS [ROUNDS [BUFFER_BYTES]]]
// (default 10000, 15 and the engine's 1 MiB; the report of 100,000
// classifiers needs about 8 MiB). Prints the median and range of each, in
// milliseconds, and the scripts sent.

#include "capture/AgentCountScript.h"
#include "capture/ReplyChecks.h"
#include "connection/SharedMemoryConnection.h"
#include "report/ReportReader.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace Orvanta;

namespace {

struct Round {
    double ms = 0.0;
    std::size_t scripts = 0;
    bool ok = false;
};

// Batch 0: the report alone, the floor under both.
Round Capture(RoveraviDirezudada::SharedMemoryConnection& connection, std::size_t batch)
{
    Round round;
    const auto start = std::chrono::steady_clock::now();
    std::string reply;
    std::int32_t code = 0;
    if (!connection.Execute("dbg: prof", reply, code) || code != 0) {
        return round;
    }
    ++round.scripts;
    const ReportParseResult parsed = ParseProfileReport(reply);
    if (!parsed.ok) {
        return round;
    }
    if (batch == 0) {
        round.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        round.ok = true;
        return round;
    }
    std::vector<Classifier> classifiers;
    for (const ClassifierStats& row : parsed.report.classifiers) {
        classifiers.push_back(row.classifier);
    }
    const auto run = [&](const std::string& script, std::string& out) {
        ++round.scripts;
        return connection.Execute(script, out, code) && code == 0;
    };
    const auto counts = CountAgentsInWorld(classifiers, run, batch);
    round.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    round.ok = counts.has_value() && counts->size() == classifiers.size();
    return round;
}

void Print(const char* name, std::vector<Round> rounds)
{
    std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.ms < b.ms; });
    std::printf("%-28s median %8.1f ms  (min %.1f, max %.1f)  %zu scripts\n", name, rounds[rounds.size() / 2].ms,
                rounds.front().ms, rounds.back().ms, rounds.front().scripts);
}

}  // namespace

int main(int argc, char** argv)
{
    const long classifiers = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    const long rounds = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 15;
    const long buffer = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1048576;
    if (classifiers < 2 || classifiers > 500000 || rounds < 1 || buffer < 1024 || buffer > 268435456) {
        std::fprintf(stderr, "usage: bench_capture_plain [CLASSIFIERS [ROUNDS [BUFFER_BYTES]]]\n");
        return 64;
    }
    const std::filesystem::path worldPath =
        std::filesystem::temp_directory_path() /
        ("orvanta-bench-capture-plain-" + std::to_string(Orvanta::Test::CurrentPid()) + ".txt");
    {
        std::ofstream world(worldPath, std::ios::binary);
        world << "world-name Benchmark\n"
              << "classifiers 2 30 1 " << (classifiers - 1) << " 1 simple 5 name=Bench agent\n";
    }
    int status = 0;
    {
        Orvanta::Test::SimOptions options;
        options.args = {"--world", worldPath.string(), "--buffer-size", std::to_string(buffer)};
        options.logRequests = false;
        Orvanta::Test::SimProcess sim(options);
        if (!sim.IsReady()) {
            std::fprintf(stderr, "stand-in engine: %s\n", sim.Error().c_str());
            std::filesystem::remove(worldPath);
            return 2;
        }
        // As the capture's connection is set up: each script opens and closes
        // the engine's objects.
        RoveraviDirezudada::SharedMemoryConnection connection;
        RoveraviDirezudada::ConnectionSettings settings = connection.GetSettings();
        settings.serverName = sim.GameName();
        settings.autoDetectGame = false;
        settings.timeoutMs = 5000;
        settings.keepAlive = false;
        settings.sendExecutePrefix = true;
        connection.SetSettings(settings);
        std::string reply;
        std::int32_t code = 0;
        connection.Execute("dbg: cpro", reply, code);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        std::vector<Round> old, now, report;
        Capture(connection, 32);  // warm-up
        Capture(connection, kAgentCountBatchSize);
        for (long i = 0; i < rounds; ++i) {
            old.push_back(Capture(connection, 32));
            now.push_back(Capture(connection, kAgentCountBatchSize));
            report.push_back(Capture(connection, 0));
            if (!old.back().ok || !now.back().ok || !report.back().ok) {
                std::fprintf(stderr, "capture failed: %s\n", connection.GetStatus().lastError.c_str());
                status = 2;
                break;
            }
        }
        if (status == 0) {
            std::printf("%ld classifiers, %ld rounds each, alternating\n", classifiers, rounds);
            Print("batches of 32", old);
            Print(("batches of " + std::to_string(kAgentCountBatchSize)).c_str(), now);
            Print("the report alone", report);
        }
    }
    std::error_code ignored;
    std::filesystem::remove(worldPath, ignored);
    return status;
}
