// The scriptorium, unique ids, timer rates and pausing as scripts see them,
// and the world-file lines that set them up.

#include "sim/server/RequestHandler.h"
#include "tests/sim/TestWorld.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

using Orvanta::SimTest::MakeEngine;
using Orvanta::SimTest::RunCaos;

// Agents 2..4 are the hives (ids 2 to 4 after the pointer), 5 the lone moth.
constexpr std::string_view kWorld = R"(world-name Orchard
agents 2 1 1 1 pointer 2
agents 2 13 7 3 simple 10 tick=5 timer=500 name=Bee hive
agents 2 14 1 1 simple 10 tick=1 paused
script 2 13 7 9 inst\n  addv va00 1 * name=x stays\nslow
script 2 13 0 1 outs "genus"
script 0 0 0 255 outs "everyone"
script 2 0 0 6 outs "family"
)";

struct Case {
    const char* script;
    const char* expected;  // output, or "ERROR: message"
};

class AgentScripts : public ::testing::TestWithParam<Case> {};

TEST_P(AgentScripts, AnswerAsTheEngineDoes)
{
    auto engine = MakeEngine(kWorld);
    EXPECT_EQ(RunCaos(*engine, GetParam().script), GetParam().expected) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Values, AgentScripts,
    ::testing::Values(
        // SORQ finds the script the engine would run: exact, then the genus,
        // the family and every agent's; SORC names only the exact one.
        Case{"outv sorq 2 13 7 9 outv sorq 2 13 7 1 outv sorq 2 13 7 6 outv sorq 2 13 7 255 outv sorq 2 13 7 2",
             "11110"},
        Case{"outv sorq 2 14 1 1 outv sorq 3 13 7 6 outv sorq -1 0 0 255 outv sorq 2 13 7 256", "0010"},
        Case{"outs sorc 2 13 7 9", "inst\n  addv va00 1 * name=x stays\nslow"},
        Case{"outs sorc 2 13 7 1", "ERROR: Script (2 13 7 1) not in scriptorium (token 2)"},
        // Unique ids in creation order; AGNT goes back, NULL for none.
        Case{"enum 2 13 7 outv unid outs \" \" next", "2 3 4 "},
        Case{"doif agnt 3 eq null outs \"none\" endi targ agnt 3 outv spcs outv unid", "73"},
        Case{"targ agnt 99 doif targ eq null outs \"none\" endi targ agnt 0 doif targ eq null outs \"!\" endi",
             "none!"},
        // TICK and PAUS as values and commands; only 1 pauses.
        Case{"enum 2 0 0 outv tick outv paus outs \" \" next", "00 50 50 50 11 "},
        Case{"targ agnt 2 tick 40 paus 1 outv tick outv paus paus 7 outv paus", "4010"},
        Case{"outv tick", "ERROR: Invalid TARG (token 2)"}, Case{"paus 1", "ERROR: Invalid TARG (token 1)"},
        Case{"targ agnt 2 kill targ outv unid", "ERROR: Invalid TARG (token 7)"}, Case{"outv wpau", "0"},
        Case{"targ 5", "ERROR: TARG needs an agent, not an integer like '5' (token 2)"}));

TEST(AgentScripts, AKilledAgentsIdNamesNoAgentAndIsNeverGivenAgain)
{
    auto engine = MakeEngine(kWorld);
    EXPECT_EQ(RunCaos(*engine, "kill agnt 3 doif agnt 3 eq null outs \"gone\" endi"), "gone");
    EXPECT_EQ(RunCaos(*engine, "enum 2 13 7 outv unid outs \" \" next"), "2 4 ");
}

// The timer's script costs its agents time every `tick` ticks; a paused
// agent neither updates nor runs its timer.
TEST(AgentScripts, TimerRatesAndPausingChangeWhatTheProfilerMeasures)
{
    auto engine = MakeEngine(R"(agents 2 1 1 1 pointer 0
agents 2 13 7 10 simple 0 tick=1 timer=1000
agents 2 14 1 10 simple 100
)");
    // Slot 1 is the first timed agent, slot 11 the first of 2 14 1.
    const auto& profiler = engine->Profiler();
    for (int i = 0; i < 20; ++i) {
        engine->Tick();
    }
    EXPECT_DOUBLE_EQ(profiler.StatsOf(1).time, 20 * 0.02);
    ASSERT_EQ(RunCaos(*engine, "dbg: cpro enum 2 13 7 tick 4 next enum 2 14 1 paus 1 next"), "");
    for (int i = 0; i < 20; ++i) {
        engine->Tick();
    }
    EXPECT_DOUBLE_EQ(profiler.StatsOf(1).time, 5 * 0.02);
    EXPECT_EQ(profiler.StatsOf(11).updates, 0u);
}

TEST(AgentScripts, ScriptsInstalledWithScrpAreInTheScriptorium)
{
    auto engine = MakeEngine(kWorld);
    Orvanta::Sim::RequestHandler handler(*engine, {});
    EXPECT_EQ(handler.Handle("scrp 2 14 1 9\nouts \"tock\"", 1000).resultCode, 0);
    EXPECT_EQ(RunCaos(*engine, "outv sorq 2 14 1 9 outs sorc 2 14 1 9"), "1outs \"tock\"");
}

TEST(AgentScripts, WorldFileLinesThatAreRefused)
{
    const char* const refused[] = {
        "script 2 13 7 9",               // no source
        "script 2 13 7 256 outs \"x\"",  // event out of range
        "script 2 13 x 9 outs \"x\"",
        "agents 2 13 7 1 simple 10 tick=-1",
        "agents 2 13 7 1 simple 10 timer=fast",
    };
    for (const char* line : refused) {
        EXPECT_FALSE(Orvanta::Sim::ParseWorldText(line).ok) << line;
    }
}

}  // namespace

}  // namespace Orvanta
