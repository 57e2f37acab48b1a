/*
 * Checks the count of agents at the start and end of a capture, and the births and deaths worked
 * out from the two. The first tests go through the steps singly: ApplyCensus merges two
 * hand-written censuses into profiler rows, ParseAgentIdReply reads id lists, and TakeCensus asks
 * an engine running in the test process. The last one runs a whole capture against such an engine
 * and follows the numbers into the report's texts.
 */
#include "capture/CaptureCensus.h"
#include "capture/CaptureLoop.h"
#include "report/CaptureTurnover.h"
#include "tests/capture/InProcessEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using capture_test::EngineClock;
using capture_test::InProcessEngine;

TEST(CaptureCensus, TurnoverComesFromTheIdsOrElseFromTheCounts)
{
    // Spark keeps only id 7: 5 and 6 died, 8 and 9 were born, although the count is 3 both times.
    // Egg has no ids, so only the growth from 2 to 5 is known, giving 3 born and none died.
    const std::vector<CensusRow> start = {
        {{2, 16, 1}, "Spark", 3, std::vector<std::int32_t>{5, 6, 7}},
        {{2, 10, 1}, "Egg", 2, std::nullopt},  // too many to take ids of
        {{3, 3, 3}, "Gone", 2, std::vector<std::int32_t>{1, 2}},
    };
    const std::vector<CensusRow> end = {
        {{2, 16, 1}, "Spark", 3, std::vector<std::int32_t>{7, 8, 9}},
        {{2, 10, 1}, "Egg", 5, std::nullopt},
        {{3, 3, 3}, "Gone", 0, std::vector<std::int32_t>{}},
        {{4, 1, 1}, "New", 1, std::vector<std::int32_t>{12}},
    };
    // The rows stand in another order than the census and leave out 3 3 3, so ApplyCensus has to
    // match them by classifier and add the one left out.
    std::vector<ClassifierStats> rows(3);
    rows[0].classifier = {2, 10, 1};
    rows[0].worldCount = 5;
    rows[1].classifier = {2, 16, 1};
    rows[1].worldCount = 3;
    rows[2].classifier = {4, 1, 1};
    rows[2].worldCount = 1;
    ApplyCensus(start, end, rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].agentsBorn, 3);
    EXPECT_EQ(rows[0].agentsDied, 0);
    // Counts alone give just the net change: an egg that was born and another that died would
    // cancel out.
    EXPECT_FALSE(rows[0].turnoverExact);
    EXPECT_EQ(rows[1].agentsDied, 2);
    EXPECT_EQ(rows[1].agentsBorn, 2);
    EXPECT_TRUE(rows[1].turnoverExact);
    // A classifier missing from the first census counts as having had no agents then.
    EXPECT_EQ(rows[2].agentsAtStart, 0);
    EXPECT_EQ(rows[2].agentsBorn, 1);
    // The classifier that died out during the capture gets a row of its own.
    EXPECT_EQ(rows[3].classifier, (Classifier{3, 3, 3}));
    EXPECT_EQ(rows[3].name, "Gone");
    EXPECT_EQ(rows[3].totalUpdates, 0);
    EXPECT_EQ(rows[3].agentsDied, 2);
    EXPECT_EQ(rows[3].worldCount, 0);
}

TEST(CaptureCensus, AnIdReplyOfAnotherFormIsRefused)
{
    // One list per classifier asked for, each closed by a bar. An empty list is valid, and the ids
    // come back sorted: "7 5" gives 5, 7.
    EXPECT_EQ(ParseAgentIdReply("7 5 |  | 9 |", 3), (std::vector<std::vector<std::int32_t>>{{5, 7}, {}, {9}}));
    // In turn: nothing at all, too few lists, a last list that isn't closed, a word that isn't a
    // number, and one list too many.
    for (const char* bad : {"", "5 |", "5 | 6 | 7", "5 x |", "1 | 2 | 3 | 4 |"}) {
        EXPECT_FALSE(ParseAgentIdReply(bad, 3)) << bad;
    }
}

