/*
 * Checks the chart of a report history: runs in order of capture time, one line per classifier
 * ranked by total cost, line colours, the card's notes, axis ticks, and the layout that maps
 * points back to runs. The tests fill a ReportHistory through Row and Capture and build the chart
 * from it; the layout functions then need that same chart. HistoryChartBuilder must reach the same
 * chart run by run. A run has an id, given in order of adding, and an index in time order, and the
 * two can differ.
 */
#include "views/logic/HistoryChart.h"
#include "views/logic/HistoryLayout.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>

namespace Orvanta {

namespace {

// A fixed instant keeps the tests independent of the clock. Just the distances between runs matter
// to them.
const CaptureTime start{std::chrono::milliseconds(1'700'000'000'000)};

ClassifierStats Row(Classifier classifier, std::string name, double timePerTick)
{
    return ReportRows::RowOf(classifier).Name(std::move(name)).TimePerTick(timePerTick);
}

ProfileReport Capture(std::optional<int> secondsAfterStart, double pace, std::vector<ClassifierStats> rows)
{
    ProfileReport report;
    // Without a value capturedAt stays unset, which stands for a run whose time is not known.
    if (secondsAfterStart) {
        report.capturedAt = start + std::chrono::seconds(*secondsAfterStart);
    }
    report.averagePace = pace;
    report.classifiers = std::move(rows);
    return report;
}

TEST(HistoryChart, RunsByCaptureTimeAndLinesByTotalCost)
{
    ReportHistory history;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    history.Add(Capture(60, 1.2, {Row({1, 1, 1}, "lift", 0.1), Row({2, 2, 2}, "", 0.3), Row({3, 3, 3}, "tiny", 0.01)}));
    history.Add(Capture(0, 0.9, {Row({1, 1, 1}, "old lift name", 0.1), Row({2, 2, 2}, "norn", 0.05)}));
    history.Add(Capture(120, nan, {Row({1, 1, 1}, "lift cabin", nan), Row({2, 2, 2}, "", 0.2)}));

    // The limit of two lines drops {3, 3, 3}: the totals are 0.55, 0.2 and 0.01. The time that is
    // not a number adds nothing to its classifier's total.
    const HistoryChartData chart = BuildHistoryChart(history, 2);
    ASSERT_TRUE(chart.hasData);
    ASSERT_EQ(chart.runs.size(), 3u);
    // The run captured first comes first, whatever the order of arrival.
    EXPECT_EQ(chart.runs[0].runId, 2u);
    EXPECT_DOUBLE_EQ(chart.runs[0].seconds, 0.0);
    EXPECT_DOUBLE_EQ(chart.runs[1].seconds, 60.0);
    EXPECT_DOUBLE_EQ(chart.lastSeconds, 120.0);
    // A pace that is not a number becomes a missing value and leaves the largest pace alone.
    EXPECT_FALSE(chart.runs[2].pace.has_value());
    EXPECT_DOUBLE_EQ(chart.largestPace, 1.2);
    // An index into the runs by time, not a run id: the run at index 2 was added third.
    EXPECT_EQ(chart.shownRun, 2u);  // the newest added is the last by time here too

    ASSERT_EQ(chart.lines.size(), 2u);
    EXPECT_EQ(chart.lines[0].classifier, (Classifier{2, 2, 2}));  // 0.55 in all
    // The newest name; a newer row without one keeps it.
    EXPECT_EQ(chart.lines[0].label, "2 2 2 norn");
    // The name comes from the newest run although that run's time for the classifier is unknown.
    EXPECT_EQ(chart.lines[1].label, "1 1 1 lift cabin");
    // By time order: 0.1 (old), 0.1, unknown.
    EXPECT_EQ(chart.lines[1].values[0], 0.1);
    EXPECT_FALSE(chart.lines[1].values[2].has_value());
    EXPECT_DOUBLE_EQ(chart.largestTime, 0.3);
}

TEST(HistoryChart, AbsentClassifierIsZeroAndRepeatsAddUp)
{
    ReportHistory history;
    history.Add(Capture(0, 1.0, {Row({1, 1, 1}, "", 0.2), Row({1, 1, 1}, "", 0.1)}));
    history.Add(Capture(10, 1.0, {Row({5, 5, 5}, "", 0.01)}));
    const HistoryChartData chart = BuildHistoryChart(history);
    ASSERT_EQ(chart.lines.size(), 2u);
    // Two rows of one classifier in one run are summed, 0.2 + 0.1. The comparison has a tolerance
    // because that sum is not exactly 0.3 in binary.
    EXPECT_NEAR(*chart.lines[0].values[0], 0.3, 1e-12);
    // The run did not list this classifier, so its value is a real zero, unlike an unknown time,
    // which has no value.
    EXPECT_EQ(chart.lines[0].values[1], 0.0);
}

TEST(HistoryChart, UntimedRunsKeepTheirPlace)
{
    ReportHistory history;
    history.Add(Capture(std::nullopt, 1.0, {}));
    history.Add(Capture(std::nullopt, 1.0, {}));
    const HistoryChartData chart = BuildHistoryChart(history);
    ASSERT_EQ(chart.runs.size(), 2u);
    // Runs without a capture time still need distinct, rising positions, or they would be drawn on
    // top of each other.
    EXPECT_LT(chart.runs[0].seconds, chart.runs[1].seconds);
    EXPECT_EQ(chart.runs[0].timeText, "Run 1");
    EXPECT_TRUE(chart.lines.empty());
    EXPECT_FALSE(BuildHistoryChart(ReportHistory()).hasData);
}

// The doubles are compared exactly, since both ways of building must agree to the last bit. The
// size assertions leave this helper before a loop could index past the shorter list, and the step
// in the messages tells which history failed.
void ExpectSameChart(const HistoryChartData& a, const HistoryChartData& b, int step)
{
    ASSERT_EQ(a.runs.size(), b.runs.size()) << step;
    for (std::size_t i = 0; i < a.runs.size(); ++i) {
        EXPECT_EQ(a.runs[i].runId, b.runs[i].runId) << step;
        EXPECT_EQ(a.runs[i].seconds, b.runs[i].seconds) << step;
        EXPECT_EQ(a.runs[i].pace, b.runs[i].pace) << step;
        EXPECT_EQ(a.runs[i].timeText, b.runs[i].timeText) << step;
    }
    ASSERT_EQ(a.lines.size(), b.lines.size()) << step;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].label, b.lines[i].label) << step << " line " << i;
        EXPECT_EQ(a.lines[i].values, b.lines[i].values) << step << " line " << i;
    }
    EXPECT_EQ(a.shownRun, b.shownRun) << step;
    EXPECT_EQ(a.lastSeconds, b.lastSeconds) << step;
    EXPECT_EQ(a.largestTime, b.largestTime) << step;
    EXPECT_EQ(a.hasData, b.hasData) << step;
}

