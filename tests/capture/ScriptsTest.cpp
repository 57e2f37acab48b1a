#include "capture/AgentCountScript.h"
#include "capture/KillScripts.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <span>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

std::vector<ClassifierStats> Rows(const std::vector<Classifier>& classifiers)
{
    std::vector<ClassifierStats> rows;
    for (const Classifier& c : classifiers) {
        rows.push_back(ReportRows::RowOf(c));
    }
    return rows;
}

// Batches run to the size limit, except that a classifier holding a 0 needs
// a counter variable named after its place, and there are 100 of those, and
// each costs a walk over every agent: four to a script.
TEST(AgentCountScriptTest, BatchesRunToTheLimitAndEndBeforeAZeroPastTheLastCounterPlace)
{
    std::vector<Classifier> exact(250, Classifier{2, 15, 1});
    EXPECT_TRUE(SplitIntoAgentCountBatches(std::span<const Classifier>(exact).first(0)).empty());
    const std::vector<AgentCountBatch> plain = SplitIntoAgentCountBatches(exact, 100);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[2].first, 200u);
    EXPECT_EQ(plain[2].count, 50u);
    EXPECT_EQ(SplitIntoAgentCountBatches(exact).size(), 1u);

    std::vector<Classifier> mixed = exact;
    mixed[99] = {3, 0, 0};   // the last counter place: stays
    mixed[150] = {2, 0, 5};  // past it: starts the next batch
    mixed[151] = {0, 5, 0};
    const std::vector<AgentCountBatch> batches = SplitIntoAgentCountBatches(mixed);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].count, 150u);
    EXPECT_EQ(batches[1].first, 150u);
    EXPECT_EQ(batches[1].count, 100u);
    const std::string script = BuildAgentCountScript(std::span<const Classifier>(mixed).subspan(150));
    EXPECT_NE(script.find("addv va00 1"), std::string::npos);
    EXPECT_NE(script.find("enum 0 5 0"), std::string::npos);
    EXPECT_EQ(script.find("va1"), std::string::npos);

    std::vector<Classifier> zeros(10, Classifier{3, 0, 0});
    zeros[1] = {2, 15, 1};
    const std::vector<AgentCountBatch> walks = SplitIntoAgentCountBatches(zeros);
    ASSERT_EQ(walks.size(), 3u);
    EXPECT_EQ(walks[0].count, 5u);
    EXPECT_EQ(walks[1].count, 4u);
    EXPECT_EQ(walks[2].count, 1u);
}

TEST(AgentCountScriptTest, CountsPlainRowsWithTotlAndRowsWithZerosInOneWalkByExactMatch)
{
    EXPECT_EQ(BuildAgentCountScript(Rows({{2, 15, 1000}, {3, 0, 0}, {2, 0, 5}, {0, 0, 0}})),
              "inst setv va01 0 setv va02 0 setv va03 0 enum 0 0 0"
              " doif fmly eq 3 and gnus eq 0 and spcs eq 0 addv va01 1 endi"
              " doif fmly eq 2 and gnus eq 0 and spcs eq 5 addv va02 1 endi"
              " doif fmly eq 0 and gnus eq 0 and spcs eq 0 addv va03 1 endi next"
              " outv totl 2 15 1000 outs \" \" outv va01 outs \" \" outv va02 outs \" \" outv va03 outs \" \""
              " outs \"done\"");
    // The walk over every agent passes family 0 by: those rows walk with their 0s as wildcards.
    EXPECT_EQ(BuildAgentCountScript(Rows({{0, 5, 0}})),
              "inst setv va00 0 enum 0 5 0 doif fmly eq 0 and gnus eq 5 and spcs eq 0 addv va00 1 endi next outv va00 "
              "outs \" \" outs \"done\"");
    EXPECT_EQ(BuildAgentCountScript(Rows({{-1, 2, 3}})), "inst outv totl -1 2 3 outs \" \" outs \"done\"");
}

// Answers a count script as the engine would: each classifier's species is
// its count; a script over `maxFragments` fragments fails, as one the engine
// refuses or cuts at its buffer.
struct FakeEngine {
    std::size_t maxFragments = 1000000;
    bool cutInstead = false;
    std::vector<std::size_t> sent;  // fragments of each script sent

    bool operator()(const std::string& script, std::string& reply)
    {
        std::size_t fragments = 0;
        for (std::size_t at = script.find("outs \" \""); at != std::string::npos;
             at = script.find("outs \" \"", at + 1)) {
            ++fragments;
        }
        sent.push_back(fragments);
        reply.clear();
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            if (word == "totl") {
                std::string family, genus, species;
                words >> family >> genus >> species;
                reply += species + " ";
            }
        }
        reply += "done";
        if (fragments <= maxFragments) {
            return true;
        }
        if (cutInstead) {
            reply.resize(reply.size() / 2);
            return true;
        }
        return false;
    }
};

