/*
 * Checks the steps that lead from a profile report to a scatter chart's coordinates. BuildScatter
 * picks and ranks the points, ComputeScatterAxes turns their x and y into logarithmic axes of
 * whole decades, and ScatterMapping places values in the box from ComputeScatterPlotBox. Reference
 * lines join points of equal time per tick, that is of equal x * y, and are cut to the axes'
 * ranges. The point tests start from report rows made by Row, while the axis tests use bare points
 * or ranges and need no report.
 */
#include "views/logic/ScatterAxes.h"
#include "views/logic/ScatterLayout.h"
#include "views/logic/ScatterPoints.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

ClassifierStats Row(std::int32_t species, double updatesPerTick, double timePerUpdate, std::string name = {})
{
    // The time per tick is kept equal to rate times time per update, as the ranking and the bubble
    // size go by it. A test that wants them to disagree overwrites the field afterwards.
    return ReportRows::RowOf({2, 15, species})
        .Name(std::move(name))
        .UpdatesPerTick(updatesPerTick)
        .TimePerUpdate(timePerUpdate)
        .TimePerTick(updatesPerTick * timePerUpdate)
        .TotalUpdates(100);
}

ScatterPoint Point(double x, double y, double size = 0.01)
{
    ScatterPoint point;
    point.x = x;
    point.y = y;
    point.size = size;
    return point;
}

TEST(ScatterPoints, OnlyRowsThatUpdatedWithAMeasuredTimeAreCandidates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ProfileReport report;
    // Each of these six rows fails in one value alone: no updates, then a time that is zero,
    // negative, NaN or infinite, then an infinite rate.
    report.classifiers.push_back(Row(1, 0.0, 0.001));
    report.classifiers.push_back(Row(2, 1.0, 0.0));
    report.classifiers.push_back(Row(3, 1.0, -0.001));
    report.classifiers.push_back(Row(4, 1.0, nan));
    report.classifiers.push_back(Row(5, 1.0, inf));
    report.classifiers.push_back(Row(6, inf, 0.001));
    const ScatterData none = BuildScatter(report);
    // hasData tells that the report had rows, not that one can be plotted; only the empty report
    // at the end of this test clears it.
    EXPECT_TRUE(none.hasData);
    EXPECT_TRUE(none.points.empty());
    EXPECT_FALSE(ScatterHasPicture(none));

    report.classifiers.push_back(Row(7, 2.0, 0.001, "Hand"));
    const ScatterData one = BuildScatter(report);
    ASSERT_EQ(one.points.size(), 1u);
    EXPECT_EQ(one.points[0].label, "Hand");
    EXPECT_DOUBLE_EQ(one.points[0].x, 2.0);
    EXPECT_DOUBLE_EQ(one.points[0].y, 0.001);
    EXPECT_DOUBLE_EQ(one.maxTimePerTick, 0.002);
    EXPECT_TRUE(ScatterHasPicture(one));

    EXPECT_FALSE(BuildScatter(ProfileReport{}).hasData);
}

TEST(ScatterPoints, ThirtyPointsInRankingOrderWithTenLabels)
{
    ProfileReport report;
    for (int i = 1; i <= 45; ++i) {
        // The rows are listed smallest first, so the ranking has to reverse them: species 45 comes
        // first and species 16 is the thirtieth and last.
        report.classifiers.push_back(Row(i, 1.0, i / 10000.0));
    }
    const ScatterData data = BuildScatter(report);
    ASSERT_EQ(data.points.size(), 30u);
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        EXPECT_EQ(data.points[i].label, "2 15 " + std::to_string(45 - i));
        EXPECT_EQ(data.points[i].labelled, i < 10) << i;
    }
    // The largest time is that of species 45: 1.0 x 45 / 10000.
    EXPECT_DOUBLE_EQ(data.maxTimePerTick, 0.0045);
}