TEST(HistoryChart, AChartKeptUpToDateRunByRunIsTheChartOfTheWholeHistory)
{
    // Four runs at most, so that runs leave; classifiers that come and go,
    // names that change, repeated rows, figures that are not finite, runs
    // without a time, a pick, and a history cleared and filled again.
    ReportHistory history(4);
    // The same limit of three lines is passed to BuildHistoryChart below; with different limits
    // the charts could not match.
    HistoryChartBuilder builder(3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int step = 0; step < 14; ++step) {
        if (step == 10) {
            history.Clear();
        }
        std::vector<ClassifierStats> rows;
        for (int c = 0; c < 6; ++c) {
            // With six classifiers, one or two are missing from each run, and which ones shifts
            // from step to step.
            if ((step + c) % 4 == 0) {
                continue;  // not in this run
            }
            // Finite times run from 0.01 to 0.11 and differ within these rows, so their order
            // changes from run to run without ties. Classifier 2 has no number at steps 0 and 5.
            const double time = c == 2 && step % 5 == 0 ? nan : 0.01 * (1 + (c * 7 + step * 3) % 11);
            rows.push_back(Row({1, c, 1}, step % 3 == c % 3 ? "" : "kind " + std::to_string(step), time));
        }
        // At step 0 {1, 0, 1} was skipped above, so this is its single row; at step 1 {1, 1, 1} is
        // already listed and the two must add up.
        rows.push_back(Row({1, step % 2, 1}, "", 0.004));  // a repeat of one listed above, or not
        // Steps 5 and 11 have no capture time, so untimed runs are mixed in among timed ones.
        history.Add(Capture(step % 6 == 5 ? std::nullopt : std::optional<int>(60 * step), 0.9, std::move(rows)));
        if (step == 7) {
            ASSERT_TRUE(history.Pick(history.Id(1)));
        }
        ExpectSameChart(builder.Update(history), BuildHistoryChart(history, 3), step);
        // A second update with nothing new must not add the last run again.
        ExpectSameChart(builder.Update(history), BuildHistoryChart(history, 3), step);  // no change, same chart
    }
    history.Clear();
    // The builder still holds runs from before and has to let go of them when the history is
    // empty.
    EXPECT_FALSE(builder.Update(history).hasData);
}

