// The pure parts of the chart pages for a report of 10,000 classifiers: what
// SetReport builds (slices, bars, the treemap tree, scatter points) and the
// treemap layout that runs on every size change. No display needed.

#include "ChartBenchReport.h"
#include "views/logic/BarChart.h"
#include "views/logic/PieSlices.h"
#include "views/logic/ScatterAxes.h"
#include "views/logic/ScatterPoints.h"
#include "views/logic/TreemapTree.h"

#include <benchmark/benchmark.h>

namespace Orvanta {

namespace {

const ProfileReport& Report()
{
    static const ProfileReport report = chart_bench::LargeReport();
    return report;
}

void BM_BuildPieChart(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildPieChart(Report()));
    }
}
BENCHMARK(BM_BuildPieChart)->Unit(benchmark::kMicrosecond);

void BM_BuildBarChart(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildBarChart(Report()));
    }
}
BENCHMARK(BM_BuildBarChart)->Unit(benchmark::kMicrosecond);

void BM_BuildScatter(benchmark::State& state)
{
    for (auto _ : state) {
        const ScatterData data = BuildScatter(Report());
        benchmark::DoNotOptimize(ScatterReferenceLines(ComputeScatterAxes(data.points), data.maxTimePerTick));
    }
}
BENCHMARK(BM_BuildScatter)->Unit(benchmark::kMicrosecond);

void BM_BuildTreemap(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildTreemap(Report(), true));
    }
}
BENCHMARK(BM_BuildTreemap)->Unit(benchmark::kMicrosecond);

// One layout of all 10,000 items, as the size handler runs it.
void BM_LayoutTreemap(benchmark::State& state)
{
    TreemapModel model = BuildTreemap(Report(), true);
    int width = 1180;
    for (auto _ : state) {
        LayoutTreemap(model, width, 600, 6);
        width = width == 1180 ? 1181 : 1180;  // a resize each time
        benchmark::ClobberMemory();
    }
    state.counters["items"] = static_cast<double>(model.items.size());
}
BENCHMARK(BM_LayoutTreemap)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace Orvanta