TEST(ScatterPoints, ClassifiersAtOnePointAreCountedAndListedOnce)
{
    // Eleven rows at one point, of which the thirty plotted take two, and a
    // row that differs only slightly.
    ProfileReport report;
    // The times per tick fix the order: 0.04 for this row, 0.00326 down to 0.00301 for the next
    // 26, 0.0020002 for species 200 and 0.002 for the group. That is 1 + 26 + 1 = 28 points before
    // the group, which leaves it the last two of the thirty places.
    report.classifiers.push_back(Row(900, 4.0, 0.01, "Lift"));
    for (int i = 1; i <= 26; ++i) {
        report.classifiers.push_back(Row(i, 1.0, (300 + i) / 100000.0));
    }
    for (int i = 0; i < 11; ++i) {
        report.classifiers.push_back(Row(100 + i, 2.0, 0.001, i == 0 ? "Bee" : ""));
    }
    report.classifiers.push_back(Row(200, 2.0, 0.0010001));
    const ScatterData data = BuildScatter(report);
    ASSERT_EQ(data.points.size(), 30u);
    EXPECT_EQ(data.points[0].sharers, 1u);
    EXPECT_EQ(data.points[0].label, "Lift");
    // The near neighbour ranks before the group (its time is a hair larger)
    // and shares with none.
    EXPECT_EQ(data.points[27].classifier, (Classifier{2, 15, 200}));
    EXPECT_EQ(data.points[27].sharers, 1u);

    const ScatterPoint& first = data.points[28];
    EXPECT_EQ(first.classifier, (Classifier{2, 15, 100}));
    // The count covers the whole report: nine of the eleven sharers have no point of their own in
    // the chart.
    EXPECT_EQ(first.sharers, 11u);
    EXPECT_EQ(data.points[29].sharers, 11u);
    EXPECT_EQ(data.points[29].sharerTitles, first.sharerTitles);

    const std::vector<std::string> card = ScatterCardLines(first);
    // A heading, the listed titles, the line for the rest and three lines of figures. Three left
    // over from eleven means that eight are listed, so the card has 13 lines.
    ASSERT_EQ(card.size(), 1 + kMostSharersListed + 1 + 3);
    EXPECT_EQ(card[0], "11 classifiers share this point:");
    EXPECT_EQ(card[1], "\u200e2 15 100  \u2068Bee\u2069");
    EXPECT_EQ(card[2], "2 15 101");
    EXPECT_EQ(card[1 + kMostSharersListed], "and 3 more");
    // 2.0 updates x 0.001 is 0.002 of the budget for one classifier, not the sum over the eleven.
    EXPECT_EQ(card.back(), "0.20% of tick budget each");

    // Among the labelled points, the group's label goes on its first one.
    ProfileReport few;
    for (int i = 0; i < 3; ++i) {
        few.classifiers.push_back(Row(100 + i, 2.0, 0.001, i == 0 ? "Bee" : ""));
    }
    const ScatterData three = BuildScatter(few);
    ASSERT_EQ(three.points.size(), 3u);
    // The number counts the others at the point, so three sharers give "+2". The other two points
    // lose their labels although they rank among the first ten.
    EXPECT_EQ(three.points[0].label, "Bee +2");
    EXPECT_TRUE(three.points[0].labelled);
    EXPECT_FALSE(three.points[1].labelled);
    EXPECT_FALSE(three.points[2].labelled);
}

TEST(ScatterPoints, ZeroTimePerTickEverywhereShowsNothing)
{
    ProfileReport report;
    ClassifierStats row = Row(1, 1.0, 0.001);
    // The rate and the time per update stay positive, so the row is still a candidate; only the
    // largest time per tick, now zero, leaves nothing to scale the bubbles by.
    row.timePerTick = 0.0;
    report.classifiers.push_back(row);
    const ScatterData data = BuildScatter(report);
    EXPECT_EQ(data.points.size(), 1u);
    EXPECT_FALSE(ScatterHasPicture(data));
}

