// The world flags (WOLF) and the display's rendering they switch on and off,
// as PACE and the profiler's average PACE see it.

#include "tests/sim/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Orvanta {

namespace {

using Orvanta::SimTest::MakeEngine;
using Orvanta::SimTest::RunCaos;

// Agents cost 10 % of the tick, the engine's other work 10 %, rendering 40 %.
constexpr std::string_view kWorld = R"(world-name Studio
engine-work 5000
render-work 20000
agents 2 1 1 1 pointer 0
agents 2 13 7 10 simple 500
)";

double PaceAfterTicks(Orvanta::Sim::Engine& engine, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        engine.Tick();
    }
    return std::strtod(RunCaos(engine, "outv pace").c_str(), nullptr);
}

TEST(WorldFlags, AnswerAsTheEngineDoes)
{
    struct Case {
        const char* script;
        const char* expected;
    };
    // The engine starts rendering; the answer is (flags AND kanga) XOR eeyore,
    // kept to the four flags there are.
    const Case cases[] = {
        {"outv wolf 15 0", "1"},
        {"outv wolf -1 0", "1"},
        {"outv wolf 14 0 outs \" \" outv wolf 15 0", "0 0"},
        {"outv wolf 0 10 outs \" \" outv wolf 15 0", "10 10"},
        {"outv wolf 15 6", "7"},
        {"outv wolf -1 -1", "14"},
        {"outv wolf 0 255", "15"},
        {"outv wolf 1", "ERROR: WOLF needs a number at the end of the script"},
    };
    for (const Case& c : cases) {
        auto engine = MakeEngine(kWorld);
        EXPECT_EQ(RunCaos(*engine, c.script), c.expected) << c.script;
    }
}

TEST(WorldFlags, RenderingTakesItsShareOfPaceOnlyWhileOn)
{
    auto engine = MakeEngine(kWorld);
    EXPECT_NEAR(PaceAfterTicks(*engine, 10), 0.6, 1e-6);
    RunCaos(*engine, "outv wolf 14 0");
    EXPECT_NEAR(PaceAfterTicks(*engine, 10), 0.2, 1e-6);
    // A refresh at the end of the tick renders once, then clears itself.
    EXPECT_EQ(RunCaos(*engine, "outv wolf 15 4"), "4");
    engine->Tick();
    EXPECT_EQ(RunCaos(*engine, "outv wolf 15 0"), "0");
    EXPECT_NEAR(PaceAfterTicks(*engine, 0), 0.24, 1e-6);
    // The profiler's average PACE follows: 10 ticks off after a reset.
    RunCaos(*engine, "dbg: cpro");
    for (int i = 0; i < 10; ++i) {
        engine->Tick();
    }
    EXPECT_NE(RunCaos(*engine, "dbg: prof").find("Average PACE: 0.2 "), std::string::npos);
}

TEST(WorldFlags, RenderWorkLineIsChecked)
{
    for (const char* line : {"render-work", "render-work -1", "render-work 5 jitter=0.1", "render-work x"}) {
        const auto read = Orvanta::Sim::ParseWorldText(std::string(line) + "\n");
        EXPECT_FALSE(read.ok) << line;
        EXPECT_NE(read.error.find("render-work"), std::string::npos) << read.error;
    }
}

}  // namespace

}  // namespace Orvanta
