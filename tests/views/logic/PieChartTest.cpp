#include "views/logic/PieLayout.h"
#include "views/logic/PieRanking.h"
#include "views/logic/PieSlices.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace Orvanta {

namespace {

constexpr double kPi = std::numbers::pi;

ClassifierStats Row(std::int32_t family, std::int32_t genus, std::int32_t species, double timePerTick,
                    std::string name = {})
{
    return ReportRows::RowOf({family, genus, species}).Name(std::move(name)).TimePerTick(timePerTick);
}

// rows with times n, n - 1, ..., 1 (in thousandths of a tick), listed smallest
// first so that the ranking has work to do.
ProfileReport Descending(int count)
{
    ProfileReport report;
    for (int i = 1; i <= count; ++i) {
        report.classifiers.push_back(Row(2, 15, i, i / 1000.0));
    }
    return report;
}

TEST(PieSlices, TwelveRowsGiveTwelveSlicesAndMoreAddOneRemainder)
{
    struct Case {
        int rows;
        std::size_t slices;
        const char* lastLabel;
    };
    const Case cases[] = {
        {1, 1, "2 15 1"},
        {12, 12, "2 15 1"},
        {13, 13, "Other (1 classifiers)"},
        {40, 13, "Other (28 classifiers)"},
    };
    for (const Case& c : cases) {
        const PieChartData chart = BuildPieChart(Descending(c.rows));
        ASSERT_EQ(chart.slices.size(), c.slices) << c.rows;
        EXPECT_EQ(chart.slices.back().label, c.lastLabel) << c.rows;
        EXPECT_EQ(chart.slices.back().isRemainder, c.rows > 12) << c.rows;
        EXPECT_EQ(chart.slices.front().label, "2 15 " + std::to_string(c.rows));
    }
}

TEST(PieSlices, RemainderSumsTheRowsNotShownAndComesLast)
{
    // One large row, eleven tiny ones, and two medium ones left over: the
    // remainder outweighs named slices but still comes last.
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 0.5));
    for (int i = 0; i < 11; ++i) {
        report.classifiers.push_back(Row(3, 1, i + 1, 0.02));
    }
    report.classifiers.push_back(Row(4, 1, 1, 0.01));
    report.classifiers.push_back(Row(4, 1, 2, 0.015));
    const PieChartData chart = BuildPieChart(report);
    ASSERT_EQ(chart.slices.size(), 13u);
    const PieSlice& other = chart.slices.back();
    EXPECT_EQ(other.label, "Other (2 classifiers)");
    EXPECT_NEAR(other.value, 2.5, 1e-12);
    EXPECT_GT(other.value, chart.slices[11].value);
    EXPECT_NEAR(chart.total, 50.0 + 11 * 2.0 + 2.5, 1e-9);
}

TEST(PieSlices, LabelsAreKeyTextWithTheIsolatedNameAfterTwoBlanks)
{
    ProfileReport report;
    report.classifiers.push_back(Row(2, 15, 1000, 0.2, "Hand"));
    report.classifiers.push_back(Row(3, 4, 5, 0.1));
    const PieChartData chart = BuildPieChart(report);
    ASSERT_EQ(chart.slices.size(), 2u);
    EXPECT_EQ(chart.slices[0].label, "\u200e2 15 1000  \u2068Hand\u2069");
    EXPECT_EQ(chart.slices[1].label, "3 4 5");
    EXPECT_DOUBLE_EQ(chart.slices[0].value, 20.0);
    EXPECT_EQ(PieLegendText(chart.slices[0]), "20.0%  \u200e2 15 1000  \u2068Hand\u2069");
    EXPECT_EQ(PieCardShareText(chart.slices[1]), "10.00% of tick budget");
}

