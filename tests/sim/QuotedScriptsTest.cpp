// The scripts Orvanta sends, word for word, and the replies it relies on.

#include "report/ReportReader.h"
#include "tests/sim/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Orvanta {

namespace {

using Orvanta::SimTest::MakeEngine;
using Orvanta::SimTest::RunCaos;

// TYPE answers 4 for the pointer and 7 for a creature, so this condition spares both. Both kill
// scripts share it.
constexpr const char* kEligible = "type targ ne 4 and type targ ne 7";

// The key is a classifier as three numbers with spaces between them, and a 0 may act as a
// wildcard. The final "done" shows that the loop ran to its end, since a runtime error drops the
// output.
std::string KillAllScript(const std::string& key)
{
    return "inst enum " + key + " doif " + kEligible + " kill targ endi next outs \"done\"";
}

// Kills an exact share, picked at random, in two passes. The first counts the eligible agents in
// va01, and va02 becomes the number to kill: 10 agents at 33 percent give 330 / 100 = 3, rounded
// down. Multiplying must come first, as 10 / 100 would already be 0. The second pass kills and
// counts the kills in va03.
std::string KillPercentageScript(const std::string& key, unsigned percentage)
{
    // In the second pass va01 is the number of eligible agents still to visit and va02 the kills
    // still owed, so each agent dies with chance va02 in va01, at first 3 in 10. Once the two are
    // equal, RAND cannot exceed va02 and every remaining agent dies, which is why the quota is
    // always met. For that, va01 must drop for spared agents too, outside the inner DOIF, and both
    // passes must use the same condition.
    return "inst setv va01 0 enum " + key + " doif " + kEligible + " addv va01 1 endi next setv va02 va01 mulv va02 " +
           std::to_string(percentage) + " divv va02 100 setv va03 0 enum " + key + " doif " + kEligible +
           "  doif va02 gt 0 and rand 1 va01 le va02    kill targ subv va02 1 addv va03 1   endi   subv va01 1  endi "
           "next outv va03 outs \" killed\"";
}

// WTIK starts at 0 and rises by one for each Tick; running scripts does not advance it.
TEST(QuotedScripts, PingTickCounterAndWorldName)
{
    auto engine = MakeEngine();
    EXPECT_EQ(RunCaos(*engine, "outs \"ping\""), "ping");
    EXPECT_EQ(RunCaos(*engine, "outv wtik"), "0");
    for (int i = 0; i < 3; ++i)
        engine->Tick();
    EXPECT_EQ(RunCaos(*engine, "outv wtik"), "3");
    EXPECT_EQ(RunCaos(*engine, "outs wnam"), "Test Garden");
}

TEST(QuotedScripts, TheAgentCountBatchCountsExactRowsAndWildcardRowsExactly)
{
    auto engine = MakeEngine();
    // The example batch for the rows 2 15 1000 and 3 0 0. "enum 3 0 0" also
    // visits the four agents of 3 1 2; the condition counts only 3 0 0.
    EXPECT_EQ(RunCaos(*engine,
                      "inst outv totl 2 15 1000 outs \" \" setv va00 0 enum 3 0 0 doif fmly eq 3 and gnus eq 0 "
                      "and spcs eq 0 addv va00 1 endi next outv va00 outs \" \" outs \"done\""),
              "10 2 done");
    // A classifier without agents counts as 0 and is not an error, so the rest of the batch still
    // answers.
    EXPECT_EQ(RunCaos(*engine, "inst outv totl 2 15 1001 outs \" \" outv totl 9 9 9 outs \" \" outs \"done\""),
              "3 0 done");
}

TEST(QuotedScripts, KillAllRemovesEligibleAgentsOnly)
{
    auto engine = MakeEngine();
    EXPECT_EQ(RunCaos(*engine, KillAllScript("2 15 1000")), "done");
    EXPECT_EQ(RunCaos(*engine, "outv totl 2 15 1000 outs \" \" outv totl 2 15 1001"), "0 3");
    // Through a wildcard the pointer and the creatures survive.
    EXPECT_EQ(RunCaos(*engine, KillAllScript("0 0 0")), "done");
    // The three survivors are the pointer and the two creatures of 4 1 1.
    EXPECT_EQ(RunCaos(*engine, "outv totl 0 0 0 outs \" \" outv totl 2 1 1 outs \" \" outv totl 4 1 1"), "3 1 2");
}

struct Percentage {
    unsigned percent;
    int killed;  // of the ten agents of 2 15 1000
};

class KillPercentage : public ::testing::TestWithParam<Percentage> {};

TEST_P(KillPercentage, DeletesExactlyTheShareAndReportsIt)
{
    // The seed changes which agents die but must not change how many. Each seed gets a new engine,
    // so every run starts from ten agents.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Orvanta::Sim::EngineSettings settings;
        settings.seed = seed;
        auto engine = MakeEngine(Orvanta::SimTest::kSmallWorld, settings);
        EXPECT_EQ(RunCaos(*engine, KillPercentageScript("2 15 1000", GetParam().percent)),
                  std::to_string(GetParam().killed) + " killed");
        EXPECT_EQ(RunCaos(*engine, "outv totl 2 15 1000"), std::to_string(10 - GetParam().killed));
    }
}

