// What scripts do when they run: values, variables, conditions, agents.

#include "tests/sim/TestWorld.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

using Orvanta::SimTest::MakeEngine;
using Orvanta::SimTest::RunCaos;

struct Case {
    const char* script;
    const char* expected;  // output, or "ERROR: message"
};

class CaosRuns : public ::testing::TestWithParam<Case> {};

TEST_P(CaosRuns, GiveTheEnginesAnswer)
{
    auto engine = MakeEngine();
    EXPECT_EQ(RunCaos(*engine, GetParam().script), GetParam().expected) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Values, CaosRuns,
    ::testing::Values(
        Case{"outv 42 outs \" \" outv -7", "42 -7"}, Case{"outv 1.5", "1.500000"}, Case{"outv -0.25", "-0.250000"},
        Case{"outs \"tab\\tquote\\\"\"", "tab\tquote\""}, Case{"outs wnam", "Test Garden"},
        // Variables start as integer 0 and keep the kind of what they hold.
        Case{"outv va00 outv va99", "00"}, Case{"setv va01 7 addv va01 5 subv va01 2 mulv va01 3 outv va01", "30"},
        Case{"setv va01 7 divv va01 2 outv va01", "3"}, Case{"setv va01 -7 divv va01 2 outv va01", "-3"},
        Case{"setv va01 7 divv va01 2.0 outv va01", "3.500000"},
        Case{"setv va01 7.0 divv va01 2 outv va01", "3.500000"},
        Case{"setv va01 1 addv va01 0.5 outv va01", "1.500000"}, Case{"setv va02 va01 outv va02", "0"},
        Case{"setv va01 2147483647 addv va01 1 outv va01", "-2147483648"},
        Case{"setv va01 -2147483648 divv va01 -1 outv va01", "-2147483648"},
        Case{"outs \"lost\" setv va01 1 divv va01 0", "ERROR: Division by zero (token 6)"},
        Case{"setv va01 1.0 divv va01 0.0", "ERROR: Division by zero (token 4)"},
        Case{"setv va01 pntr", "ERROR: SETV needs a number, not an agent like 'pntr' (token 3)"},
        // Conditions, joined strictly from left to right.
        Case{"doif 1 eq 1 outs \"y\" endi doif 1 ne 1 outs \"n\" endi", "y"},
        Case{"doif 2 gt 1 and 1 lt 2 and 2 ge 2 and 2 le 2 outs \"y\" endi", "y"},
        Case{"doif 1 eq 2 and 1 eq 2 or 1 eq 1 outs \"y\" endi", "y"},
        Case{"doif 1 eq 1 or 1 eq 1 and 1 eq 2 outs \"y\" endi outs \".\"", "."},
        Case{"doif 1 eq 1.0 and 1.5 gt 1 outs \"y\" endi", "y"},
        Case{"doif wnam eq \"Test Garden\" and \"a\" lt \"b\" outs \"y\" endi", "y"},
        Case{"doif pntr ne null and targ eq null outs \"y\" endi", "y"},
        Case{"doif = 1 endi", "ERROR: Expected a value but found '=' (token 2)"},
        Case{"doif 1 = 1 and 2 <> 3 and 3 > 2 outs \"y\" endi", "y"},
        Case{"setv va00 \"x\"", "ERROR: SETV needs a number, not a string like \"x\" (token 3)"},
        // Agents.
        Case{"outv type pntr outs \" \" outv type null", "4 -1"}, Case{"enum 4 0 0 outv type targ next", "77"},
        Case{"enum 3 1 2 outv type targ next", "5555"}, Case{"enum 2 1 1 outv fmly outv gnus outv spcs next", "211"},
        Case{"outv fmly", "ERROR: FMLY needs TARG to be a living agent (token 2)"},
        Case{"kill null", "ERROR: KILL needs an agent, not NULL (token 1)"},
        Case{"outv totl 0 0 0 outs \" \" outv totl 2 0 0 outs \" \" outv totl 2 15 0 outs \" \" outv totl 3 0 0",
             "24 16 13 6"},
        Case{"outv totl 9 9 9", "0"},
        // ENUM restores TARG after the loop.
        Case{"enum 2 15 1000 next outv type targ", "-1"},
        Case{"setv va00 0 enum 0 0 0 addv va00 1 next outv va00", "24"},
        Case{"setv va00 0 enum 2 15 0 enum 2 15 0 addv va00 1 next next outv va00", "169"},
        // DBG: commands answer nothing on success.
        Case{"dbg: cpro dbg: spro", ""}));

TEST(CaosRun, RandStaysWithinBothEndsInEitherOrder)
{
    auto engine = MakeEngine();
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 400; ++i) {
        const int value = std::stoi(RunCaos(*engine, i % 2 == 0 ? "outv rand 1 4" : "outv rand 4 1"));
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        sawLow = sawLow || value == 1;
        sawHigh = sawHigh || value == 4;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(RunCaos(*engine, "outv rand -2147483648 -2147483648"), "-2147483648");
}

TEST(CaosRun, KillRemovesAgentsAtOnceButNeverThePointer)
{
    auto engine = MakeEngine();
    // The count drops inside the same script, and a killed agent is no longer
    // visited by an enumeration that started before the kill.
    EXPECT_EQ(RunCaos(*engine, "enum 2 15 1000 kill targ outv totl 2 15 1000 outs \" \" next"), "9 8 7 6 5 4 3 2 1 0 ");
    // The ten agents of 2 15 1000 are gone; the first agent visited kills the
    // three of 2 15 1001 before the loop reaches them.
    EXPECT_EQ(RunCaos(*engine, "setv va00 0 enum 0 0 0 enum 2 15 1001 kill targ next addv va00 1 next outv va00"),
              "11");
    EXPECT_EQ(RunCaos(*engine, "kill pntr enum 2 1 1 kill targ next outv totl 2 1 1 outv type pntr"), "14");
    // A second KILL of the same agent is harmless; using it afterwards is not.
    EXPECT_EQ(RunCaos(*engine, "enum 2 21 1 kill targ kill targ outv type targ next"), "-1-1");
    EXPECT_EQ(RunCaos(*engine, "enum 3 1 2 kill targ outv fmly next"),
              "ERROR: FMLY needs TARG to be a living agent (token 8)");
}

