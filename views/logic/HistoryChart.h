#pragma once

#include "report/Classifier.h"
#include "report/ReportHistory.h"
#include "views/logic/ChartColoursByClassifier.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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
    std::string note;            // the run's note, empty when it has none
    std::string captureReason;   // why the program captured it by itself, or empty
    // The chart marks the run on its time axis.
    bool Marked() const { return !note.empty() || !captureReason.empty(); }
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
    std::vector<HistoryLine> lines;       // the costliest first
    std::optional<std::size_t> shownRun;  // index into runs of the run on display
    double lastSeconds = 0.0;             // the largest seconds value
    double largestPace = 0.0;
    double largestTime = 0.0;
    bool hasData = false;  // at least one run
};

inline constexpr std::size_t historyDefaultLines = 10;

HistoryChartData BuildHistoryChart(const ReportHistory& history, std::size_t lineCount = historyDefaultLines);

// The chart of a history kept up to date as runs come and go: an update costs
// the rows of the runs added and of those that left, the distinct classifiers
// (to rank them) and the lines' values over the runs, but not the rows of the
// runs already taken in. Each run is kept as an index of its rows by
// classifier (8 bytes a row) beside the history's own report.
class HistoryChartBuilder {
public:
    explicit HistoryChartBuilder(std::size_t lines = historyDefaultLines) : lineCount(lines) {}

    // The chart BuildHistoryChart(history) gives. A history cleared or
    // replaced since the last update is taken in again from the start.
    const HistoryChartData& Update(const ReportHistory& history);
    const HistoryChartData& Chart() const { return chart; }

    // About how many bytes the builder holds beside the history.
    std::size_t ApproximateBytes() const;

private:
    struct ClassifierHash {
        std::size_t operator()(const Classifier& c) const;
    };
    struct Total {
        Classifier classifier;
        double time = 0.0;       // the sum of the positive, finite time per tick
        std::uint32_t runs = 0;  // how many of the runs held list it; 0: a free entry
    };
    struct Row {
        std::uint32_t classifier;  // place in totals
        std::uint32_t row;         // place in the report's rows
        friend bool operator<(const Row& a, const Row& b)
        {
            return a.classifier != b.classifier ? a.classifier < b.classifier : a.row < b.row;
        }
    };
    struct Run {
        std::uint64_t id = 0;
        std::shared_ptr<const ProfileReport> report;
        std::string clock;      // the capture time as "%H:%M:%S", or empty
        std::vector<Row> rows;  // sorted
    };

    void Reset();
    void TakeIn(std::uint64_t id, std::shared_ptr<const ProfileReport> report);
    void Release(const Run& run);
    void Compose(const ReportHistory& history);

    std::size_t lineCount;
    std::deque<Run> runs;
    std::unordered_map<Classifier, std::uint32_t, ClassifierHash> placeOf;
    std::vector<Total> totals;
    std::vector<std::uint32_t> freePlaces;
    HistoryChartData chart;
};

// The colour slot of each line, in the lines' order: its classifier's slot in
// the session's map (colours), the same as on every other page. The lines are
// placed as the leaders of one report, the costliest first, so that no two
// of them share a colour.
std::vector<unsigned> HistoryLineSlots(const HistoryChartData& chart, ClassifierColourMap& colours);

// Ticks for an axis from 0 to at least largest: 1, 2 or 5 times a power of
// ten, about count of them (0 included); just 0 and 1 for a largest of 0 or a
// value that is not finite.
std::vector<double> HistoryAxisTicks(double largest, int count);

// The lines a run's hover card shows under its time for its capture reason
// and its note: "Captured by the watch: PACE 1.42 for 40 s", then "Note: " and
// the note's first line, and its further lines as they are, at most maxLines
// lines in all (the last one ending in an ellipsis when the note goes on).
// Blank lines of the note are left out, and control characters read as blanks.
std::vector<std::string> HistoryCardNoteLines(const HistoryRunPoint& run, std::size_t maxLines = 6);

// An axis label: "%.2fx" for PACE, "%.3g" for time per tick.
std::string HistoryPaceText(double pace);
std::string HistoryTimeText(double time);

}  // namespace Orvanta