std::vector<Classifier> Species(std::int32_t from, std::int32_t to)
{
    std::vector<Classifier> classifiers;
    for (std::int32_t species = from; species <= to; ++species) {
        classifiers.push_back({2, 15, species});
    }
    return classifiers;
}

// The counting that any caller can run through its own connection: batches
// the engine refuses or cuts are counted again in halves, nothing lost and
// nothing counted twice; a single classifier that fails means no counts.
TEST(AgentCountScriptTest, CountsThroughTheRunnerSplittingBatchesTheEngineRefusesOrCuts)
{
    const std::vector<Classifier> classifiers = Species(1, 40);
    for (const bool cut : {false, true}) {
        FakeEngine engine{10, cut, {}};
        const auto run = [&](const std::string& script, std::string& reply) { return engine(script, reply); };
        const std::optional<std::vector<std::int32_t>> counts = CountAgentsInWorld(classifiers, run, 32);
        ASSERT_TRUE(counts.has_value()) << cut;
        ASSERT_EQ(counts->size(), 40u);
        for (std::size_t i = 0; i < counts->size(); ++i) {
            EXPECT_EQ((*counts)[i], static_cast<std::int32_t>(i + 1)) << i;
        }
        // 32 fails, 16 fails, then batches of at most 8 for the rest.
        EXPECT_EQ(engine.sent, (std::vector<std::size_t>{32, 16, 8, 8, 8, 8, 8})) << cut;
    }

    FakeEngine whole;
    const auto run = [&](const std::string& script, std::string& reply) { return whole(script, reply); };
    ASSERT_TRUE(CountAgentsInWorld(classifiers, run).has_value());
    EXPECT_EQ(whole.sent, std::vector<std::size_t>{40});

    FakeEngine never{0, false, {}};
    const auto refusing = [&](const std::string& script, std::string& reply) { return never(script, reply); };
    EXPECT_FALSE(CountAgentsInWorld(classifiers, refusing, 4).has_value());
    EXPECT_EQ(never.sent, (std::vector<std::size_t>{4, 2, 1}));
    const auto garbled = [](const std::string&, std::string& reply) {
        reply = "1 2 x done";
        return true;
    };
    EXPECT_FALSE(CountAgentsInWorld(classifiers, garbled).has_value());
}

TEST(KillScriptsTest, EligibilityExcludesCreaturesThePointerWildcardsAndNumbersOutsideTheEnginesRanges)
{
    for (const Classifier c :
         {Classifier{4, 1, 1}, Classifier{2, 1, 1}, Classifier{2, 0, 5}, Classifier{0, 0, 0}, Classifier{3, 0, 0},
          Classifier{4, 2, 3}, Classifier{-2, 1, 2}, Classifier{2, -1, 2}, Classifier{2, 1, -3}, Classifier{256, 1, 1},
          Classifier{2, 256, 1}, Classifier{2, 15, 65536}, Classifier{2147483647, 2147483647, 2147483647}}) {
        EXPECT_FALSE(IsKillEligible(c)) << c.ToString();
    }
    for (const Classifier c : {Classifier{2, 1, 2}, Classifier{2, 15, 1000}, Classifier{1, 1, 1}, Classifier{3, 1, 1},
                               Classifier{255, 255, 65535}}) {
        EXPECT_TRUE(IsKillEligible(c)) << c.ToString();
    }
}

TEST(KillScriptsTest, ScriptsAreExactlyAsTheEngineExpectsThem)
{
    EXPECT_EQ(BuildKillAllScript({2, 15, 1000}),
              "inst enum 2 15 1000 doif type targ ne 4 and type targ ne 7 kill targ endi next outs \"done\"");
    EXPECT_EQ(BuildKillPercentageScript({2, 15, 1000}, 50),
              "inst setv va01 0 enum 2 15 1000 doif type targ ne 4 and type targ ne 7 addv va01 1 endi next "
              "setv va02 va01 mulv va02 50"
              " divv va02 100 setv va03 0 enum 2 15 1000 doif type targ ne 4 and type targ ne 7"
              "  doif va02 gt 0 and rand 1 va01 le va02    kill targ subv va02 1 addv va03 1   endi   subv va01 1  "
              "endi next outv va03 outs \" killed\"");
}

}  // namespace

}  // namespace Orvanta
