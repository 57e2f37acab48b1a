#include "views/logic/WatchLayout.h"
#include "views/logic/WatchSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace Orvanta {

namespace {

using namespace std::chrono_literals;

// One poll: PACE, the total and the agents of each classifier (eggs, doors).
WatchSample Poll(std::chrono::seconds at, double pace, std::int32_t eggs, std::int32_t doors)
{
    WatchSample sample;
    sample.elapsed = at;
    sample.pace = pace;
    sample.totalAgents = eggs + doors;
    sample.countsKnown = true;
    sample.classifiers = {{Classifier{2, 10, 1}, "Egg", eggs}, {Classifier{3, 1, 1}, "Door", doors}};
    return sample;
}

TEST(WatchSeries, WhatPilesUpOverTheLastHourRanksFirstEvenBesideABiggerClassifier)
{
    WatchSeries series;
    // Two hours: eggs pile up through the first hour and then stay; doors
    // stay at a thousand and then grow slowly through the second hour.
    for (int minute = 0; minute <= 120; ++minute) {
        const int eggs = std::min(minute, 60) * 10;
        const int doors = 1000 + std::max(minute - 60, 0);
        series.Add(Poll(std::chrono::minutes(minute), 0.8, eggs, doors));
    }
    const std::vector<WatchRankRow> ranking = series.Ranking();
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0].name, "Door");
    EXPECT_TRUE(ranking[0].growth.growsSteadily);
    EXPECT_NEAR(ranking[0].growth.perHour, 60.0, 0.5);
    EXPECT_EQ(ranking[0].agents, 1060);
    // The eggs' growth is an hour old: over the last hour they are flat.
    EXPECT_EQ(ranking[1].name, "Egg");
    EXPECT_FALSE(ranking[1].growth.growsSteadily);
    EXPECT_NEAR(ranking[1].growth.perHour, 0.0, 1e-9);
    EXPECT_EQ(ranking[1].agents, 600);
}

TEST(WatchSeries, AGapKeepsItsPlaceAndPollsWithoutCountsStillDrawTheLines)
{
    WatchSeries series;
    series.MarkGap();  // before any poll: nothing to part
    series.Add(Poll(0s, 0.5, 1, 1));
    series.Add(Poll(5s, 0.6, 2, 1));
    series.MarkGap();
    WatchSample uncounted = Poll(60s, 0.7, 0, 0);
    uncounted.countsKnown = false;
    uncounted.classifiers.clear();
    uncounted.totalAgents = 9;
    series.Add(uncounted);
    series.Add(Poll(65s, 0.8, 3, 1));

    const std::vector<WatchPoint>& points = series.Points();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FALSE(points[0].afterGap);
    EXPECT_FALSE(points[1].afterGap);
    EXPECT_TRUE(points[2].afterGap);
    EXPECT_EQ(points[2].agents, 9.0);
    EXPECT_FALSE(points[3].afterGap);
    EXPECT_EQ(series.Ranking()[0].agents, 3);  // the latest count, whatever came between

    // The game started again with another world: the old one's classifiers go.
    WatchSample other;
    other.elapsed = 70s;
    other.countsKnown = true;
    other.classifiers = {{Classifier{2, 20, 1}, "Newcomer", 3}};
    series.Add(other);
    ASSERT_EQ(series.Ranking().size(), 1u);
    EXPECT_EQ(series.Ranking()[0].name, "Newcomer");
}

TEST(WatchSeries, TheSpanShowsItsLengthUpToTheLatestPollOrTheWholeWatch)
{
    const std::vector<WatchPoint> young = {{0.0, 1, 1, false}, {120.0, 1, 1, false}};
    const std::vector<WatchPoint> old = {{0.0, 1, 1, false}, {7200.0, 1, 1, false}};
    struct Case {
        const std::vector<WatchPoint>* points;
        WatchSpan span;
        double from;
        double to;
    } cases[] = {
        {&young, WatchSpan::TenMinutes, 0.0, 600.0},  // a young watch fills from the left
        {&young, WatchSpan::All, 0.0, 120.0},        {&old, WatchSpan::TenMinutes, 6600.0, 7200.0},
        {&old, WatchSpan::OneHour, 3600.0, 7200.0},  {&old, WatchSpan::All, 0.0, 7200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WatchSpanLabel(c.span));
        const WatchRange range = WatchRangeOf(*c.points, c.span);
        EXPECT_EQ(range.from, c.from);
        EXPECT_EQ(range.to, c.to);
    }
    const std::vector<WatchPoint> single = {{30.0, 1, 1, false}};
    const WatchRange all = WatchRangeOf(single, WatchSpan::All);
    EXPECT_LT(all.from, all.to);
}

