#pragma once

#include "report/Classifier.h"
#include "report/ReportHistory.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the History page plots: one point per captured run, placed by capture
// time, with the run's PACE and the time per tick of the classifiers that cost
// the most over all runs, one line each.

namespace Orvanta {

struct HistoryRunPoint {
    std::uint64_t runId = 0;     // the history's id of the run
    double seconds = 0.0;        // capture time, seconds after the first run's
    std::optional<double> pace;  // absent when not finite
    std::string timeText;        // the capture time as "%H:%M:%S" (local), or "Run N"
};

struct HistoryLine {
    Classifier classifier;
    std::string label;  // key text, and the name of the newest run that has one
    // Time per tick in base ticks, one per run in the order of runs; a run
    // without the classifier has 0 (none of its agents updated), a figure
    // that is not finite is absent.
    std::vector<std::optional<double>> values;
};

struct HistoryChartData {
    std::vector<HistoryRunPoint> runs;    // by capture time; runs without a time keep their place
    std::vector<HistoryLine> lines;       // the costliest first: line n has chart colour n
    std::optional<std::size_t> shownRun;  // index into runs of the run on display
    double lastSeconds = 0.0;             // the largest seconds value
    double largestPace = 0.0;
    double largestTime = 0.0;
    bool hasData = false;  // at least one run
};

inline constexpr std::size_t historyDefaultLines = 10;

HistoryChartData BuildHistoryChart(const ReportHistory& history, std::size_t lineCount = historyDefaultLines);

// Ticks for an axis from 0 to at least largest: 1, 2 or 5 times a power of
// ten, about count of them (0 included); just 0 and 1 for a largest of 0 or a
// value that is not finite.
std::vector<double> HistoryAxisTicks(double largest, int count);

// An axis label: "%.2fx" for PACE, "%.3g" for time per tick.
std::string HistoryPaceText(double pace);
std::string HistoryTimeText(double time);

}  // namespace Orvanta
