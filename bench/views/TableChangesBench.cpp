// The table with its change columns over two captures of a world of 100,000
// classifiers (a tenth of them new, a tenth gone): what setting a baseline or
// a new report costs before the table's own SetReport (the comparison, the
// change columns and the table's report with the gone rows), and a rebuild
// ordered by a change column, next to the plain rebuild by a column of the
// table's own.

#include "views/logic/ChangeColumns.h"
#include "views/logic/TableModel.h"

#include "bench/support/ComparedReports.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace Orvanta {

namespace {

using Bench::MakeComparedReport;

const ProfileReport& Baseline()
{
    static const ProfileReport report = MakeComparedReport(100000, 0, 1);
    return report;
}

const ProfileReport& Current()
{
    static const ProfileReport report = MakeComparedReport(100000, 10000, 2);
    return report;
}

// The baseline's index, made once when the baseline is set.
const BaselineIndex& Index()
{
    static const BaselineIndex index(Baseline());
    return index;
}

void BM_CompareForTheTable(benchmark::State& state)
{
    for (auto _ : state) {
        auto changes = std::make_shared<TableChanges>();
        changes->Set(Index(), Baseline(), Current());
        ProfileReport shown = TableReportWithGone(Current(), Baseline(), changes->Diff());
        benchmark::DoNotOptimize(shown.classifiers.data());
    }
}
BENCHMARK(BM_CompareForTheTable)->Unit(benchmark::kMillisecond);

// The whole of showing a report while a baseline is set, after the table has
// taken the plain report: the comparison (with the baseline's index made
// before), the table's report with the gone rows (refilled), the table
// taking it and its first rebuild; beside a plain new report
// (the table's search texts and first rebuild).
void BM_CompareAndRebuild(benchmark::State& state)
{
    TableModel model;
    std::vector<std::uint32_t> rows;
    const auto current = std::make_shared<const ProfileReport>(Current());
    std::shared_ptr<ProfileReport> shown;  // refilled once the table has let it go, as the window does
    for (auto _ : state) {
        // The window shows the new report first, then compares it.
        state.PauseTiming();
        model.SetReport(current);
        model.BuildRows(TableRowFilter{}, TableSortOrder{}, rows);
        state.ResumeTiming();
        auto changes = std::make_shared<TableChanges>();
        changes->Set(Index(), Baseline(), Current());
        if (!shown || shown.use_count() > 1) {
            shown = std::make_shared<ProfileReport>();
        }
        FillTableReportWithGone(*shown, Current(), Baseline(), changes->Diff());
        model.SetReport(std::shared_ptr<const ProfileReport>(shown));
        model.BuildRows(TableRowFilter{}, TableSortOrder{}, rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_CompareAndRebuild)->Unit(benchmark::kMillisecond);

void BM_PlainNewReportAndRebuild(benchmark::State& state)
{
    TableModel model;
    std::vector<std::uint32_t> rows;
    const auto current = std::make_shared<const ProfileReport>(Current());
    const auto other = std::make_shared<const ProfileReport>(Baseline());
    bool flip = false;
    for (auto _ : state) {
        // Shared, as the window hands it over; another report each time.
        model.SetReport(flip ? other : current);
        flip = !flip;
        model.BuildRows(TableRowFilter{}, TableSortOrder{}, rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_PlainNewReportAndRebuild)->Unit(benchmark::kMillisecond);

void BM_DiffReportsOnly(benchmark::State& state)
{
    for (auto _ : state) {
        ReportDiff diff = DiffReports(Baseline(), Current());
        benchmark::DoNotOptimize(diff.changes.data());
    }
}
BENCHMARK(BM_DiffReportsOnly)->Unit(benchmark::kMillisecond);

void BM_DiffWithBaselineIndex(benchmark::State& state)
{
    for (auto _ : state) {
        ReportDiff diff = DiffReports(Index(), Baseline(), Current());
        benchmark::DoNotOptimize(diff.changes.data());
    }
}
BENCHMARK(BM_DiffWithBaselineIndex)->Unit(benchmark::kMillisecond);

void BM_BaselineIndex(benchmark::State& state)
{
    for (auto _ : state) {
        BaselineIndex index(Baseline());
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(BM_BaselineIndex)->Unit(benchmark::kMillisecond);

struct Table {
    TableModel model;
    TableChanges changes;
    std::vector<std::uint32_t> rows;

    Table()
    {
        changes.Set(Baseline(), Current());
        model.SetReport(TableReportWithGone(Current(), Baseline(), changes.Diff()));
    }
};

// A rebuild by a change column: the table's pass, then the provider's sort.
void BM_RebuildByChangeColumn(benchmark::State& state)
{
    Table table;
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        table.model.BuildRows(TableRowFilter{}, TableSortOrder{9 + column, false}, table.rows);
        table.changes.Sort(table.rows, column, false);
        benchmark::DoNotOptimize(table.rows.data());
    }
}
BENCHMARK(BM_RebuildByChangeColumn)->ArgName("change column")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same table ordered by its own "% of tick budget", for comparison.
void BM_RebuildByTableColumn(benchmark::State& state)
{
    Table table;
    for (auto _ : state) {
        table.model.BuildRows(TableRowFilter{}, TableSortOrder{8, false}, table.rows);
        benchmark::DoNotOptimize(table.rows.data());
    }
}
BENCHMARK(BM_RebuildByTableColumn)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Orvanta
