// The timer rates a look at a classifier's scripts leaves for the findings.

#include "capture/TimerRatesSeen.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

// Builds the result of one look at a classifier's scripts. Each timer rate pairs the ticks between
// timer runs with the number of agents set to it.
ClassifierScripts Read(const Classifier& classifier, std::vector<std::int32_t> events,
                       std::vector<TimerRateCount> timerRates)
{
    ClassifierScripts scripts;
    scripts.classifier = classifier;
    scripts.events = std::move(events);
    scripts.timerRates = std::move(timerRates);
    return scripts;
}

// Flattens the buckets into pairs, which compare with == and which a failed check can print.
std::vector<std::pair<std::int32_t, std::int64_t>> Buckets(const TimerRates& rates)
{
    std::vector<std::pair<std::int32_t, std::int64_t>> buckets;
    for (const TimerRateBucket& bucket : rates.buckets) {
        buckets.emplace_back(bucket.ticksBetween, bucket.agents);
    }
    return buckets;
}

TEST(TimerRatesSeen, RatesCountOnlyWhereATimerScriptRuns)
{
    // Event 9 is what makes the difference: this list has it and the untimed one doesn't.
    const ClassifierScripts timed = Read({2, 13, 7}, {1, 9}, {{0, 3}, {1, 40}, {5, 2}});
    EXPECT_EQ(Buckets(TimerRatesForFindings(timed, "Bee hive")),
              (std::vector<std::pair<std::int32_t, std::int64_t>>{{0, 3}, {1, 40}, {5, 2}}));
    // Without a timer script a TICK of 1 runs nothing.
    const ClassifierScripts untimed = Read({2, 13, 7}, {1}, {{0, 3}, {1, 40}});
    // All agents fall into the 0 bucket: 3 + 40 = 43.
    EXPECT_EQ(Buckets(TimerRatesForFindings(untimed, "")),
              (std::vector<std::pair<std::int32_t, std::int64_t>>{{0, 43}}));
}

TEST(TimerRatesSeen, KeepsTheLastLookPerClassifierOfOneWorldAndFeedsTheFindings)
{
    TimerRatesSeen seen;
    seen.Remember("Orchard", Read({2, 13, 7}, {9}, {{5, 40}}), "Bee hive");
    // The second look replaces the first: one entry remains, and its rate is now 1 tick instead of
    // 5. The TimerEveryTick finding below depends on that newer rate.
    seen.Remember("Orchard", Read({2, 13, 7}, {9}, {{1, 40}}), "Bee hive");
    ASSERT_EQ(seen.For("Orchard").size(), 1u);
    EXPECT_TRUE(seen.For("Meadow").empty());

    ProfileReport report;
    report.source = "Orchard";
    report.averagePace = 1.0;
    ClassifierStats row;
    // The same classifier as the remembered look, so the rates and the measured row describe the
    // same agents.
    row.classifier = {2, 13, 7};
    row.name = "Bee hive";
    row.updatesPerTick = 40;
    row.timePerTick = 0.05;
    report.classifiers = {row};
    report.totalAgentTime = 0.05;
    FindingsInput input;
    // Only the address is stored, so the report must outlive the input.
    input.runs = {&report};
    input.timerRates = seen.For(report.source);
    const std::vector<Finding> found = FindFindings(input);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                            [](const Finding& f) { return f.kind == FindingKind::TimerEveryTick; }));

    // A look at another world's classifier drops the first world's rates.
    seen.Remember("Meadow", Read({2, 14, 1}, {9}, {{1, 30}}), "");
    EXPECT_TRUE(seen.For("Orchard").empty());
    ASSERT_EQ(seen.For("Meadow").size(), 1u);
}

}  // namespace

}  // namespace Orvanta