TEST(HistoryChart, ALineKeepsItsClassifiersColourWhateverItsRankInTheHistory)
{
    // The pages showed one report first; the history's lines, ranked by
    // their cost over all runs, take the same colours, and a later run that
    // turns their order round changes none of them.
    ClassifierColourMap colours;
    const Classifier lift{2, 15, 1000};
    const Classifier norn{4, 1, 1};
    const Classifier pod{2, 3, 4};
    ProfileReport first = Capture(0, 1.0, {Row(lift, "", 0.3), Row(norn, "", 0.2), Row(pod, "", 0.1)});
    // Comes before the history is charted, because this fixes the slots the lines are then
    // expected to reuse.
    colours.AssignReport(first);
    // Listed as lift, norn, pod, while the chart's lines come as norn, pod, lift. That is why the
    // expected slots below are shown[1], shown[2], shown[0].
    const std::vector<unsigned> shown{*colours.FindSlot(lift), *colours.FindSlot(norn), *colours.FindSlot(pod)};

    ReportHistory history;
    history.Add(first);
    history.Add(Capture(60, 1.0, {Row(lift, "", 0.01), Row(norn, "", 0.9), Row(pod, "", 0.5)}));
    const HistoryChartData chart = BuildHistoryChart(history);
    ASSERT_EQ(chart.lines.size(), 3u);
    ASSERT_EQ(chart.lines[0].classifier, norn);  // 1.1 in all, then the pod (0.6), then the lift (0.31)
    EXPECT_EQ(HistoryLineSlots(chart, colours), (std::vector<unsigned>{shown[1], shown[2], shown[0]}));
    // No two lines share a colour.
    EXPECT_EQ(std::set<unsigned>(shown.begin(), shown.end()).size(), 3u);

    // A classifier new to the session takes a colour no line has.
    history.Add(Capture(120, 1.0, {Row({9, 9, 9}, "", 5.0)}));
    const std::vector<unsigned> slots = HistoryLineSlots(BuildHistoryChart(history), colours);
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(std::set<unsigned>(slots.begin(), slots.end()).size(), 4u);
    EXPECT_EQ(slots[1], shown[1]);
}

// Runs ordered by time carry their own note and reason, a note set after the
// run joined included, and the card shows them in a few lines.
TEST(HistoryChart, RunsCarryTheirNotesAndTheCardShowsThem)
{
    ReportHistory history;
    ProfileReport watched = Capture(60, 1.42, {});
    watched.captureReason = "PACE 1.42 for 40 s";
    watched.note = "read\nwith the file";
    history.Add(std::move(watched));
    // Added second but captured first, so it becomes runs[0]. The returned id is what finds it
    // again for the note.
    const std::uint64_t earlier = history.Add(Capture(0, 1.0, {}));
    history.Add(Capture(120, 1.0, {}));
    ASSERT_TRUE(history.SetNote(earlier, "Changed before this run: paused 2 3 4 (120 agents)"));
    HistoryChartBuilder builder;
    const HistoryChartData& chart = builder.Update(history);
    ASSERT_EQ(chart.runs.size(), 3u);
    EXPECT_EQ(chart.runs[0].note, "Changed before this run: paused 2 3 4 (120 agents)");
    EXPECT_EQ(chart.runs[1].captureReason, "PACE 1.42 for 40 s");
    // A note alone or a capture reason alone is enough to mark a run; the third run has neither.
    EXPECT_TRUE(chart.runs[0].Marked());
    EXPECT_TRUE(chart.runs[1].Marked());
    EXPECT_FALSE(chart.runs[2].Marked());

    struct Case {
        std::string reason;
        std::string note;
        std::size_t maxLines;
        std::vector<std::string> lines;
    };
    // The limit counts the reason's line too, so with a limit of 1 the note gets no line and no
    // ellipsis. Blank lines of a note are dropped, and a tab or a carriage return becomes a space,
    // which explains the blank at the end of "second line ".
    const Case cases[] = {
        {"", "", 6, {}},
        {"PACE 1.42 for 40 s", "", 6, {"Captured by the watch: PACE 1.42 for 40 s"}},
        {"PACE 1.42 for 40 s",
         "first\n\n  \nsecond\tline\r",
         6,
         {"Captured by the watch: PACE 1.42 for 40 s", "Note: first", "second line "}},
        // A note longer than the card says it goes on.
        {"", "1\n2\n3\n4", 3, {"Note: 1", "2", "3\xE2\x80\xA6"}},
        {"why", "1\n2", 1, {"Captured by the watch: why"}},
    };
    for (const Case& c : cases) {
        HistoryRunPoint run;
        run.captureReason = c.reason;
        run.note = c.note;
        EXPECT_EQ(HistoryCardNoteLines(run, c.maxLines), c.lines) << c.note;
    }
}

