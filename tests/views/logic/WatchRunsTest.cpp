/*
 * Checks how fast agents pile up according to the runs in History and to a running watch, and
 * which of the two supplies the table's growth. The helpers make runs and polls with known egg and
 * door counts, so the expected rates can be worked out by hand. Runs may come in any order, since
 * their capture times sort them, and a run without one is passed over. Both sources also yield
 * count series of the same type for the findings.
 */
#include "views/logic/WatchRuns.h"

#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using std::chrono::minutes;

// In classifier order these are egg, spark, door, as the family is compared before the genus; the
// indexes into the count series rely on it.
constexpr Classifier kEgg{2, 10, 1};
constexpr Classifier kDoor{3, 1, 1};
constexpr Classifier kSpark{2, 16, 1};

ClassifierStats Agents(Classifier classifier, std::int32_t inWorld, const char* name = "")
{
    return ReportRows::RowOf(classifier).Name(name).WorldCount(inWorld);
}

ProfileReport WorldRun(std::vector<ClassifierStats> rows, std::optional<minutes> at)
{
    ProfileReport report;
    report.classifiers = std::move(rows);
    report.source = "Meadow";
    report.profileTicks = 400;
    if (at) {
        // Just the differences between capture times matter, so the base is an arbitrary fixed
        // hour. Without an offset the time stays unset, which makes the run an untimed one.
        report.capturedAt = CaptureTime(std::chrono::hours(500'000)) + *at;
    }
    return report;
}

// A watch of a world whose eggs grow by one a poll, ten seconds apart, for
// the given number of polls.
WatchSeries Watch(const std::string& world, int polls)
{
    WatchSeries series;
    for (int i = 0; i < polls; ++i) {
        WatchSample sample;
        sample.elapsed = std::chrono::seconds(10 * i);
        sample.world = world;
        sample.countsKnown = true;
        // One more egg every 10 seconds makes 360 an hour, while the doors stay flat.
        sample.classifiers = {{kEgg, "Egg", 100 + i}, {kDoor, "Door", 20}};
        series.Add(sample);
    }
    return series;
}

TEST(WatchRuns, WhatPilesUpOverHistorysRunsRanksFirstWithTheTablesGrowth)
{
    // Half an hour apart, given out of order: eggs grow by 60 a run; a spark
    // spike of the middle run has passed; doors stay; a run without a
    // capture time is left out.
    const ProfileReport a = WorldRun({Agents(kEgg, 100, "Egg"), Agents(kDoor, 20), Agents(kSpark, 5)}, minutes(0));
    const ProfileReport b = WorldRun({Agents(kEgg, 160, "Egg"), Agents(kDoor, 20), Agents(kSpark, 80)}, minutes(30));
    const ProfileReport c = WorldRun({Agents(kEgg, 220, "Egg"), Agents(kDoor, 20), Agents(kSpark, 10)}, minutes(60));
    // Its 9000 eggs would upset both the latest count and the growth if the run were taken in.
    const ProfileReport untimed = WorldRun({Agents(kEgg, 9000)}, std::nullopt);
    const std::vector<const ProfileReport*> runs{&b, &untimed, &a, &c};

    const std::vector<WatchRankRow> ranking = RankingFromRuns(runs);
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0].classifier, kEgg);
    EXPECT_EQ(ranking[0].name, "Egg");
    // The count of the latest run by time, whatever its place in the list.
    EXPECT_EQ(ranking[0].agents, 220);
    EXPECT_TRUE(ranking[0].growth.growsSteadily);
    EXPECT_DOUBLE_EQ(ranking[0].growth.perHour, AgentGrowthFromRuns(runs).at(kEgg));
    // 60 eggs more every half hour.
    EXPECT_NEAR(ranking[0].growth.perHour, 120.0, 1e-6);
    // Sparks go 5, 80, 10: they end higher than they began, but a single spike isn't steady
    // growth.
    for (std::size_t i = 1; i < ranking.size(); ++i) {
        EXPECT_FALSE(ranking[i].growth.growsSteadily) << ranking[i].classifier.ToString();
    }
    EXPECT_EQ(FromRunsText(SpanOfRuns(runs)), "from 3 runs in History over 60 min");
    // The span is given in hours: 2.0 reads "2 h", while the one hour above reads "60 min".
    EXPECT_EQ(FromRunsText({5, 2.0}), "from 5 runs in History over 2 h");
    // A single run has nothing to compare with, so nothing is ranked.
    EXPECT_TRUE(RankingFromRuns({&a}).empty());

    // The findings' counts: one a timed run, in time order, 0 where a run
    // doesn't list the classifier.
    const ProfileReport d = WorldRun({Agents(kEgg, 280, "Egg")}, minutes(90));
    const std::vector<AgentCountSeries> counts = AgentCountsFromRuns({&a, &b, &c, &d, &untimed});
    ASSERT_EQ(counts.size(), 3u);
    const AgentCountSeries& doors = counts[2];  // in classifier order
    EXPECT_EQ(doors.classifier, kDoor);
    EXPECT_EQ(doors.source, AgentCountSource::Runs);
    ASSERT_EQ(doors.samples.size(), 4u);
    // Times count from the first timed run, so the second lies at 30 minutes.
    EXPECT_EQ(doors.samples[1].at, std::chrono::milliseconds(minutes(30)));
    // The run at 90 minutes lists eggs alone.
    EXPECT_EQ(doors.samples[3].count, 0);
    EXPECT_EQ(counts[0].name, "Egg");
}