TEST(CaptureCensus, IdsAreTakenOnlyWhileTheWorldIsSmallEnough)
{
    InProcessEngine engine("agents 2 16 1 4 simple 1\nagents 3 0 0 2 simple 1\n");
    GameConnection game(engine.MakeConnection());
    const AgentCountRunner run = [&](const std::string& script, std::string& reply) {
        return game.RunQuery(script, reply).IsOk();
    };
    const std::vector<Classifier> classifiers = {{2, 16, 1}, {3, 0, 0}};
    // The world holds 4 + 2 = 6 agents, under the limit of 10. The limit of 3 further down is
    // below even the first classifier's 4, so that census has counts but no ids.
    const auto withIds = TakeCensus(classifiers, {}, run, 10);
    ASSERT_TRUE(withIds);
    EXPECT_EQ((*withIds)[0].agents, 4);
    ASSERT_TRUE((*withIds)[0].ids);
    EXPECT_EQ((*withIds)[0].ids->size(), 4u);
    EXPECT_EQ((*withIds)[1].agents, 2);
    EXPECT_FALSE((*withIds)[1].ids) << "a classifier holding a 0 can't be enumerated exactly";
    const auto countsOnly = TakeCensus(classifiers, {}, run, 3);
    ASSERT_TRUE(countsOnly);
    EXPECT_FALSE((*countsOnly)[0].ids);
}

// Keeps just the report and the error text of a capture; progress is dropped.
class NullSink final : public ICaptureSink {
public:
    void Progress(const std::string&, int) override {}
    void Captured(std::shared_ptr<ProfileReport> captured) override { report = std::move(captured); }
    void Finished(const std::string& errorText) override { error = errorText; }
    std::shared_ptr<ProfileReport> report;
    std::string error;
};

TEST(CaptureCensus, ACaptureOfAChurningWorldSaysWhoDiedAndWhoWasBorn)
{
    // The mix covers the kinds of turnover: eggs are born and stay, sparks are born and die,
    // mayflies only die, and doors don't change.
    InProcessEngine engine(R"(agents 2 1 1 1 pointer 2
agents 2 10 1 2 simple 30 births=120 name=Egg
agents 2 16 1 40 simple 12 births=120 lifetime=20 name=Spark
agents 2 20 1 5 simple 10 lifetime=5 name=Mayfly
agents 3 1 1 5 compound 100 name=Door
)");
    GameConnection game(engine.MakeConnection());
    EngineClock clock(engine);
    NullSink sink;
    CaptureRequest request;
    request.ticks = 600;  // 30 s
    // Nothing sets this, so the loop has to end by itself after its one capture.
    const std::atomic<bool> stop{false};
    RunCaptureLoop(game, request, stop, sink, clock);
    ASSERT_TRUE(sink.report) << sink.error;
    // Returns a reference into the report, which the sink keeps alive until the end of the test.
    const auto row = [&](const Classifier& c) -> const ClassifierStats& {
        for (const ClassifierStats& r : sink.report->classifiers) {
            if (r.classifier == c) {
                return r;
            }
        }
        ADD_FAILURE() << "no row for " << c.ToString();
        // ADD_FAILURE doesn't leave the function, so a row must be returned even when none
        // matched.
        return sink.report->classifiers.front();
    };
    const ClassifierStats& spark = row({2, 16, 1});
    EXPECT_TRUE(spark.turnoverExact);
    // Each spark lives 20 s: all 40 of the start died in the 30 s, and all
    // 40 of the end were born during them (those born and dead in between
    // are in neither count).
    EXPECT_EQ(spark.agentsAtStart, 40);
    EXPECT_EQ(spark.agentsDied, 40);
    EXPECT_EQ(spark.agentsBorn, 40);
    EXPECT_EQ(row({2, 10, 1}).agentsDied, 0);
    // A lower bound, because the exact number depends on where the births fall. A missing count
    // becomes 0 and fails the test.
    EXPECT_GE(row({2, 10, 1}).agentsBorn.value_or(0), 59);
    EXPECT_EQ(row({3, 1, 1}).agentsDied, 0);
    EXPECT_EQ(row({3, 1, 1}).agentsBorn, 0);
    // The profiler lists no mayfly, so this row exists only because the census at the start saw
    // five.
    const ClassifierStats& mayfly = row({2, 20, 1});
    EXPECT_EQ(mayfly.agentsDied, 5);
    EXPECT_EQ(mayfly.totalUpdates, 0) << "all its agents died: the profiler has nothing of them";
    EXPECT_NE(TurnoverText(spark).find("of its agents died during the capture"), std::string::npos);
    EXPECT_NE(MissingTimeSummary(*sink.report).find("may be missing"), std::string::npos);
}

}  // namespace

}  // namespace Orvanta
