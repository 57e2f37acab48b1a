// Throughput of the report reader and writer on synthetic reports of 100,000
// and 1,000,000 rows (about 6 and 60 MB), and of a plain per-row std::regex
// reader of the same grammar as the baseline for the reader.

#include "report/RepeatedRows.h"
#include "report/ReportReader.h"
#include "report/ReportWriter.h"
#include "tests/report/ReferenceReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

// Agent names of the lengths a game's catalogue gives them.
const char* const kNames[] = {"Lift",
                              "Door",
                              "Plant",
                              "Critter",
                              "Seed pod",
                              "Butterfly",
                              "Hatchery egg",
                              "Teleporter",
                              "Food dispenser",
                              "Weather machine",
                              "Learning room computer",
                              "Example agent"};

// A report like the engine's: classifiers in family, genus, species order,
// about half of them named.
ProfileReport MakeSyntheticReport(int rows)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    ProfileReport r;
    r.profileTicks = 1200;
    r.averagePace = 0.973451;
    r.preamble = "06/11/24 12:00:00 - player - engine 1.162";
    r.classifiers.reserve(static_cast<std::size_t>(rows));
    double total = 0.0;
    for (int i = 0; i < rows; ++i) {
        ClassifierStats row;
        row.classifier = {1 + i / 30000, 1 + (i / 1000) % 30, 1000 + i % 1000};
        if (random() % 2 == 0) {
            row.name = kNames[random() % std::size(kNames)];
        }
        row.totalUpdates = static_cast<std::int32_t>(random() % 48000);
        row.updatesPerTick = row.totalUpdates / 1200.0;
        row.timePerUpdate = unit(random) * 1e-4;
        row.timePerTick = row.timePerUpdate * row.updatesPerTick;
        total += row.timePerTick;
        row.worldCount = static_cast<std::int32_t>(random() % 50);
        r.classifiers.push_back(row);
    }
    r.totalAgentTime = total;
    return r;
}

// One report and its text per size, made once (the benchmarks run one at a
// time, on one thread).
const ProfileReport& SyntheticReport(int rows)
{
    static std::map<int, ProfileReport> reports;
    auto found = reports.find(rows);
    if (found == reports.end()) {
        found = reports.emplace(rows, MakeSyntheticReport(rows)).first;
    }
    return found->second;
}

const std::string& SyntheticText(int rows)
{
    static std::map<int, std::string> texts;
    auto found = texts.find(rows);
    if (found == texts.end()) {
        found = texts.emplace(rows, FormatProfileReportCsv(SyntheticReport(rows))).first;
    }
    return found->second;
}

void BM_ParseProfileReport(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    const std::string& text = SyntheticText(rows);
    for (auto _ : state) {
        ReportParseResult result = ParseProfileReport(text);
        benchmark::DoNotOptimize(result);
        if (!result.ok || result.report.classifiers.size() != static_cast<std::size_t>(rows)) {
            state.SkipWithError("the synthetic report did not read");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["rows"] = rows;
}
// The rows of large texts are read on several threads: the rate is that of the
// time that passes, not of this thread's processor time.
BENCHMARK(BM_ParseProfileReport)->Arg(100000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReferenceRegexReader(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    const std::string& text = SyntheticText(rows);
    for (auto _ : state) {
        ReportParseResult result = ReferenceReader::Parse(text);
        benchmark::DoNotOptimize(result);
        if (!result.ok || result.report.classifiers.size() != static_cast<std::size_t>(rows)) {
            state.SkipWithError("the synthetic report did not read");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReferenceRegexReader)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FormatProfileReportCsv(benchmark::State& state)
{
    const ProfileReport& report = SyntheticReport(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = FormatProfileReportCsv(report);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FormatProfileReportCsv)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Combining the rows the engine lists more than once, beside the reading
// above: with Arg 0 the rows are in order and none repeats (the usual
// report: one pass finds that out); with Arg 1 one row in ten is an agent of
// a classifier holding a 0, ten agents each (as the engine lists them: only
// those go through the table); with Arg 2 every classifier is listed twice,
// the second time 500,000 rows later (the worst case: every row goes
// through the table).
void BM_MergeRepeatedRows(benchmark::State& state)
{
    const ProfileReport& report = SyntheticReport(1000000);
    std::vector<ClassifierStats> rows = report.classifiers;
    if (state.range(0) == 1) {
        for (std::size_t i = 0; i < rows.size(); i += 10) {
            rows[i].classifier.species = 0;
            rows[i].classifier.genus = static_cast<std::int32_t>(i / 100 % 30 + 1);
        }
    }
    if (state.range(0) == 2) {
        for (std::size_t i = rows.size() / 2; i < rows.size(); ++i) {
            rows[i].classifier = rows[i - rows.size() / 2].classifier;
        }
    }
    std::vector<ClassifierStats> merged;
    for (auto _ : state) {
        state.PauseTiming();
        merged = rows;
        state.ResumeTiming();
        MergeRepeatedRows(merged, report.profileTicks);
        benchmark::DoNotOptimize(merged);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_MergeRepeatedRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Orvanta