TEST(WatchRuns, TheTablesGrowthComesFromARunningWatchOfTheShownWorld)
{
    const ProfileReport a = WorldRun({Agents(kEgg, 100), Agents(kDoor, 20)}, minutes(0));
    const ProfileReport b = WorldRun({Agents(kEgg, 400), Agents(kDoor, 20)}, minutes(60));
    // Eggs gain 300 an hour over these runs but 360 in the watches, so the rate itself tells which
    // source was used.
    const std::vector<const ProfileReport*> runs{&a, &b};
    const WatchSeries meadow = Watch("Meadow", 30);  // five minutes: growth known
    const WatchSeries young = Watch("Meadow", 3);    // too soon for growth
    const WatchSeries other = Watch("Desert", 30);

    struct Case {
        const char* what;
        const WatchSeries* watch;
        std::vector<const ProfileReport*> runs;
        GrowthSource source;
        double eggs;  // per hour
    };
    const Case cases[] = {
        {"a watch of the world", &meadow, runs, GrowthSource::Watch, 360.0},
        {"a watch without figures yet", &young, runs, GrowthSource::History, 300.0},
        {"a watch of another world", &other, runs, GrowthSource::History, 300.0},
        {"no watch", nullptr, runs, GrowthSource::History, 300.0},
        {"a watch and no runs", &meadow, {}, GrowthSource::Watch, 360.0},
        {"neither", nullptr, {}, GrowthSource::None, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GrowthChoice choice = ChooseGrowth(c.watch, "Meadow", c.runs);
        EXPECT_EQ(choice.source, c.source);
        // The egg rate is looked up only where a source exists: at() throws when the key is
        // missing.
        switch (c.source) {
        case GrowthSource::None:
            EXPECT_TRUE(choice.perHour.empty());
            EXPECT_TRUE(choice.tooltip.empty());
            break;
        case GrowthSource::Watch:
            EXPECT_NEAR(choice.perHour.at(kEgg), c.eggs, 1e-6);
            EXPECT_NE(choice.tooltip.find("from the watch of this world running now"), std::string::npos);
            break;
        case GrowthSource::History:
            EXPECT_NEAR(choice.perHour.at(kEgg), c.eggs, 1e-6);
            EXPECT_NE(choice.tooltip.find("from 2 runs in History over 60 min"), std::string::npos);
            break;
        }
    }

    // The watch's counts for the findings: its last hour, in milliseconds.
    const std::vector<AgentCountSeries> counts = meadow.AgentCounts();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].source, AgentCountSource::Watch);
    ASSERT_EQ(counts[0].samples.size(), 30u);
    // Thirty polls starting at 0 end at 29 x 10 seconds, with 100 + 29 eggs.
    EXPECT_EQ(counts[0].samples.back().at, std::chrono::milliseconds(290'000));
    EXPECT_EQ(counts[0].samples.back().count, 129);
}

}  // namespace

}  // namespace Orvanta
