// What each chart page builds from a report (SetReport's model), at 100,000
// and 1,000,000 classifiers: the cost should grow with the rows, no faster.
// No display needed.

#include "ChartBenchReport.h"
#include "views/logic/BarChart.h"
#include "views/logic/PieSlices.h"
#include "views/logic/ScatterPoints.h"
#include "views/logic/TreemapTree.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

using namespace Orvanta;

using namespace Orvanta;

// The compiler sees the replaced functions below pair malloc with delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Live heap bytes, counted by the global allocation functions below, so the
// treemap's memory per row is measured rather than estimated.
namespace {
std::atomic<long long> liveBytes{0};
}

void* operator new(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void operator delete(void* p) noexcept
{
    if (p != nullptr) {
        liveBytes -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

const ProfileReport& Report(int rows)
{
    static std::map<int, ProfileReport> reports;
    auto found = reports.find(rows);
    if (found == reports.end()) {
        found = reports.emplace(rows, chart_bench::LargeReport(rows)).first;
    }
    return found->second;
}

void BM_PieModel(benchmark::State& state)
{
    const ProfileReport& report = Report(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildPieChart(report));
    }
}

void BM_BarModel(benchmark::State& state)
{
    const ProfileReport& report = Report(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildBarChart(report));
    }
}

void BM_ScatterModel(benchmark::State& state)
{
    const ProfileReport& report = Report(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildScatter(report));
    }
}

void BM_TreemapModel(benchmark::State& state)
{
    const ProfileReport& report = Report(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildTreemap(report, true));
    }
    const long long before = liveBytes;
    const TreemapModel model = BuildTreemap(report, true);
    state.counters["heapBytesPerRow"] = static_cast<double>(liveBytes - before) / static_cast<double>(state.range(0));
}

#define ORVANTA_SCALE(bench) BENCHMARK(bench)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
ORVANTA_SCALE(BM_PieModel);
ORVANTA_SCALE(BM_BarModel);
ORVANTA_SCALE(BM_ScatterModel);
ORVANTA_SCALE(BM_TreemapModel);

}  // namespace
