/*
 * Checks the bar chart in two stages: BuildBarChart turns a report into labelled bars with values
 * in percent, and ComputeBarLayout turns a window size, a bar count and a largest value into pixel
 * positions. The guide lines and LayoutBarAxis build on that layout. The layout tests pass plain
 * numbers, so they need no report, and text widths come from a fixed measure, so no window or font
 * is needed.
 */
#include "views/logic/BarChart.h"
#include "views/logic/BarLayout.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvanta {

namespace {

// The first two numbers of the key are the same for every row, so the species alone tells rows
// apart. With the default empty name the chart's label is just the key text.
ClassifierStats Row(std::int32_t species, double timePerTick, std::string name = {})
{
    return ReportRows::RowOf({2, 15, species}).Name(std::move(name)).TimePerTick(timePerTick);
}

TEST(BarChart, FortyRowsGiveTheFifteenLargestWithoutARemainder)
{
    ProfileReport report;
    // The rows go in smallest first, so taking the first fifteen would fail. The species equals
    // the row's number, so a label shows which row a bar came from.
    for (int i = 1; i <= 40; ++i) {
        report.classifiers.push_back(Row(i, i / 1000.0));
    }
    const BarChartData chart = BuildBarChart(report);
    ASSERT_EQ(chart.bars.size(), 15u);
    EXPECT_EQ(chart.bars.front().label, "2 15 40");
    EXPECT_EQ(chart.bars.back().label, "2 15 26");  // the 15th largest
    // Row 26 has 0.026 ticks per tick, which the chart holds as 2.6 percent.
    EXPECT_DOUBLE_EQ(chart.bars.back().value, 2.6);
    EXPECT_DOUBLE_EQ(chart.largestValue, 4.0);
    EXPECT_TRUE(BarHasPicture(chart));
}

TEST(BarChart, LabelsAndValues)
{
    ProfileReport report;
    // The smaller row is added first, so the order checked below comes from the chart's own
    // sorting.
    report.classifiers.push_back(Row(1000, 0.0123, "Hand"));
    report.classifiers.push_back(Row(7, 0.5));
    const BarChartData chart = BuildBarChart(report);
    ASSERT_EQ(chart.bars.size(), 2u);
    EXPECT_EQ(chart.bars[0].label, "2 15 7");
    // A left-to-right mark opens the label, and the name sits between a first strong isolate and a
    // pop isolate. A name in a right-to-left script then can't reorder the key's numbers. The
    // label without a name carries no such marks.
    EXPECT_EQ(chart.bars[1].label, "\u200e2 15 1000  \u2068Hand\u2069");
    EXPECT_EQ(BarValueText(chart.bars[1].value), "1.23%");
    EXPECT_EQ(BarValueText(50.0), "50.00%");
}

TEST(BarChart, NothingToPlotWithoutRowsOrWithoutTime)
{
    EXPECT_FALSE(BuildBarChart(ProfileReport{}).hasData);
    EXPECT_FALSE(BarHasPicture(BuildBarChart(ProfileReport{})));
    // A row without time still counts as data and gives a bar, but with a largest value of 0 there
    // is nothing to draw. hasData and BarHasPicture therefore differ here, while an empty report
    // fails both.
    ProfileReport idle;
    idle.classifiers.push_back(Row(1, 0.0));
    const BarChartData chart = BuildBarChart(idle);
    EXPECT_TRUE(chart.hasData);
    EXPECT_EQ(chart.bars.size(), 1u);
    EXPECT_FALSE(BarHasPicture(chart));
}

TEST(BarLayout, OneBarFillsThePlotWidthWithDivisorOne)
{
    const BarMetrics m;
    // The arguments are width, height, bar count and largest value. The 32 taken from the height
    // is the pad of 16 at the top and bottom, which leaves a row of 268 and a bar of 262.
    const BarLayout layout = ComputeBarLayout(800, 300, 1, 4.0, m);
    EXPECT_EQ(layout.rowHeight, 300 - 32);
    EXPECT_EQ(layout.barHeight, 300 - 32 - 6);
    EXPECT_EQ(layout.plotLeft, 16 + 240);
    EXPECT_EQ(layout.plotWidth, 800 - (70 + 240 + 32));
    EXPECT_DOUBLE_EQ(layout.BarLength(4.0), layout.plotWidth);
    // Lengths run linearly from zero: the plot is 800 - 342 = 458 wide, so 1.0 out of 4.0 is 114.5
    // long.
    EXPECT_DOUBLE_EQ(layout.BarLength(1.0), layout.plotWidth / 4.0);
    // The gap of 6 is split evenly, which puts the bar 3 below the top of its row.
    EXPECT_DOUBLE_EQ(layout.BarTop(0, m), 16 + 3);
}

TEST(BarLayout, RowsShareTheHeightButKeepTheirMinimum)
{
    const BarMetrics m;
    // (600 - 32) / 15 = 37 rows, bars 31 high, centred in the row.
    const BarLayout tall = ComputeBarLayout(800, 600, 15, 4.0, m);
    EXPECT_EQ(tall.rowHeight, 37);
    EXPECT_EQ(tall.barHeight, 31);
    EXPECT_DOUBLE_EQ(tall.BarTop(2, m), 16 + 2 * 37 + 3);
    // The rows end at 571. Whole-pixel rows leave 568 - 555 = 13 pixels of the usable height
    // empty.
    EXPECT_DOUBLE_EQ(tall.RowsBottom(15, m), 16 + 15 * 37);

    // (200 - 32) / 15 = 11 falls under 18: rows stay 18 high and run past the
    // bottom edge; bars keep their minimum of 10 only below that.
    const BarLayout low = ComputeBarLayout(800, 200, 15, 4.0, m);
    EXPECT_EQ(low.rowHeight, 18);
    EXPECT_EQ(low.barHeight, 12);
    // The rows end at 16 + 15 * 18 = 286, well below a window 200 high.
    EXPECT_GT(low.RowsBottom(15, m), 200);

    BarMetrics tight;
    // A gap of 12 would leave 18 - 12 = 6 for the bar, under its minimum of 10.
    tight.barGap = 12;
    EXPECT_EQ(ComputeBarLayout(800, 200, 15, 4.0, tight).barHeight, 10);

    // A narrow window keeps the minimum plot width.
    EXPECT_EQ(ComputeBarLayout(300, 600, 3, 4.0, m).plotWidth, 60);
}

// A guide is kept while it is at most 1.05 times the largest value. For 24 the limit is 25.2, so
// 25 stays; for 0.96 it is 1.008, so 1 stays. The steps end at 100, however large the value.
TEST(BarLayout, GuideLinesStopPastFivePercentOverTheLargestValue)
{
    struct Case {
        double largest;
        std::vector<double> guides;
    };
    const Case cases[] = {
        {7.0, {1, 5}},      // 10 > 7.35
        {9.6, {1, 5, 10}},  // 10 <= 10.08
        {0.5, {}},          // 1 > 0.525
        {0.96, {1}},       {24.0, {1, 5, 10, 25}}, {100.0, {1, 5, 10, 25, 50, 100}}, {250.0, {1, 5, 10, 25, 50, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarGuidePercentages(c.largest), c.guides) << c.largest;
    }
}

TEST(BarLayout, TheTenPercentLineOfA9Point6ChartLiesJustPastTheLongestBar)
{
    const BarLayout layout = ComputeBarLayout(800, 600, 5, 9.6, BarMetrics{});
    const double barEnd = layout.plotLeft + layout.BarLength(9.6);
    // 10 / 9.6 of a plot 458 wide is about 477, so the line lies some 19 pixels past the bar,
    // inside the 22.9 that five percent allows.
    EXPECT_GT(layout.XOf(10.0), barEnd);
    EXPECT_LT(layout.XOf(10.0), barEnd + 0.05 * layout.plotWidth);
    EXPECT_DOUBLE_EQ(layout.XOf(9.6), barEnd);
}

TEST(BarLayout, GuideLabelsNeverRunTogetherAndTheAxisHasATitle)
{
    // 7 pixels a character: "100%" is 28 wide, "5%" 14.
    const TextWidthMeasure measure = [](const std::string& text) { return 7.0 * static_cast<double>(text.size()); };
    const BarMetrics m;
    struct Case {
        int width;
        double largest;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // A plot 458 wide: 1% and 5% lie 18 apart, too close for "1%".
        {800, 100.0, {"5%", "10%", "25%", "50%", "100%"}},
        // The narrowest plot, 60 wide: 25% and 10% would touch 50%.
        {300, 100.0, {"5%", "50%", "100%"}},
        // A small largest value spreads the lines out: all labels.
        {800, 7.0, {"1%", "5%"}},
        {800, 0.5, {}},
    };
    for (const Case& c : cases) {
        const BarLayout layout = ComputeBarLayout(c.width, 600, 5, c.largest, m);
        const BarAxis axis = LayoutBarAxis(layout, m, measure);
        // Leaving out a label doesn't remove its line: the guides are the full list even where the
        // labels are fewer.
        EXPECT_EQ(axis.guides, BarGuidePercentages(c.largest)) << c.width << " " << c.largest;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < axis.labels.size(); ++i) {
            texts.push_back(axis.labels[i].text);
            if (i > 0) {
                // Each label starts at least guideLabelGap after the end of the one before it.
                EXPECT_GE(axis.labels[i].x, axis.labels[i - 1].x + axis.labels[i - 1].width + m.guideLabelGap);
            }
            // The title stands in the same row, left of the plot, so a label that reached over the
            // plot's left edge could run into it.
            EXPECT_GE(axis.labels[i].x, layout.plotLeft);
        }
        EXPECT_EQ(texts, c.labels) << c.width << " " << c.largest;
        // The title ends before the plot, in the labels' row.
        EXPECT_EQ(axis.title.text, kBarAxisTitle);
        EXPECT_DOUBLE_EQ(axis.title.x + axis.title.width, layout.plotLeft - m.valueGap);
        EXPECT_DOUBLE_EQ(axis.title.y, m.pad - m.guideLabelRise);
    }

    // A label column too narrow for the title shortens it.
    BarMetrics narrow;
    narrow.labelColumn = 80;
    const BarAxis shortened = LayoutBarAxis(ComputeBarLayout(800, 600, 5, 10.0, narrow), narrow, measure);
    EXPECT_LE(shortened.title.width, 80 - narrow.valueGap);
    // The text must have at least three characters here, or the start position would wrap round
    // and substr would throw.
    EXPECT_EQ(shortened.title.text.substr(shortened.title.text.size() - 3), "...");
}

TEST(BarLayout, GuideLabelsAndOddValues)
{
    EXPECT_EQ(BarGuideLabel(1), "1%");
    EXPECT_EQ(BarGuideLabel(25), "25%");
    EXPECT_EQ(BarGuideLabel(100), "100%");
    const BarLayout layout = ComputeBarLayout(800, 600, 2, 5.0, BarMetrics{});
    // A negative value gives an empty bar, not one that runs left into the labels.
    EXPECT_DOUBLE_EQ(layout.BarLength(-1.0), 0.0);
}

}  // namespace

}  // namespace Orvanta