TEST(PieSlices, TheCardGivesTheShareOfTheAgentTimeAndOfTheTickBudget)
{
    // Agents overrun the tick: the tick budget shares add up beyond 100 %,
    // the shares of the agent time to 100 %; "Other" has both too.
    ProfileReport report = Descending(14);
    for (ClassifierStats& row : report.classifiers) {
        row.timePerTick *= 100.0;
    }
    report.totalAgentTime = 10.5;  // 0.1 x (1 + ... + 14)
    const PieChartData chart = BuildPieChart(report);
    ASSERT_EQ(chart.slices.size(), 13u);
    EXPECT_EQ(PieCardLines(chart.slices[0]),
              (std::vector<std::string>{"2 15 14", "13.3% of the measured agent time", "140.00% of tick budget"}));
    EXPECT_EQ(PieCardLines(chart.slices.back())[1], "2.9% of the measured agent time");
    EXPECT_EQ(PieLegendTotalText(chart.total), "1050.0% in all");

    // Without a known total only the budget share is given.
    report.totalAgentTime = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PieCardLines(BuildPieChart(report).slices[0]),
              (std::vector<std::string>{"2 15 14", "140.00% of tick budget"}));
}

TEST(PieSlices, RunClockwiseFromTwelveOClockAndCloseTheCircle)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 0.1));
    report.classifiers.push_back(Row(1, 1, 2, 0.3));
    report.classifiers.push_back(Row(1, 1, 3, 0.2));
    const PieChartData chart = BuildPieChart(report);
    ASSERT_EQ(chart.slices.size(), 3u);
    EXPECT_DOUBLE_EQ(chart.slices[0].startAngle, -kPi / 2);
    EXPECT_NEAR(chart.slices[0].endAngle, -kPi / 2 + kPi, 1e-12);  // half the total
    EXPECT_DOUBLE_EQ(chart.slices[1].startAngle, chart.slices[0].endAngle);
    EXPECT_DOUBLE_EQ(chart.slices[2].startAngle, chart.slices[1].endAngle);
    EXPECT_DOUBLE_EQ(chart.slices[2].endAngle, 3 * kPi / 2);
    EXPECT_EQ(chart.slices[0].label, "1 1 2");
}

TEST(PieSlices, NothingToPlotWithoutRowsOrWithoutTime)
{
    const PieChartData none = BuildPieChart(ProfileReport{});
    EXPECT_FALSE(none.hasData);
    EXPECT_TRUE(none.slices.empty());
    EXPECT_FALSE(PieHasPicture(none));

    ProfileReport idle;
    idle.classifiers.push_back(Row(1, 1, 1, 0.0));
    idle.classifiers.push_back(Row(1, 1, 2, 0.0));
    const PieChartData zero = BuildPieChart(idle);
    EXPECT_TRUE(zero.hasData);
    EXPECT_EQ(zero.slices.size(), 2u);  // slices are kept, but not drawn
    EXPECT_FALSE(PieHasPicture(zero));
    EXPECT_EQ(zero.slices[0].startAngle, 0.0);
    EXPECT_EQ(zero.slices[0].endAngle, 0.0);
}

TEST(PieSlices, OddValuesFromAHandMadeFileNeitherBreakTheRankingNorTheCircle)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, std::numeric_limits<double>::quiet_NaN()));
    report.classifiers.push_back(Row(1, 1, 2, 0.3));
    report.classifiers.push_back(Row(1, 1, 3, -0.1));
    report.classifiers.push_back(Row(1, 1, 4, 0.1));
    const std::vector<const ClassifierStats*> ranked = RankByTimePerTick(report.classifiers);
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(ranked[0]->classifier.species, 2);
    EXPECT_EQ(ranked[1]->classifier.species, 4);
    EXPECT_EQ(ranked[2]->classifier.species, 3);
    EXPECT_EQ(ranked[3]->classifier.species, 1);

    // A total that is not a number shows the empty state.
    EXPECT_FALSE(PieHasPicture(BuildPieChart(report)));

    report.classifiers.erase(report.classifiers.begin());
    const PieChartData chart = BuildPieChart(report);
    ASSERT_TRUE(PieHasPicture(chart));
    // The negative row takes no part of the circle; the others share all of it.
    EXPECT_NEAR(chart.slices[0].endAngle - chart.slices[0].startAngle, 2 * kPi * 0.75, 1e-12);
    EXPECT_DOUBLE_EQ(chart.slices[2].startAngle, chart.slices[2].endAngle);
    EXPECT_DOUBLE_EQ(chart.slices[2].endAngle, 3 * kPi / 2);
}