TEST(ScatterPoints, BubbleRadiiGrowWithTheSquareRootOfTheTime)
{
    EXPECT_DOUBLE_EQ(ScatterBubbleRadius(0.05, 0.05, 4, 24), 24.0);
    EXPECT_DOUBLE_EQ(ScatterBubbleRadius(0.0, 0.05, 4, 24), 4.0);
    // sqrt(0.0125 / 0.05) = 0.5, so the radius is 4 + 0.5 * (24 - 4) = 14.
    EXPECT_DOUBLE_EQ(ScatterBubbleRadius(0.0125, 0.05, 4, 24), 14.0);  // a quarter: half the span
    // A negative or NaN time falls back to the smallest radius, so neither reaches the square
    // root's result.
    EXPECT_DOUBLE_EQ(ScatterBubbleRadius(-0.01, 0.05, 4, 24), 4.0);
    EXPECT_DOUBLE_EQ(ScatterBubbleRadius(std::nan(""), 0.05, 4, 24), 4.0);
    EXPECT_DOUBLE_EQ(ScatterBubbleRadius(0.05, 0.05, 6, 36), 36.0);  // after scaling
}

TEST(ScatterAxes, RangesSpanWholeDecades)
{
    struct Case {
        double minValue, maxValue, bound;
        double lo, hi;
    };
    // The low end rounds down and the high end up to a power of ten, and a value that is one
    // already stays: 0.37 to 52 gives 0.1 to 100, while 1 to 10 is unchanged. A range without
    // width grows upwards, so 100 gives 100 to 1000.
    const Case cases[] = {
        {0.37, 52, 1e-6, 0.1, 100},      {1.0, 1.0, 1e-6, 1, 10},  // at least one decade
        {1.0, 10.0, 1e-6, 1, 10},        {0.5, 0.5, 1e-6, 0.1, 1},
        {1e-9, 0.2, 1e-6, 1e-6, 1},  // stops at the lowest bound
        {2e-5, 3e-4, 1e-10, 1e-5, 1e-3}, {1e-12, 1e-12, 1e-10, 1e-10, 1e-9},
        {100, 100, 1e-6, 100, 1000},
    };
    for (const Case& c : cases) {
        const LogAxis axis = ScatterAxisRange(c.minValue, c.maxValue, c.bound);
        EXPECT_DOUBLE_EQ(axis.lo, c.lo) << c.minValue << ".." << c.maxValue;
        EXPECT_DOUBLE_EQ(axis.hi, c.hi) << c.minValue << ".." << c.maxValue;
    }
}