TEST(CaosRun, ARuntimeErrorDropsTheOutputButKeepsTheEffects)
{
    auto engine = MakeEngine();
    EXPECT_EQ(RunCaos(*engine, "outs \"partial\" enum 3 1 2 kill targ next outv fmly"),
              "ERROR: FMLY needs TARG to be a living agent (token 11)");
    EXPECT_EQ(RunCaos(*engine, "outv totl 3 1 2"), "0");
}

TEST(CaosRun, RunawayScriptsStopWithAnError)
{
    // Eight nested enumerations of 24 agents would take 24^8 turns.
    std::string script;
    for (int i = 0; i < 8; ++i)
        script += "enum 0 0 0 ";
    script += "addv va00 1";
    for (int i = 0; i < 8; ++i)
        script += " next";
    auto engine = MakeEngine();
    Orvanta::Sim::RunLimits limits;
    limits.maxSteps = 100'000;
    const auto result = Orvanta::Sim::RunScript(script, *engine, limits);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind("Script stopped after 100000 steps: it runs too long (token ", 0), 0u) << result.error;
}

TEST(CaosRun, CountsEnumerationsAndReportsPayForTheirWork)
{
    // 2000 classifiers: each wildcard count or report looks at all of them.
    auto engine = MakeEngine("classifiers 2 7 1 2000 1 simple 1 name=Many");
    Orvanta::Sim::RunLimits limits;
    limits.maxSteps = 200'000;
    std::string counts;
    std::string enums;
    std::string reports;
    for (int i = 0; i < 150; ++i) {
        counts += "outv totl 0 0 0 ";
        enums += "enum 2 0 0 next ";
        reports += "dbg: prof ";
    }
    for (const std::string& script : {counts, enums, reports}) {
        const auto result = Orvanta::Sim::RunScript(script, *engine, limits);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.rfind("Script stopped after 200000 steps", 0), 0u) << result.error;
    }
    EXPECT_TRUE(Orvanta::Sim::RunScript("outv totl 0 0 0 enum 2 0 0 next dbg: prof", *engine, limits).ok);
}

TEST(CaosRun, OutputBeyondTheLimitIsDropped)
{
    auto engine = MakeEngine();
    const auto result = engine->Execute("enum 0 0 0 outs \"0123456789\" next outs \"end\"", 25);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.output, "0123456789012345678901234");
}

}  // namespace

}  // namespace Orvanta

namespace Orvanta {

namespace {

// Classifiers that hold a 0, in a world that looks them up as the engine's
// own index does: made in this order, so that the rows of 3 0 0 and 3 0 5
// interleave by creation.
constexpr std::string_view kEngineLookupWorld = R"(world-name Zeros
engine-classifier-lookup
agents 2 1 1 1 pointer 2
agents 3 0 0 1 simple 10 name=Odd machine
agents 3 0 5 1 simple 10
agents 3 0 0 1 simple 10 name=Odd machine
agents 3 1 1 2 simple 10
agents 4 0 7 1 simple 10
agents 2 15 0 1 simple 10
agents 2 15 3 1 simple 10
agents 2 16 0 1 simple 10
agents 0 5 5 1 simple 10
)";

TEST(CaosRun, TheEnginesLookupMissesAndBorrowsAgentsOfClassifiersWithZeros)
{
    auto engine = Orvanta::SimTest::MakeEngine(kEngineLookupWorld);
    const Case cases[] = {
        // Everything but family 0.
        {"outv totl 0 0 0", "10"},
        // The agents of 3 with a genus, and those of 4 without one.
        {"outv totl 3 0 0", "3"},
        {"enum 3 0 0 outv fmly outv gnus outv spcs outs \" \" next", "311 311 407 "},
        {"outv totl 2 15 0", "2"},
        {"enum 2 15 0 outv gnus outv spcs outs \" \" next", "153 160 "},
        // A 0 before a number, or a family 0, walks every agent with 0 as a wildcard.
        {"outv totl 3 0 5 outs \" \" outv totl 0 5 0 outs \" \" outv totl 0 0 5", "1 1 2"},
        {"outv totl 3 1 1", "2"},
        // One walk over every agent reaches 3 0 0 exactly.
        {"setv va00 0 enum 0 0 0 doif fmly eq 3 and gnus eq 0 and spcs eq 0 addv va00 1 endi next outv va00", "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCaos(*engine, c.script), c.expected) << c.script;
    }
}

TEST(CaosRun, TheEnginesProfileListsEachAgentOfAClassifierWithZeros)
{
    auto engine = Orvanta::SimTest::MakeEngine(kEngineLookupWorld);
    const std::string text = RunCaos(*engine, "dbg: prof");
    std::string classifiers;
    for (std::size_t at = text.find('\n', text.find("Classifier,")) + 1; at < text.size() && text[at] != '\n';) {
        const std::size_t end = text.find('\n', at);
        classifiers += text.substr(at, text.find(',', at) - at) + ";";
        at = end + 1;
    }
    EXPECT_EQ(classifiers, "2 1 1;2 15 0;2 15 3;2 16 0;3 0 0 (Odd machine);3 0 5;3 0 0 (Odd machine);3 1 1;4 0 7;");
}

}  // namespace

}  // namespace Orvanta
