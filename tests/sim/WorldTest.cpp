// World files, the built-in world and how the world ticks.

#include "sim/world/BuiltInWorld.h"
#include "sim/world/ProfileText.h"
#include "sim/world/WorldFile.h"
#include "tests/sim/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace Orvanta {

namespace {

using Orvanta::Sim::ParseWorldText;

TEST(WorldFile, ReadsDirectivesOptionsAndNames)
{
    const auto read =
        ParseWorldText("# comment\n\n  world-name  My  World \r\nengine-work 1500.5 jitter=0.25\n"
                       "agents 2 15 1000 3 compound 12.5 interval=4 jitter=0.1 name=Swimmer (blue), large\n"
                       "agents 2 21 1 2 simple 5 paused\n"
                       "classifiers 2 30 7 3 2 simple 1 name=Made\n");
    ASSERT_TRUE(read.ok) << read.error;
    const auto& description = read.description;
    EXPECT_EQ(description.name, "My  World");
    EXPECT_DOUBLE_EQ(description.engineWorkUs, 1500.5);
    EXPECT_DOUBLE_EQ(description.engineWorkJitter, 0.25);
    ASSERT_EQ(description.groups.size(), 5u);
    const auto& swimmer = description.groups[0];
    EXPECT_EQ(swimmer.classifier, (Classifier{2, 15, 1000}));
    EXPECT_EQ(swimmer.count, 3u);
    EXPECT_EQ(swimmer.kind, Orvanta::Sim::AgentKind::Compound);
    EXPECT_DOUBLE_EQ(swimmer.costUs, 12.5);
    EXPECT_EQ(swimmer.interval, 4u);
    EXPECT_DOUBLE_EQ(swimmer.jitter, 0.1);
    EXPECT_EQ(swimmer.name, "Swimmer (blue), large");
    EXPECT_TRUE(description.groups[1].paused);
    EXPECT_EQ(description.groups[1].name, "");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(description.groups[2 + static_cast<std::size_t>(i)].classifier, (Classifier{2, 30, 7 + i}));
        EXPECT_EQ(description.groups[2 + static_cast<std::size_t>(i)].count, 2u);
        EXPECT_EQ(description.groups[2 + static_cast<std::size_t>(i)].name, "Made");
    }
}

struct BadWorld {
    const char* text;
    const char* error;
};

class WorldFileErrors : public ::testing::TestWithParam<BadWorld> {};

TEST_P(WorldFileErrors, NameTheLineAndTheProblem)
{
    const auto read = ParseWorldText(GetParam().text);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorldFileErrors,
    ::testing::Values(
        BadWorld{"planet x", "line 1: unknown directive 'planet'"},
        BadWorld{"\nagents 2 15", "line 2: expected: agents FAMILY GENUS SPECIES COUNT KIND COST-US [interval=N] "
                                  "[jitter=F] [paused] [name=TEXT]"},
        BadWorld{"agents -1 1 1 1 simple 1", "line 1: family, genus and species must be whole numbers from 0 to "
                                             "2147483647"},
        BadWorld{"agents 2 1 99999999999 1 simple 1", "line 1: family, genus and species must be whole numbers "
                                                      "from 0 to 2147483647"},
        BadWorld{"agents 2 1 1 1 robot 1", "line 1: the kind must be simple, pointer, compound, vehicle or creature"},
        BadWorld{"agents 2 1 1 1 simple -5", "line 1: the cost must be microseconds from 0 to 1000000000"},
        BadWorld{"agents 2 1 1 1 simple nan", "line 1: the cost must be microseconds from 0 to 1000000000"},
        BadWorld{"agents 2 1 1 1 simple 1 jitter=2", "line 1: jitter must be a number from 0 to 1"},
        BadWorld{"agents 2 1 1 1 simple 1 interval=0", "line 1: interval must be a whole number from 1 to 1000000"},
        BadWorld{"agents 2 1 1 1 simple 1 fast", "line 1: unknown option 'fast'"},
        BadWorld{"engine-classifier-lookup on", "line 1: engine-classifier-lookup takes nothing after it"},
        BadWorld{"agents 2 1 1 1000001 simple 1", "line 1: the agent count must be from 0 to 1000000"},
        BadWorld{"classifiers 2 1 1 1000 1001 simple 1", "line 1: the world would hold more than 1000000 agents"},
        BadWorld{"classifiers 2 1 2147483647 2 1 simple 1", "line 1: the species numbers run past 2147483647"},
        BadWorld{"agents 2 1 1 2 pointer 1", "line 1: a world holds exactly one pointer agent"},
        BadWorld{"agents 2 1 1 1 pointer 1\nagents 2 1 2 1 pointer 1",
                 "line 2: a world holds exactly one pointer agent"},
        BadWorld{"agents 2 1 1 1 simple 1 name=A\nagents 2 1 1 1 simple 1 name=B",
                 "line 2: classifier 2 1 1 is already named 'A'"},
        BadWorld{"agents 2 1 1 1 simple 1 name=A\x01", "line 1: a name may not hold control characters"}));