TEST(PieSlices, EqualTimesKeepTheReportOrder)
{
    ProfileReport report;
    report.classifiers.push_back(Row(5, 1, 1, 0.1));
    report.classifiers.push_back(Row(3, 1, 1, 0.1));
    report.classifiers.push_back(Row(4, 1, 1, 0.1));
    const PieChartData chart = BuildPieChart(report);
    EXPECT_EQ(chart.slices[0].label, "5 1 1");
    EXPECT_EQ(chart.slices[1].label, "3 1 1");
    EXPECT_EQ(chart.slices[2].label, "4 1 1");
}

class PieHitTest : public testing::Test {
protected:
    // Four quarters: first 12 to 3 o'clock, then 3 to 6, 6 to 9, 9 to 12.
    void SetUp() override
    {
        ProfileReport report;
        for (int i = 1; i <= 4; ++i) {
            report.classifiers.push_back(Row(1, 1, i, 0.1));
        }
        slices = BuildPieChart(report).slices;
    }

    int At(double mx, double my) const { return PieSliceAt(slices, 100, 100, 50, mx, my); }

    std::vector<PieSlice> slices;
};

TEST_F(PieHitTest, FindsTheSliceByAngleClockwiseFromTwelve)
{
    EXPECT_EQ(At(110, 60), 0);   // upper right
    EXPECT_EQ(At(140, 110), 1);  // lower right
    EXPECT_EQ(At(90, 140), 2);   // lower left
    EXPECT_EQ(At(60, 90), 3);    // upper left
}

TEST_F(PieHitTest, TheCentreLiesAtAngleZero)
{
    // atan2(0, 0) = 0: three o'clock, the start of the second quarter.
    EXPECT_EQ(At(100, 100), 1);
}

TEST_F(PieHitTest, TheSeamAtTwelveOClockBelongsToTheFirstSlice)
{
    EXPECT_EQ(At(100, 60), 0);     // straight up: angle -pi/2
    EXPECT_EQ(At(100.01, 60), 0);  // just right of twelve
    EXPECT_EQ(At(99.99, 60), 3);   // just left of twelve wraps to 3pi/2 - e
}

TEST_F(PieHitTest, NothingOutsideTheRadiusOrBeforeTheFirstPaint)
{
    EXPECT_EQ(At(100, 49.9), -1);
    EXPECT_EQ(At(100, 50), 0);  // on the rim
    EXPECT_EQ(PieSliceAt(slices, 100, 100, 0, 100, 100), -1);
    EXPECT_EQ(PieSliceAt({}, 100, 100, 50, 100, 100), -1);
}

TEST(PieLayout, GeometryLeavesRoomForTheLegend)
{
    const PieMetrics m;
    // Narrower than the pie is high: the legend keeps its 320.
    const PieGeometry g = ComputePieGeometry(800, 600, m);
    EXPECT_DOUBLE_EQ(g.pieWidth, 800 - (3 * 16 + 320));
    EXPECT_DOUBLE_EQ(g.centreX, 16 + 0.5 * g.pieWidth);
    EXPECT_DOUBLE_EQ(g.centreY, 16 + 0.5 * (600 - 32));
    EXPECT_DOUBLE_EQ(g.radius, g.pieWidth * 0.45);
    EXPECT_DOUBLE_EQ(PieLegendX(g, m), g.pieWidth + 32);
    EXPECT_DOUBLE_EQ(PieLegendRoom(g, m, 800), 320);

    // Wider: the pie's column is as wide as it is high and the legend takes
    // the rest of the page.
    const PieGeometry wide = ComputePieGeometry(1920, 600, m);
    EXPECT_DOUBLE_EQ(wide.pieWidth, 600 - 32);
    EXPECT_DOUBLE_EQ(wide.radius, (600 - 32) * 0.45);
    EXPECT_DOUBLE_EQ(PieLegendRoom(wide, m, 1920), 1920 - 16 - (568 + 32));

    // A narrow window keeps the minimum pie width; a low one gives a tiny pie.
    EXPECT_DOUBLE_EQ(ComputePieGeometry(200, 600, m).pieWidth, 100);
    EXPECT_LT(ComputePieGeometry(800, 50, m).radius, kPieMinRadius);
}