// The shares round down: 1 percent of ten is 10 / 100 = 0, and 99 percent is 990 / 100 = 9.
INSTANTIATE_TEST_SUITE_P(Shares, KillPercentage,
                         ::testing::Values(Percentage{1, 0}, Percentage{33, 3}, Percentage{50, 5}, Percentage{99, 9},
                                           Percentage{100, 10}));

// No agent here passes the condition, so va01 and va02 stay 0 and the script reports no kills even
// at 100 percent.
TEST(QuotedScripts, KillPercentageSparesCreaturesAndThePointer)
{
    auto engine = MakeEngine();
    EXPECT_EQ(RunCaos(*engine, KillPercentageScript("4 1 1", 100)), "0 killed");
    EXPECT_EQ(RunCaos(*engine, KillPercentageScript("2 1 1", 100)), "0 killed");
    // OUTV adds no separator: this is 2 creatures followed by 1 pointer.
    EXPECT_EQ(RunCaos(*engine, "outv totl 4 1 1 outv totl 2 1 1"), "21");
}

TEST(QuotedScripts, ProfilerCommandsAnswerNothingOrSayTheProfilerIsMissing)
{
    auto engine = MakeEngine();
    EXPECT_EQ(RunCaos(*engine, "dbg: cpro"), "");
    EXPECT_EQ(RunCaos(*engine, "dbg: spro"), "");

    Orvanta::Sim::EngineSettings settings;
    settings.profilerCompiled = false;
    auto missing = MakeEngine(Orvanta::SimTest::kSmallWorld, settings);
    for (const char* script : {"dbg: cpro", "dbg: spro", "dbg: prof"}) {
        // The OUTS before the command shows that output already written is dropped when the
        // profiler is missing.
        EXPECT_EQ(RunCaos(*missing, std::string("outs \"x\" ") + script),
                  "ERROR: Agent profiler not compiled in this engine");
    }
}

