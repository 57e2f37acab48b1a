// Comparing two reports of 100,000 classifiers (a tenth of them new or gone)
// and ordering the changes, and what a full history of 200 runs holds in
// memory for reports of a typical and of a large world.

#include "report/ReportDiff.h"
#include "report/ReportHistory.h"

#include "bench/support/ComparedReports.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

namespace Orvanta {

namespace {

using Bench::MakeComparedReport;

// Two captures of one world list their classifiers in the same order (the
// engine's); the shuffled case is the worst, with every lookup a cache miss.
void DiffOfLargeReports(benchmark::State& state)
{
    const ProfileReport baseline = MakeComparedReport(100000, 0, 1);
    ProfileReport current = MakeComparedReport(100000, 10000, 2);
    if (state.range(0) != 0) {
        std::shuffle(current.classifiers.begin(), current.classifiers.end(), std::mt19937(3));
    }
    for (auto _ : state) {
        ReportDiff diff = DiffReports(baseline, current);
        benchmark::DoNotOptimize(diff.changes.data());
    }
}
BENCHMARK(DiffOfLargeReports)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SortLargeDiff(benchmark::State& state)
{
    const ReportDiff diff = DiffReports(MakeComparedReport(100000, 0, 1), MakeComparedReport(100000, 10000, 2));
    for (auto _ : state) {
        std::vector<ClassifierChange> changes = diff.changes;
        SortChanges(changes, ChangeColumn::TimePerTickPercent, false);
        benchmark::DoNotOptimize(changes.data());
    }
}
BENCHMARK(SortLargeDiff)->Unit(benchmark::kMillisecond);

// The history's own memory figure for 200 runs of the given number of rows.
void FullHistoryMemory(benchmark::State& state)
{
    const ProfileReport run = MakeComparedReport(static_cast<int>(state.range(0)), 0, 1);
    ReportHistory history;
    for (std::size_t i = 0; i < ReportHistory::defaultCapacity; ++i) {
        history.Add(run);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.ApproximateBytes());
    }
    state.counters["MiB"] = static_cast<double>(history.ApproximateBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(FullHistoryMemory)->Arg(300)->Arg(3000)->Iterations(1);

}  // namespace

}  // namespace Orvanta