TEST(WatchSeries, AZoomedOutLineKeepsItsPeaksAndGapsWithinItsPointBudget)
{
    // A day at one poll a second, PACE 0.5 but for one spike and one gap.
    std::vector<WatchPoint> points;
    for (int s = 0; s < 86400; ++s) {
        points.push_back({static_cast<double>(s), s == 40'000 ? 3.0 : 0.5, 100.0 + s % 7, s == 60'000});
    }
    const WatchRange range{0.0, 86399.0};
    const std::vector<WatchPoint> visible = WatchVisiblePoints(points, range, WatchFigure::Pace, 1000);
    EXPECT_LE(visible.size(), 1000u);
    EXPECT_GE(visible.size(), 400u);  // a flat slice keeps one point
    EXPECT_TRUE(std::is_sorted(visible.begin(), visible.end(),
                               [](const WatchPoint& a, const WatchPoint& b) { return a.seconds < b.seconds; }));
    EXPECT_EQ(std::max_element(visible.begin(), visible.end(),
                               [](const WatchPoint& a, const WatchPoint& b) { return a.pace < b.pace; })
                  ->pace,
              3.0);
    EXPECT_EQ(std::count_if(visible.begin(), visible.end(), [](const WatchPoint& p) { return p.afterGap; }), 1);

    // Within a narrow range every point comes whole; the first has no gap
    // before it, since its line comes from outside the range.
    const std::vector<WatchPoint> near = WatchVisiblePoints(points, {60'000.0, 60'010.0}, WatchFigure::Agents, 1000);
    ASSERT_EQ(near.size(), 11u);
    EXPECT_FALSE(near.front().afterGap);
    EXPECT_EQ(near.back().seconds, 60'010.0);
}

TEST(WatchSeries, ALongWatchThinsItsOldPollsAndKeepsTheLastDayWhole)
{
    WatchSeries series;
    WatchSample sample;
    for (std::size_t i = 0; i <= kWatchPointsKept; ++i) {
        sample.elapsed = std::chrono::seconds(static_cast<long long>(i) * 2);  // 2.3 days of polls
        series.Add(sample);
    }
    const std::vector<WatchPoint>& points = series.Points();
    EXPECT_LT(points.size(), kWatchPointsKept);
    EXPECT_EQ(points.back().seconds, 2.0 * static_cast<double>(kWatchPointsKept));
    const double dayAgo = points.back().seconds - 86400.0;
    const auto lastDay =
        std::count_if(points.begin(), points.end(), [&](const WatchPoint& p) { return p.seconds >= dayAgo; });
    EXPECT_EQ(lastDay, 86400 / 2 + 1);
    EXPECT_EQ(points.front().seconds, 0.0);
}

TEST(WatchSeries, TimeTicksTakeWholeStepsThatFitTheRange)
{
    struct Case {
        WatchRange range;
        int count;
        std::vector<double> ticks;
    } cases[] = {
        {{0.0, 600.0}, 6, {0, 120, 240, 360, 480, 600}},
        {{3600.0, 7200.0}, 5, {3600, 4500, 5400, 6300, 7200}},
        {{95.0, 130.0}, 4, {100, 110, 120, 130}},
        {{0.0, 0.0}, 4, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WatchTimeTicks(c.range, c.count), c.ticks) << c.range.from << " to " << c.range.to;
    }
    EXPECT_LE(WatchTimeTicks({0.0, 30.0 * 86400.0}, 6).size(), 7u);
}

TEST(WatchLayout, TheRankingSitsBesideTheChartsOrUnderThemAndItsRowsAreHit)
{
    const std::vector<WatchPoint> points = {{0.0, 0.4, 50, false}, {10.0, 2.7, 80, false}};
    const WatchRange range{0.0, 600.0};
    const WatchMetrics metrics;

    const WatchLayout wide = ComputeWatchLayout(1200, 700, range, points, true, 30, metrics);
    EXPECT_GT(wide.list.x, wide.pacePlot.x + wide.pacePlot.width);
    EXPECT_GT(wide.notice.height, 0.0);
    EXPECT_GT(wide.pacePlot.y, wide.notice.y + wide.notice.height);
    EXPECT_LT(wide.pacePlot.y + wide.pacePlot.height, wide.agentPlot.y);
    EXPECT_GE(wide.paceTicks.back(), 2.7);
    EXPECT_GE(wide.agentTicks.back(), 80.0);
    EXPECT_LT(wide.rowsShown, 30u);  // as many as fit
    const WatchRect second = wide.Row(1);
    EXPECT_EQ(WatchRowAt(wide, second.x + 5, second.y + 1), 1u);
    EXPECT_FALSE(WatchRowAt(wide, wide.pacePlot.x + 5, wide.pacePlot.y + 5));
    const WatchRect& all = wide.spanButtons[2];
    EXPECT_EQ(WatchSpanAt(wide, all.x + all.width / 2, all.y + all.height / 2), WatchSpan::All);
    EXPECT_FALSE(WatchSpanAt(wide, all.x - metrics.spanButtonGap / 2.0, all.y + 1));
    // Values beyond the axis stay within the plot.
    EXPECT_EQ(wide.XOf(300.0), wide.pacePlot.x + wide.pacePlot.width / 2);
    EXPECT_GE(wide.PaceY(1e9), wide.pacePlot.y);

    const WatchLayout narrow = ComputeWatchLayout(600, 700, range, points, false, 3, metrics);
    EXPECT_EQ(narrow.notice.height, 0.0);
    EXPECT_GT(narrow.list.y, narrow.agentPlot.y + narrow.agentPlot.height);
    EXPECT_EQ(narrow.rowsShown, 3u);
    EXPECT_FALSE(WatchRowAt(narrow, narrow.list.x + 5, narrow.Row(2).y + narrow.Row(2).height + 1));

    // A calm world still shows the line of a full tick on the PACE axis.
    const std::vector<WatchPoint> calm = {{0.0, 0.2, 5, false}};
    EXPECT_GE(ComputeWatchLayout(1200, 700, range, calm, false, 0, metrics).paceTicks.back(), 1.2);
}

}  // namespace

}  // namespace Orvanta