TEST(WorldFile, AMissingFileIsAnError)
{
    const auto read = Orvanta::Sim::ReadWorldFile("/nonexistent/world.txt");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, "cannot open the world file '/nonexistent/world.txt'");
}

TEST(World, TheBuiltInWorldHasEveryKindOfAgent)
{
    const auto read = ParseWorldText(Orvanta::Sim::BuiltInWorldText());
    ASSERT_TRUE(read.ok) << read.error;
    const Orvanta::Sim::World world(read.description);
    EXPECT_EQ(world.Name(), "Meadowbank");
    std::set<Orvanta::Sim::AgentKind> kinds;
    bool paused = false;
    for (std::size_t slot = 0; slot < world.SlotCount(); ++slot) {
        kinds.insert(world.AgentAt(slot).kind);
        paused = paused || world.AgentAt(slot).paused;
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(paused);
    EXPECT_EQ(world.Count({2, 1, 1}), 1);
    EXPECT_GT(world.Count({4, 0, 0}), 0);
    EXPECT_GT(world.Classifiers().size(), 15u);
}

TEST(World, AWorldWithoutAPointerGetsOne)
{
    const Orvanta::Sim::World world(ParseWorldText("agents 2 4 1 3 simple 1").description);
    ASSERT_FALSE(world.Pointer().IsNull());
    const Orvanta::Sim::Agent* pointer = world.Living(world.Pointer());
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->classifier, (Classifier{2, 1, 1}));
    EXPECT_EQ(pointer->kind, Orvanta::Sim::AgentKind::Pointer);
    EXPECT_EQ(world.LivingCount(), 4u);
    EXPECT_EQ(world.Classifiers().at({2, 1, 1}).name, "Pointer");
}

TEST(World, TheSameSeedRepeatsTheSameProfile)
{
    const auto profileAfterTicks = [](std::uint64_t seed) {
        Orvanta::Sim::EngineSettings settings;
        settings.seed = seed;
        auto engine = Orvanta::SimTest::MakeEngine(Orvanta::Sim::BuiltInWorldText(), settings);
        for (int i = 0; i < 50; ++i)
            engine->Tick();
        return Orvanta::SimTest::RunCaos(*engine, "dbg: prof");
    };
    EXPECT_EQ(profileAfterTicks(7), profileAfterTicks(7));
    EXPECT_NE(profileAfterTicks(7), profileAfterTicks(8));
}

TEST(World, PaceFollowsTheTickRate)
{
    // At twice the normal speed each tick has half the time.
    for (const std::uint32_t rate : {20u, 40u}) {
        Orvanta::Sim::EngineSettings settings;
        settings.tickRate = rate;
        auto engine = Orvanta::SimTest::MakeEngine("engine-work 5000\nagents 2 1 1 1 pointer 0", settings);
        for (int i = 0; i < 4; ++i)
            engine->Tick();
        const auto snapshot = Orvanta::Sim::TakeProfileSnapshot(engine->GetWorld(), engine->Profiler());
        EXPECT_NEAR(snapshot.paceSum / static_cast<double>(snapshot.ticks), 0.1 * rate / 20, 1e-12);
    }
}

}  // namespace

}  // namespace Orvanta