TEST(PieLayout, LegendStopsAtTheFirstRowThatDoesNotFit)
{
    const PieMetrics m;
    EXPECT_EQ(PieLegendRowsShown(600, m, 13), 13u);
    // The heading takes y = 16; rows from y = 36 in steps of 20 must end by
    // 100 - 16 = 84: 36, 56.
    EXPECT_DOUBLE_EQ(PieLegendRowTop(m, 0), 36);
    EXPECT_EQ(PieLegendRowsShown(600, m, 13), 13u);
    EXPECT_EQ(PieLegendRowsShown(100, m, 13), 2u);
    EXPECT_EQ(PieLegendRowsShown(92, m, 13), 2u);
    EXPECT_EQ(PieLegendRowsShown(91, m, 13), 1u);
    EXPECT_EQ(PieLegendRowsShown(40, m, 13), 0u);
}

TEST(PieLayout, MetricsScaleEveryLength)
{
    const PieMetrics scaled = PieMetrics{}.Scaled([](int dip) { return dip * 2; });
    EXPECT_EQ(scaled.pad, 32);
    EXPECT_EQ(scaled.legendWidth, 640);
    EXPECT_EQ(scaled.legendRowHeight, 40);
    EXPECT_EQ(scaled.cardOffset, 28);
}

}  // namespace