TEST(ScatterAxes, GridLinesAndLabelsForEachDecade)
{
    const ScatterAxes axes = ComputeScatterAxes({Point(0.37, 0.001), Point(52, 0.0002), Point(3, 0.004)});
    std::vector<std::string> labels;
    for (const double v : ScatterGridValues(axes.x)) {
        labels.push_back(ScatterGridLabel(v));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0.1", "1", "10", "100"}));
    EXPECT_DOUBLE_EQ(axes.y.lo, 1e-4);
    EXPECT_DOUBLE_EQ(axes.y.hi, 1e-2);
    // Very small decades are labelled in exponent form, with the two-digit exponent that
    // printf-style formatting gives.
    EXPECT_EQ(ScatterGridLabel(1e-6), "1e-06");

    const ScatterAxes flat = ComputeScatterAxes({Point(1.0, 0.01), Point(1.0, 0.02)});
    EXPECT_DOUBLE_EQ(flat.x.lo, 1);
    EXPECT_DOUBLE_EQ(flat.x.hi, 10);
    // Both ends of the axis count as grid lines, so a single decade has two.
    EXPECT_EQ(ScatterGridValues(flat.x).size(), 2u);
}

TEST(ScatterAxes, ExtremeValuesStillGiveAFiniteAxis)
{
    const LogAxis axis = ScatterAxisRange(1.0, std::numeric_limits<double>::max(), 1e-6);
    // The decade above the largest double would be 1e309, which overflows to infinity, so the axis
    // has to end below it.
    EXPECT_TRUE(std::isfinite(axis.hi));
    // Powers of ten from 1 to 1e308 are 309 values; the limit catches a loop that runs on past the
    // end of the axis.
    EXPECT_LE(ScatterGridValues(axis).size(), 320u);
}

TEST(ScatterAxes, MappingIsLogarithmicAndUnclipped)
{
    ScatterAxes axes;
    axes.x = ScatterAxisRange(0.1, 100, 1e-6);     // three decades
    axes.y = ScatterAxisRange(1e-4, 1e-2, 1e-10);  // two decades
    // The margins take 56 on the left and 20 on the right of 656, and 20 above and 36 below of
    // 356.
    const ScatterPlotBox box = ComputeScatterPlotBox(656, 356, ScatterMetrics{});
    EXPECT_DOUBLE_EQ(box.left, 56);
    EXPECT_DOUBLE_EQ(box.width, 580);
    EXPECT_DOUBLE_EQ(box.height, 300);
    EXPECT_DOUBLE_EQ(box.Bottom(), 320);
    const ScatterMapping map(axes, box);
    EXPECT_DOUBLE_EQ(map.X(0.1), 56);
    // 1.0 lies one of three decades into the axis, so a third of the width from the left edge.
    EXPECT_NEAR(map.X(1.0), 56 + 580 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(map.X(100), 636);
    EXPECT_DOUBLE_EQ(map.Y(1e-4), 320);
    // Pixels grow downwards while values grow upwards: the middle of the two decades is 320 - 150
    // = 170.
    EXPECT_NEAR(map.Y(1e-3), 170, 1e-9);
    EXPECT_DOUBLE_EQ(map.Y(1e-2), 20);
    EXPECT_LT(map.X(0.001), box.left);  // left of the box, not clipped
    // Zero has no finite logarithm, yet the mapping must still return a usable coordinate.
    EXPECT_TRUE(std::isfinite(map.X(0.0)));

    // Wide y labels move the plot right; a narrow need keeps the margin.
    const ScatterMetrics m;
    EXPECT_DOUBLE_EQ(ScatterLeftNeeded(m, 14, 30, 4), 12 + 14 + 4 + 30 + 4);
    const ScatterPlotBox wide = ComputeScatterPlotBox(656, 356, m, 63.2);
    // The needed 63.2 is rounded up to a whole pixel, and the plot gives up the difference in
    // width while its right margin of 20 stays.
    EXPECT_DOUBLE_EQ(wide.left, 64);
    EXPECT_DOUBLE_EQ(wide.width, 656 - 20 - 64);
    EXPECT_DOUBLE_EQ(ComputeScatterPlotBox(656, 356, m, 40).left, 56);

    // A small window keeps the minimum plot size.
    const ScatterPlotBox small = ComputeScatterPlotBox(50, 50, ScatterMetrics{});
    // The margins alone exceed a 50 pixel window, so the subtraction would give a negative size
    // without the minimum.
    EXPECT_DOUBLE_EQ(small.width, 100);
    EXPECT_DOUBLE_EQ(small.height, 100);
}

TEST(ScatterAxes, AFewMillionthsOfAnUpdateLieLeftOfTheBox)
{
    const ScatterAxes axes = ComputeScatterAxes({Point(1e-8, 0.01), Point(5, 0.01)});
    // The axis stops at its lowest bound instead of following the point down to 1e-8, so the
    // mapping puts that point outside the box.
    EXPECT_DOUBLE_EQ(axes.x.lo, 1e-6);
    const ScatterPlotBox box = ComputeScatterPlotBox(800, 600, ScatterMetrics{});
    EXPECT_LT(ScatterMapping(axes, box).X(1e-8), box.left);
}

std::vector<double> ReferenceTimes(const ScatterAxes& axes, double maxTimePerTick)
{
    std::vector<double> times;
    // The order of the lines is kept, so the comparisons below check the sequence as well as the
    // values.
    for (const ScatterReferenceLine& line : ScatterReferenceLines(axes, maxTimePerTick)) {
        times.push_back(line.c);
    }
    return times;
}

TEST(ScatterAxes, ReferenceLinesNearTheLargestTimePerTick)
{
    // A box from 1e-6 to 1 by 1e-10 to 1e2 meets every reference line.
    ScatterAxes axes;
    axes.x = ScatterAxisRange(1e-6, 1, 1e-6);
    axes.y = ScatterAxisRange(1e-10, 100, 1e-10);
    // A line is drawn up to ten times the largest time: 10 x 0.05 = 0.5 leaves out 1.0.
    EXPECT_EQ(ReferenceTimes(axes, 0.05), (std::vector<double>{0.001, 0.01, 0.1}));
    // 0.001 is more than ten times 0.00005, so that largest value draws none;
    // ten times as much draws 0.001 alone.
    EXPECT_EQ(ReferenceTimes(axes, 0.00005), (std::vector<double>{}));
    EXPECT_EQ(ReferenceTimes(axes, 0.0005), (std::vector<double>{0.001}));
    // Here ten times the largest time is exactly 1.0, and the limit itself is included.
    EXPECT_EQ(ReferenceTimes(axes, 0.1), (std::vector<double>{0.001, 0.01, 0.1, 1.0}));
    EXPECT_EQ(ReferenceTimes(axes, 1e-9), (std::vector<double>{}));
    EXPECT_EQ(ScatterReferenceLabel(0.001), "0.001");
    EXPECT_EQ(ScatterReferenceLabel(1.0), "1");
}

TEST(ScatterAxes, ReferenceLinesEnterLeftOrTopAndLeaveRightOrBottom)
{
    // x from 0.1 to 100, y from 1e-4 to 1e-2.
    ScatterAxes axes;
    axes.x = ScatterAxisRange(0.1, 100, 1e-6);
    axes.y = ScatterAxisRange(1e-4, 1e-2, 1e-10);
    // Along a line y = c / x. It enters at the larger of x.lo and c / y.hi and leaves at the
    // smaller of x.hi and c / y.lo: for 0.1 these are 10 and min(100, 1000) = 100, where y is
    // 0.001.
    const std::vector<ScatterReferenceLine> lines = ScatterReferenceLines(axes, 0.05);
    ASSERT_EQ(lines.size(), 3u);
    // 0.001: enters on the left edge at (0.1, 0.01), leaves on the bottom at (10, 1e-4).
    EXPECT_DOUBLE_EQ(lines[0].entryX, 0.1);
    EXPECT_DOUBLE_EQ(lines[0].entryY, 0.01);
    EXPECT_DOUBLE_EQ(lines[0].exitX, 10);
    EXPECT_DOUBLE_EQ(lines[0].exitY, 1e-4);
    // 0.01: enters on the top at (1, 0.01), leaves on the bottom at (100, 1e-4).
    EXPECT_DOUBLE_EQ(lines[1].entryX, 1);
    EXPECT_DOUBLE_EQ(lines[1].entryY, 0.01);
    EXPECT_DOUBLE_EQ(lines[1].exitX, 100);
    EXPECT_DOUBLE_EQ(lines[1].exitY, 1e-4);
    // 0.1: enters on the top at (10, 0.01), leaves on the right at (100, 0.001).
    EXPECT_DOUBLE_EQ(lines[2].entryX, 10);
    EXPECT_DOUBLE_EQ(lines[2].entryY, 0.01);
    EXPECT_DOUBLE_EQ(lines[2].exitX, 100);
    EXPECT_DOUBLE_EQ(lines[2].exitY, 0.001);
}

TEST(ScatterAxes, LinesThatMissTheBoxAreLeftOut)
{
    // x from 1 to 10, y from 0.01 to 0.1: x * y runs from 0.01 to 1, so 0.001
    // would lie wholly below and left of the box, and 1.0 touches only its
    // corner.
    ScatterAxes axes;
    axes.x = ScatterAxisRange(1, 10, 1e-6);
    axes.y = ScatterAxisRange(0.01, 0.1, 1e-10);
    // Ten times 0.5 is 5, so the size limit would admit 1.0 and it is the box that drops it. 0.01
    // goes the same way, touching only the lower left corner, while 0.1 crosses from (1, 0.1) to
    // (10, 0.01).
    EXPECT_EQ(ReferenceTimes(axes, 0.5), (std::vector<double>{0.1}));
}

}  // namespace

}  // namespace Orvanta
