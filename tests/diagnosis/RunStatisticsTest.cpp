#include "diagnosis/RunStatistics.h"
#include "report/ReportDiff.h"
#include "tests/diagnosis/DiagnosisReports.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvanta {

namespace {

using Test::Pointers;
using Test::ReportOf;
using Test::TimedRow;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(RunStatistics, SummaryOfValues)
{
    struct Case {
        std::vector<double> values;
        std::size_t count;
        double median, spread, low, high;
    };
    const Case cases[] = {
        {{5.0}, 1, 5.0, 0.0, 5.0, 5.0},
        {{3.0, 1.0}, 2, 2.0, 1.0, 1.0, 3.0},              // two runs: half the range
        {{3.0, 1.0, 2.0}, 3, 2.0, 1.0, 1.0, 3.0},         // odd count: the middle value
        {{1.0, 2.0, 3.0, 10.0}, 4, 2.5, 1.0, 1.0, 10.0},  // even: the mean of the middle two; the outlier barely counts
        {{4.0, 4.0, 4.0, 40.0, 4.0}, 5, 4.0, 0.0, 4.0, 40.0},  // one disturbed run leaves the spread at 0
        {{nan, 4.0, inf, -inf}, 1, 4.0, 0.0, 4.0, 4.0},        // figures that can't be known are left out
    };
    for (const Case& c : cases) {
        const std::optional<SampleSummary> summary = Summarise(c.values);
        ASSERT_TRUE(summary.has_value());
        EXPECT_EQ(summary->count, c.count);
        EXPECT_DOUBLE_EQ(summary->median, c.median);
        EXPECT_DOUBLE_EQ(summary->spread, c.spread);
        EXPECT_DOUBLE_EQ(summary->low, c.low);
        EXPECT_DOUBLE_EQ(summary->high, c.high);
    }
    EXPECT_FALSE(Summarise({}).has_value());
    EXPECT_FALSE(Summarise({nan, inf}).has_value());
}

TEST(RunStatistics, ClassifiersAcrossRunsWithSomeMissing)
{
    // Oldest first. The lift is in every run; the bee is missing from the
    // middle run; the seed is only in the oldest one.
    const std::vector<ProfileReport> runs = {
        ReportOf({TimedRow({2, 15, 1000}, 0.10, "Lift", 1), TimedRow({2, 3, 4}, 0.05, "Seed", 7),
                  TimedRow({2, 8, 8}, 0.20, "Bee", 30)}),
        ReportOf({TimedRow({2, 15, 1000}, 0.30, "Lift", 1)}),
        ReportOf({TimedRow({2, 8, 8}, 0.40, "Bee hive", std::nullopt), TimedRow({2, 15, 1000}, 0.20, "Lift", 2)}),
    };
    const RunStatistics stats = ComputeRunStatistics(Pointers(runs));
    EXPECT_EQ(stats.runs, 3u);
    EXPECT_TRUE(stats.Repeated());

    // The newest run's order, then the one only the oldest lists.
    ASSERT_EQ(stats.classifiers.size(), 3u);
    EXPECT_EQ(stats.classifiers[0].classifier, (Classifier{2, 8, 8}));
    EXPECT_EQ(stats.classifiers[1].classifier, (Classifier{2, 15, 1000}));
    EXPECT_EQ(stats.classifiers[2].classifier, (Classifier{2, 3, 4}));

    const ClassifierRuns& bee = stats.classifiers[0];
    EXPECT_EQ(bee.name, "Bee hive");  // the newest run's name
    EXPECT_EQ(bee.presentIn, 2u);
    ASSERT_EQ(bee.timePerTick.size(), 3u);
    EXPECT_FALSE(bee.timePerTick[1].has_value());
    ASSERT_TRUE(bee.time.has_value());
    EXPECT_EQ(bee.time->count, 3u);  // the missing run counts, as 0
    EXPECT_DOUBLE_EQ(bee.time->median, 0.20);
    EXPECT_DOUBLE_EQ(bee.time->low, 0.0);
    ASSERT_TRUE(bee.agentCount.has_value());
    EXPECT_EQ(bee.agentCount->count, 2u);  // the run without a count is left out, the missing one is 0
    EXPECT_DOUBLE_EQ(bee.agentCount->median, 15.0);

    const ClassifierRuns& lift = stats.classifiers[1];
    EXPECT_EQ(lift.presentIn, 3u);
    EXPECT_DOUBLE_EQ(lift.time->median, 0.20);
    EXPECT_DOUBLE_EQ(lift.time->spread, 0.10);
    // Its share of the agents' work in each run: 28.6%, 100%, 33.3%.
    EXPECT_NEAR(lift.agentShare->median, 100.0 / 3.0, 1e-9);

    const ClassifierRuns& seed = stats.classifiers[2];
    EXPECT_EQ(seed.presentIn, 1u);
    EXPECT_DOUBLE_EQ(seed.time->median, 0.0);
    EXPECT_DOUBLE_EQ(seed.time->high, 0.05);

    EXPECT_DOUBLE_EQ(stats.agentTime->median, 0.35);
    EXPECT_EQ(stats.Find({2, 3, 4}), &seed);
    EXPECT_EQ(stats.Find({9, 9, 9}), nullptr);
}

TEST(RunStatistics, RepeatedClassifierMatchedInOrderAsComparisonsDo)
{
    // A classifier listed twice: first row with first row, second with second.
    const ProfileReport older = ReportOf({TimedRow({2, 5, 5}, 0.1, "A"), TimedRow({2, 5, 5}, 0.3, "B")});
    const ProfileReport newer = ReportOf({TimedRow({2, 5, 5}, 0.2, "A"), TimedRow({2, 5, 5}, 0.5, "B")});
    const RunStatistics stats = ComputeRunStatistics({&older, nullptr, &newer});
    EXPECT_EQ(stats.runs, 2u);
    const ClassifierRuns* first = stats.Find({2, 5, 5}, 0);
    const ClassifierRuns* second = stats.Find({2, 5, 5}, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(first->time->median, 0.15);
    EXPECT_DOUBLE_EQ(second->time->median, 0.4);

    const ReportDiff diff = DiffReports(older, newer);
    ASSERT_EQ(diff.changes.size(), 2u);
    EXPECT_NEAR(*diff.changes[1].timePerTick, *second->timePerTick[1] - *second->timePerTick[0], 1e-12);
}

TEST(RunStatistics, NoRuns)
{
    const RunStatistics stats = ComputeRunStatistics({});
    EXPECT_EQ(stats.runs, 0u);
    EXPECT_TRUE(stats.classifiers.empty());
    EXPECT_FALSE(stats.pace.has_value());
    EXPECT_EQ(stats.Find({1, 2, 3}), nullptr);
}

}  // namespace

}  // namespace Orvanta