TEST(HistoryChart, AxisTicks)
{
    // The second argument limits the steps, not the ticks. For 1.3 in at most 3 steps a step needs
    // 0.433, which goes up to the round 0.5, and the last tick, 1.5, lies at or above the largest
    // value.
    EXPECT_EQ(HistoryAxisTicks(1.0, 3), (std::vector<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(HistoryAxisTicks(1.3, 3), (std::vector<double>{0.0, 0.5, 1.0, 1.5}));
    // Zero and infinity give no usable step, so the axis falls back to 0 to 1.
    EXPECT_EQ(HistoryAxisTicks(0.0, 4), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(HistoryAxisTicks(std::numeric_limits<double>::infinity(), 4), (std::vector<double>{0.0, 1.0}));
    const std::vector<double> small = HistoryAxisTicks(0.0037, 4);
    // Four steps of 0.001 make five ticks, the last at 0.004.
    ASSERT_EQ(small.size(), 5u);
    EXPECT_NEAR(small.back(), 0.004, 1e-12);
}

TEST(HistoryLayout, PicksTheNearestRunOverThePlots)
{
    ReportHistory history;
    for (int i = 0; i < 5; ++i) {
        history.Add(Capture(i * 10, 1.0, {Row({1, 1, 1}, "", 0.1)}));
    }
    const HistoryChartData chart = BuildHistoryChart(history);
    const HistoryMetrics metrics;
    const HistoryLayout layout = ComputeHistoryLayout(1000, 600, chart, metrics);
    ASSERT_TRUE(layout.showLegend);
    EXPECT_GE(layout.legend.x, layout.timePlot.x + layout.timePlot.width);
    EXPECT_LT(layout.pacePlot.y + layout.pacePlot.height, layout.timePlot.y);

    const double y = layout.timePlot.y + 5;
    // The runs stand at 0, 10, 20, 30 and 40 seconds, so 24 is nearest to index 2 and 26 to index
    // 3. The results are indices, not ids.
    EXPECT_EQ(HistoryRunAt(layout, chart, layout.XOf(20) + 1, y, metrics), 2u);
    EXPECT_EQ(HistoryRunAt(layout, chart, layout.XOf(24), y, metrics), 2u);
    EXPECT_EQ(HistoryRunAt(layout, chart, layout.XOf(26), y, metrics), 3u);
    // A little to the left of the plot still picks the first run, whose point lies on the edge;
    // further out, nothing is picked.
    EXPECT_EQ(HistoryRunAt(layout, chart, layout.timePlot.x - 5, y, metrics), 0u);
    EXPECT_FALSE(HistoryRunAt(layout, chart, 2, y, metrics).has_value());               // left margin
    EXPECT_FALSE(HistoryRunAt(layout, chart, layout.XOf(20), 2, metrics).has_value());  // above the plots

    // A narrow page has no legend; a single run stands in the middle.
    EXPECT_FALSE(ComputeHistoryLayout(420, 400, chart, metrics).showLegend);
    ReportHistory one;
    one.Add(Capture(0, 1.0, {}));
    const HistoryChartData single = BuildHistoryChart(one);
    const HistoryLayout singleLayout = ComputeHistoryLayout(800, 400, single, metrics);
    // One run spans no time, so there is no scale to place it by.
    EXPECT_DOUBLE_EQ(singleLayout.XOf(0), singleLayout.timePlot.x + singleLayout.timePlot.width / 2);
}

TEST(HistoryLayout, TimeLabelsDontTouch)
{
    ReportHistory history;
    for (int i = 0; i < 200; ++i) {
        // 200 runs span 5970 seconds, so on a page 900 pixels wide neighbours stand less than 5
        // pixels apart and most labels must be left out to keep 50 between them.
        history.Add(Capture(i * 30, 1.0, {}));
    }
    const HistoryChartData chart = BuildHistoryChart(history);
    const HistoryLayout layout = ComputeHistoryLayout(900, 500, chart, HistoryMetrics{});
    const std::vector<std::size_t> labelled = HistoryLabelledRuns(layout, chart, 50);
    ASSERT_GE(labelled.size(), 3u);
    // The first and the last run keep their labels, so the ends of the time axis can be read; the
    // gap before the last label must hold as well.
    EXPECT_EQ(labelled.front(), 0u);
    EXPECT_EQ(labelled.back(), 199u);
    for (std::size_t i = 1; i < labelled.size(); ++i) {
        EXPECT_GE(layout.XOf(chart.runs[labelled[i]].seconds) - layout.XOf(chart.runs[labelled[i - 1]].seconds), 50);
    }
}

}  // namespace

}  // namespace Orvanta
