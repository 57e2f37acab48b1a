// Rebuilding the table page's rows (filter plus sort) over a report of
// 100,000 classifiers (and the first sort at 1,000,000 too): one keystroke in the filter box, one header click, and
// what a new report costs before its first rebuild.

#include "bench/ui/EngineLikeReport.h"
#include "views/logic/TableModel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace Orvanta {

namespace {

const ProfileReport& LargeReport(int rows = 100000)
{
    static std::map<int, ProfileReport> reports;
    auto found = reports.find(rows);
    if (found != reports.end()) {
        return found->second;
    }
    const ProfileReport& report = reports[rows] = [rows] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> time(0.0, 0.002);
        std::uniform_int_distribution<int> updates(0, 5000);
        const char* words[] = {"Norn",     "grendel", "Ettin",   "carrot",       "Lift",
                               "bee hive", "Hand",    "Pointer", "Gene Splicer", "Learning room Computer"};
        ProfileReport r;
        r.totalAgentTime = 0.6;
        r.classifiers.reserve(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            ClassifierStats row;
            row.classifier = {1 + i % 3, 1 + (i / 3) % 40, 1 + i};
            row.name = std::string(words[i % 10]) + " " + std::to_string(i);
            row.totalUpdates = updates(random);
            row.updatesPerTick = row.totalUpdates / 200.0;
            row.timePerTick = time(random);
            row.timePerUpdate = row.totalUpdates > 0 ? row.timePerTick / row.totalUpdates : 0.0;
            if (i % 7 != 0) {
                row.worldCount = i % 50;
            }
            r.classifiers.push_back(std::move(row));
        }
        return r;
    }();
    return report;
}

TableModel& LargeModel()
{
    static TableModel* model = [] {
        auto* m = new TableModel;
        m->SetReport(LargeReport());
        return m;
    }();
    return *model;
}

// A rebuild with the column's order already known: the filter box's case.
void Rebuild(benchmark::State& state, const char* filter, TableSortOrder order)
{
    TableModel& model = LargeModel();
    std::vector<std::uint32_t> rows;
    model.BuildRows(TableRowFilter{filter, std::nullopt}, order, rows);
    for (auto _ : state) {
        model.BuildRows(TableRowFilter{filter, std::nullopt}, order, rows);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

void BM_TableRebuild_NoFilter(benchmark::State& state)
{
    Rebuild(state, "", TableSortOrder{});
}
BENCHMARK(BM_TableRebuild_NoFilter)->Unit(benchmark::kMillisecond);

void BM_TableRebuild_Keystroke(benchmark::State& state)
{
    // One character typed: most rows still match.
    Rebuild(state, "1", TableSortOrder{});
}
BENCHMARK(BM_TableRebuild_Keystroke)->Unit(benchmark::kMillisecond);

void BM_TableRebuild_NarrowFilter(benchmark::State& state)
{
    Rebuild(state, "NORN 12", TableSortOrder{});
}
BENCHMARK(BM_TableRebuild_NarrowFilter)->Unit(benchmark::kMillisecond);

void BM_TableRebuild_Keystroke_ByNameDescending(benchmark::State& state)
{
    Rebuild(state, "e", TableSortOrder{1, false});
}
BENCHMARK(BM_TableRebuild_Keystroke_ByNameDescending)->Unit(benchmark::kMillisecond);

// The first rebuild by a column after a new report: it sorts all rows once.
void FirstSort(benchmark::State& state, int column, int rows = 100000)
{
    TableModel model;
    const ProfileReport& report = LargeReport(rows);
    std::vector<std::uint32_t> shown;
    for (auto _ : state) {
        state.PauseTiming();
        model.SetReport(report);
        state.ResumeTiming();
        model.BuildRows(TableRowFilter{}, TableSortOrder{column, false}, shown);
        benchmark::DoNotOptimize(shown.data());
    }
}

void BM_TableFirstSort(benchmark::State& state)
{
    FirstSort(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_TableFirstSort)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The same at a million rows, where the sort's working set is far beyond the
// caches.
void BM_TableFirstSort_1M(benchmark::State& state)
{
    FirstSort(state, static_cast<int>(state.range(0)), 1000000);
}
BENCHMARK(BM_TableFirstSort_1M)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The same at a million rows of the engine-like report the window benchmarks
// show, where many rows share a name.
void BM_TableFirstSort_EngineLike1M(benchmark::State& state)
{
    static const ProfileReport report = Orvanta::Bench::EngineLikeReport(1000000);
    TableModel model;
    std::vector<std::uint32_t> shown;
    for (auto _ : state) {
        state.PauseTiming();
        model.SetReport(report);
        state.ResumeTiming();
        model.BuildRows(TableRowFilter{}, TableSortOrder{static_cast<int>(state.range(0)), false}, shown);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_TableFirstSort_EngineLike1M)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// Taking a new report: copy and search texts. Two reports in turn, so that
// neither begins with the other's rows (whose texts would be kept).
void BM_TableSetReport(benchmark::State& state)
{
    static const ProfileReport other = [] {
        ProfileReport r = LargeReport();
        r.classifiers.front().name = "other";
        return r;
    }();
    TableModel model;
    bool flip = false;
    for (auto _ : state) {
        model.SetReport(flip ? other : LargeReport());
        flip = !flip;
    }
}
BENCHMARK(BM_TableSetReport)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Orvanta