TEST(QuotedScripts, ProfileReportReadsBackWithEveryLivingClassifier)
{
    auto engine = MakeEngine();
    ASSERT_EQ(RunCaos(*engine, "dbg: cpro"), "");
    for (int i = 0; i < 40; ++i)
        engine->Tick();
    // Killed after the ticks but before the report: 2 15 1001 loses its row, yet its 60 us per
    // tick remain in the average pace.
    ASSERT_EQ(RunCaos(*engine, KillAllScript("2 15 1001")), "done");

    const std::string text = RunCaos(*engine, "dbg: prof");
    const ReportParseResult parsed = ParseProfileReport(text);
    ASSERT_TRUE(parsed.ok) << text;
    EXPECT_TRUE(parsed.errors.empty());
    EXPECT_TRUE(parsed.warnings.empty());
    const ProfileReport& report = parsed.report;
    EXPECT_EQ(report.profileTicks, 40);
    EXPECT_EQ(report.preamble, "2026-01-02 03:04:05 - tester - Stand-in engine 1.0.0");

    // Per tick: pointer 2 us, creatures 1000, 2 15 1000 200, 2 15 1001 60,
    // 3 0 0 20, half of 3 1 2 20, engine work 1000; one base tick is 50 ms.
    EXPECT_NEAR(report.averagePace, 2302.0 / 50000.0, 1e-6);

    struct Row {
        Classifier classifier;
        const char* name;
        int updates;
        double perTick;
        double perUpdate;
    };
    // Rows are compared by position, so their order is checked too. Updates are the count per tick
    // times 40 ticks. Times are microseconds over the 50000 of a base tick: the ten agents of 2 15
    // 1000 share 200 us, which is 20 each.
    const Row expected[] = {
        {{2, 1, 1}, "Hand", 40, 1, 2.0 / 50000},
        {{2, 15, 1000}, "Example agent", 400, 10, 20.0 / 50000},
        {{2, 21, 1}, "Ornament", 0, 0, std::numeric_limits<double>::quiet_NaN()},
        {{3, 0, 0}, "Odd machine", 80, 2, 10.0 / 50000},
        {{3, 1, 2}, "", 80, 2, 10.0 / 50000},
        {{4, 1, 1}, "Wanderer", 80, 2, 500.0 / 50000},
    };
    ASSERT_EQ(report.classifiers.size(), std::size(expected));
    double total = 0.0;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ClassifierStats& row = report.classifiers[i];
        SCOPED_TRACE(row.classifier.ToString());
        EXPECT_EQ(row.classifier, expected[i].classifier);
        EXPECT_EQ(row.name, expected[i].name);
        EXPECT_EQ(row.totalUpdates, expected[i].updates);
        EXPECT_NEAR(row.updatesPerTick, expected[i].perTick, 1e-9);
        // No tolerance check can pass with NaN, so a row that never updated takes its own branch.
        if (std::isnan(expected[i].perUpdate)) {
            EXPECT_TRUE(std::isnan(row.timePerUpdate));
            EXPECT_EQ(row.timePerTick, 0.0);
        } else {
            // The tolerance is relative because the report prints six significant digits, whatever
            // the size of the number.
            EXPECT_NEAR(row.timePerUpdate, expected[i].perUpdate, expected[i].perUpdate * 1e-5);
            EXPECT_NEAR(row.timePerTick, expected[i].perUpdate * expected[i].perTick, 1e-8);
            total += row.timePerTick;
        }
    }
    // The total covers listed rows only. The killed classifier would add 60 / 50000 = 0.0012, far
    // beyond this tolerance.
    EXPECT_NEAR(report.totalAgentTime, total, 1e-6);
}

TEST(QuotedScripts, ClearAndStopControlWhatTheProfilerCounts)
{
    auto engine = MakeEngine();
    for (int i = 0; i < 5; ++i)
        engine->Tick();
    // The profiler counts from the start, without a CPRO first.
    EXPECT_EQ(ParseProfileReport(RunCaos(*engine, "dbg: prof")).report.profileTicks, 5);
    RunCaos(*engine, "dbg: cpro");
    for (int i = 0; i < 3; ++i)
        engine->Tick();
    RunCaos(*engine, "dbg: spro");
    for (int i = 0; i < 7; ++i)
        engine->Tick();
    const ReportParseResult stopped = ParseProfileReport(RunCaos(*engine, "dbg: prof"));
    // CPRO discarded the first 5 ticks and SPRO kept out the last 7.
    EXPECT_EQ(stopped.report.profileTicks, 3);
    ASSERT_FALSE(stopped.report.classifiers.empty());
    EXPECT_EQ(stopped.report.classifiers[0].totalUpdates, 3);
    // Reading the report does not stop or clear it.
    RunCaos(*engine, "dbg: cpro");
    engine->Tick();
    RunCaos(*engine, "dbg: prof");
    engine->Tick();
    // CPRO also starts the stopped profiler again, so both later ticks count.
    EXPECT_EQ(ParseProfileReport(RunCaos(*engine, "dbg: prof")).report.profileTicks, 2);
}

TEST(QuotedScripts, TheTickCounterCanBeMadeToJumpBack)
{
    Orvanta::Sim::EngineSettings settings;
    settings.ticksBackwardsAfterReads = 2;
    auto engine = MakeEngine(Orvanta::SimTest::kSmallWorld, settings);
    for (int i = 0; i < 15; ++i)
        engine->Tick();
    EXPECT_EQ(RunCaos(*engine, "outv wtik"), "15");
    EXPECT_EQ(RunCaos(*engine, "outv wtik"), "15");
    // The first two reads are true; from the third on the counter reads 10 lower.
    EXPECT_EQ(RunCaos(*engine, "outv wtik"), "5");
    EXPECT_EQ(RunCaos(*engine, "outv wtik"), "5");
    // Below zero the counter wraps as a 32-bit value, which reads as negative.
    auto early = MakeEngine(Orvanta::SimTest::kSmallWorld, settings);
    // Each WTIK counts as a read, so this one script uses up both true reads.
    RunCaos(*early, "outv wtik outv wtik");
    EXPECT_EQ(RunCaos(*early, "outv wtik"), "-10");
}

}  // namespace

}  // namespace Orvanta
