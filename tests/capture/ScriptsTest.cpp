#include "capture/AgentCountScript.h"
#include "capture/KillScripts.h"
#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

TEST(AgentCountScriptTest, SplitsRowsIntoBatchesOfAtMost32)
{
    const std::vector<AgentCountBatch> batches = SplitIntoAgentCountBatches(70);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].first, 0u);
    EXPECT_EQ(batches[0].count, 32u);
    EXPECT_EQ(batches[1].first, 32u);
    EXPECT_EQ(batches[1].count, 32u);
    EXPECT_EQ(batches[2].first, 64u);
    EXPECT_EQ(batches[2].count, 6u);

    EXPECT_TRUE(SplitIntoAgentCountBatches(0).empty());
    EXPECT_EQ(SplitIntoAgentCountBatches(32).size(), 1u);
    EXPECT_EQ(SplitIntoAgentCountBatches(33).back().count, 1u);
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

// The counting that any caller can run through its own connection: every
// batch must answer, or there are no counts at all.
TEST(AgentCountScriptTest, CountsInBatchesThroughTheRunnerAndGivesNothingWhenOneFails)
{
    std::vector<Classifier> classifiers;
    for (std::int32_t species = 1; species <= 40; ++species) {
        classifiers.push_back({2, 15, species});
    }
    std::vector<std::string> sent;
    const auto answering = [&](const std::string& script, std::string& reply) {
        sent.push_back(script);
        reply.clear();
        for (std::size_t i = 0; i < (sent.size() == 1 ? 32u : 8u); ++i) {
            reply += std::to_string(sent.size() * 100 + i) + " ";
        }
        reply += "done";
        return true;
    };
    const std::optional<std::vector<std::int32_t>> counts = CountAgentsInWorld(classifiers, answering);
    ASSERT_TRUE(counts.has_value());
    ASSERT_EQ(counts->size(), 40u);
    EXPECT_EQ((*counts)[0], 100);
    EXPECT_EQ((*counts)[39], 207);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], BuildAgentCountScript(std::span<const Classifier>(classifiers).subspan(32)));

    sent.clear();
    const auto failingSecond = [&](const std::string& script, std::string& reply) {
        return answering(script, reply) && sent.size() < 2;
    };
    EXPECT_FALSE(CountAgentsInWorld(classifiers, failingSecond).has_value());
    EXPECT_EQ(sent.size(), 2u);
    const auto garbled = [](const std::string&, std::string& reply) {
        reply = "1 2 done";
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