namespace {

TEST(PieSlices, ZeroRowsAtTheEndDrawNothingAndTheLastPositiveSliceClosesTheCircle)
{
    // Twelve rows with time and three without, in many mixes: the zero rows
    // rank last, take no part of the circle and never run backwards (which
    // an arc draws as nearly the whole disc).
    for (int positives = 1; positives <= 12; ++positives) {
        ProfileReport report;
        for (int i = 0; i < positives; ++i) {
            report.classifiers.push_back(Row(1, 1, i + 1, 0.001 * (i % 5 + 1) / 3.0));
        }
        for (int i = 0; i < 3; ++i) {
            report.classifiers.push_back(Row(1, 2, i + 1, 0.0));
        }
        const PieChartData chart = BuildPieChart(report);
        ASSERT_TRUE(PieHasPicture(chart));
        const std::size_t lastPositive = static_cast<std::size_t>(positives) - 1;
        for (std::size_t i = 0; i < chart.slices.size(); ++i) {
            const PieSlice& slice = chart.slices[i];
            EXPECT_LE(slice.startAngle, slice.endAngle) << positives << " " << i;
            EXPECT_EQ(PieSliceIsDrawn(slice), i <= lastPositive && slice.value > 0.0) << positives << " " << i;
            if (i > 0) {
                EXPECT_EQ(slice.startAngle, chart.slices[i - 1].endAngle);
            }
        }
        EXPECT_EQ(chart.slices[lastPositive].endAngle, 3 * kPi / 2) << positives;
        EXPECT_EQ(chart.slices.back().endAngle, 3 * kPi / 2) << positives;
        // Only a lone slice with time is the whole disc.
        for (std::size_t i = 0; i < chart.slices.size(); ++i) {
            EXPECT_EQ(PieSliceIsWholeTurn(chart.slices[i]), positives == 1 && i == 0) << positives << " " << i;
        }
    }
}

TEST(PieSlices, AZeroRowBetweenOthersIsAnEmptyWedge)
{
    ProfileReport report;
    report.classifiers.push_back(Row(1, 1, 1, 0.1));
    report.classifiers.push_back(Row(1, 1, 2, -0.0));
    report.classifiers.push_back(Row(1, 1, 3, std::numeric_limits<double>::quiet_NaN()));
    const PieChartData chart = BuildPieChart(report);
    // NaN makes the total unplottable: nothing is drawn at all.
    EXPECT_FALSE(PieHasPicture(chart));
    report.classifiers.pop_back();
    const PieChartData two = BuildPieChart(report);
    ASSERT_TRUE(PieHasPicture(two));
    EXPECT_TRUE(PieSliceIsDrawn(two.slices[0]));
    EXPECT_FALSE(PieSliceIsDrawn(two.slices[1]));
    EXPECT_EQ(PieSliceAt(two.slices, 100, 100, 50, 100, 60), 0);
}

TEST(Ranking, TheTopRowsAreTheHeadOfTheFullRankingWithTiesInReportOrder)
{
    // Many equal values, NaN, negatives and zeros: the one-pass selection
    // finds exactly what a stable sort of every row puts first.
    ProfileReport report;
    for (int i = 0; i < 500; ++i) {
        double t = (i * 7919 % 13) / 1000.0;
        if (i % 37 == 0) {
            t = std::numeric_limits<double>::quiet_NaN();
        } else if (i % 29 == 0) {
            t = -t;
        }
        report.classifiers.push_back(Row(1, 1, i, t));
    }
    const std::vector<const ClassifierStats*> full = RankByTimePerTick(report.classifiers);
    for (const std::size_t count : {0u, 1u, 12u, 15u, 30u, 499u, 500u, 600u}) {
        const std::vector<const ClassifierStats*> top = TopByTimePerTick(report.classifiers, count);
        ASSERT_EQ(top.size(), std::min<std::size_t>(count, full.size())) << count;
        for (std::size_t i = 0; i < top.size(); ++i) {
            EXPECT_EQ(top[i], full[i]) << count << " " << i;
        }
    }
    // Equal values keep the report's order.
    for (std::size_t i = 1; i < full.size(); ++i) {
        if (full[i]->timePerTick == full[i - 1]->timePerTick) {
            EXPECT_LT(full[i - 1]->classifier.species, full[i]->classifier.species);
        }
    }
    const auto even = [](const ClassifierStats& row) { return row.classifier.species % 2 == 0; };
    const std::vector<const ClassifierStats*> filtered = TopByTimePerTick(report.classifiers, 10, even);
    std::size_t next = 0;
    for (const ClassifierStats* row : full) {
        if (next < filtered.size() && even(*row)) {
            EXPECT_EQ(filtered[next++], row);
        }
    }
    EXPECT_EQ(next, 10u);
}

}  // namespace

namespace {

TEST(Ranking, EveryRowLeftOutOfTheTopIsVisitedOnce)
{
    ProfileReport report = Descending(40);
    report.classifiers.push_back(Row(9, 9, 1000, 0.0335));  // enters the top last, pushing 29 out
    std::vector<std::int32_t> leftOut;
    const std::vector<const ClassifierStats*> top =
        TopByTimePerTick(report.classifiers, 12, {},
                         [&leftOut](const ClassifierStats& row) { leftOut.push_back(row.classifier.species); });
    ASSERT_EQ(top.size(), 12u);
    EXPECT_EQ(top.front()->classifier.species, 40);
    EXPECT_EQ(leftOut.size(), 29u);
    std::sort(leftOut.begin(), leftOut.end());
    EXPECT_EQ(std::adjacent_find(leftOut.begin(), leftOut.end()), leftOut.end());
    EXPECT_EQ(leftOut.back(), 29);
    const PieChartData chart = BuildPieChart(report);
    EXPECT_NEAR(chart.slices.back().value, 100.0 * (29 * 30 / 2) / 1000.0, 1e-9);
}

}  // namespace

}  // namespace Orvanta
