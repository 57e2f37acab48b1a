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

// One text covers the parser's tolerance: a comment line, a blank line, indentation, a carriage
// return at a line's end, and options in varying number. The trailing blank and the \r are cut
// from the world name while the double blank inside it stays. name= takes the rest of its line, so
// blanks, brackets and the comma belong to the name.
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
    // The two agents lines give one group each and the classifiers line gives three, 2 + 3 = 5.
    // This is an ASSERT because the checks below index into the groups.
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
    // A group without name= has an empty name rather than a made-up one.
    EXPECT_EQ(description.groups[1].name, "");
    // "classifiers 2 30 7 3 2" reads as family 2, genus 30, first species 7, three species, two
    // agents each: groups 2, 3 and 4 get species 7, 8 and 9, and all share the one name.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(description.groups[2 + static_cast<std::size_t>(i)].classifier, (Classifier{2, 30, 7 + i}));
        EXPECT_EQ(description.groups[2 + static_cast<std::size_t>(i)].count, 2u);
        EXPECT_EQ(description.groups[2 + static_cast<std::size_t>(i)].name, "Made");
    }
}

// A world text that must be refused, with the whole error expected for it. Plain pointers are
// enough because the table holds string literals, which live as long as the program.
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

// Some rows fail only on a combined figure, though each number is allowed alone. 1000 species of
// 1001 agents make 1001000, above the limit of 1000000 for the world. Two species starting at
// 2147483647 would need 2147483648, which no longer fits a signed 32-bit number. The row with
// "nan" matters because NaN compares false with both ends of a range, so a check written as "below
// or above" would let it through.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldFileErrors,
    ::testing::Values(
        BadWorld{"planet x", "line 1: unknown directive 'planet'"},
        BadWorld{"\nagents 2 15", "line 2: expected: agents FAMILY GENUS SPECIES COUNT KIND COST-US [interval=N] "
                                  "[jitter=F] [paused] [births=PER-MINUTE] [cap=N] [lifetime=SECONDS] [name=TEXT]"},
        BadWorld{"agents 2 1 1 1 simple 1 births=-1", "line 1: births must be agents per minute from 0 to 1000000"},
        BadWorld{"agents 2 1 1 1 simple 1 cap=5", "line 1: cap= limits births: give births= too"},
        BadWorld{"agents 2 1 1 1 simple 1 lifetime=0", "line 1: lifetime must be seconds of world time from 0.05 "
                                                       "to 100000000"},
        BadWorld{"agents 2 1 1 1 pointer 1 lifetime=5", "line 1: the pointer agent is neither born nor dies"},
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

// A file that cannot be opened is reported in the same way as a bad line, through ok and error,
// but with the path in place of a line number.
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
    // A set keeps each kind once, so a size of 5 means that all of simple, pointer, compound,
    // vehicle and creature occur, however many agents there are of each.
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

// The two classifiers behave in opposite ways over 120 seconds: one gains 20 agents, a birth every
// six seconds, and loses none, while the other has births and deaths in balance.
TEST(World, TheBuiltInWorldHasAClassifierThatPilesUpAndOneThatChurns)
{
    auto engine = Orvanta::SimTest::MakeEngine(Orvanta::Sim::BuiltInWorldText());
    const Orvanta::Sim::World& world = engine->GetWorld();
    // The counts are taken before the first tick, so the checks below measure growth and don't
    // depend on how many agents the built-in world starts with.
    const std::int32_t eggs = world.Count({2, 10, 1});
    const std::int32_t sparks = world.Count({2, 16, 1});
    for (int i = 0; i < 2400; ++i)  // two minutes of world time
        engine->Tick();
    EXPECT_EQ(world.Count({2, 10, 1}), eggs + 20);
    // 240 sparks were born and about as many died: the count stays near 40.
    EXPECT_NEAR(world.Count({2, 16, 1}), sparks, 3);
    // 240 sparks and 20 eggs make the 260 births. The bound on deaths is looser because the sparks
    // still alive at the end have not been counted as dead.
    EXPECT_GE(world.Births(), 260u);
    EXPECT_GE(world.Deaths(), 230u);
}

// A tick is 50 ms of world time at the default rate, so one second is 20 ticks. births=60 per
// minute is then one birth every 20 ticks, and births=1200 is one every tick.
TEST(World, GroupsAreBornAtTheirRateUpToTheirCapAndDieAfterTheirLifetime)
{
    // One egg a second up to three; four sparks of one second, then one
    // new spark a tick, each living one second.
    auto engine = Orvanta::SimTest::MakeEngine("agents 2 10 1 1 simple 10 births=60 cap=3\n"
                                               "agents 2 16 1 4 simple 10 lifetime=1\n"
                                               "agents 2 17 1 0 simple 10 births=1200 lifetime=1\n");
    const Orvanta::Sim::World& world = engine->GetWorld();
    for (int i = 0; i < 10; ++i)
        engine->Tick();
    EXPECT_EQ(world.Count({2, 16, 1}), 2) << "the first agents die spread over their lifetime";
    // This stops at tick 19, one short of a full second, to show that the second egg comes on tick
    // 20 and not before.
    for (int i = 0; i < 9; ++i)
        engine->Tick();
    EXPECT_EQ(world.Count({2, 10, 1}), 1);
    engine->Tick();
    EXPECT_EQ(world.Count({2, 10, 1}), 2);
    EXPECT_EQ(world.Count({2, 16, 1}), 0);
    // Ten more seconds would bring ten more eggs, but the cap holds them at 3. The last group
    // settles where births equal deaths: one birth a tick times a life of 20 ticks is 20 alive.
    for (int i = 0; i < 200; ++i)
        engine->Tick();
    EXPECT_EQ(world.Count({2, 10, 1}), 3);
    EXPECT_EQ(world.Count({2, 17, 1}), 20);
}

TEST(World, TheProfilerCountsABornAgentFromItsBirthAndForgetsADeadOne)
{
    // One agent born each tick, nothing dying: after 10 ticks the agents
    // have updated 9 + 8 + ... + 0 times (each is born after the updates).
    auto engine = Orvanta::SimTest::MakeEngine("agents 2 17 1 0 simple 50 births=1200\n"
                                               "agents 2 16 1 2 simple 50 lifetime=0.5\n");
    for (int i = 0; i < 10; ++i)
        engine->Tick();
    const auto snapshot = Orvanta::Sim::TakeProfileSnapshot(engine->GetWorld(), engine->Profiler());
    std::uint64_t born = 0;
    std::uint64_t dead = 0;
    for (const auto& row : snapshot.rows) {
        if (row.classifier == Classifier{2, 17, 1})
            born = row.updates;
        // The added 1 makes the row's mere presence show: a row left behind with zero updates
        // would give 1, and only a missing row leaves 0. The two agents live 0.5 seconds, which is
        // the 10 ticks run here.
        if (row.classifier == Classifier{2, 16, 1})
            dead = row.updates + 1;
    }
    EXPECT_EQ(born, 45u);
    EXPECT_EQ(dead, 0u) << "the two short-lived agents are dead and their row is gone";
}

// births=12000 per minute is 200 a second, or 10 a tick, and a lifetime of 0.05 seconds is a
// single tick. A thousand ticks thus bear 10000 agents, of which ten are alive at a time.
TEST(World, UniqueIdsStayUniqueWhenTheTableOfAgentsIsPacked)
{
    // Ten agents born and dying every tick leave dead slots behind until
    // the table is packed.
    auto engine = Orvanta::SimTest::MakeEngine("agents 2 17 1 5 simple 1 births=12000 lifetime=0.05\n"
                                               "agents 2 18 1 3 simple 1\n");
    for (int i = 0; i < 1000; ++i)
        engine->Tick();
    const Orvanta::Sim::World& world = engine->GetWorld();
    // Without packing the table would hold more than 10000 slots by now. The bound leaves room for
    // dead slots that wait for the next packing.
    EXPECT_LT(world.SlotCount(), 4200u);
    EXPECT_EQ(world.Count({2, 18, 1}), 3);
    EXPECT_EQ(Orvanta::SimTest::RunCaos(*engine, "enum 2 1 1 outv unid next"), "1");
    const std::string ids = Orvanta::SimTest::RunCaos(*engine, "enum 2 0 0 outv unid outs \" \" next");
    // Ids are given in order of creation and not reused. The pointer that the world adds has 1,
    // the first five short-lived agents had 2 to 6, and the three lasting ones have 7 to 9. Births
    // start at 10, so tick 1000 bears 10000 to 10009. A zero genus and species in enum match any
    // value.
    EXPECT_EQ(ids, "1 7 8 9 10000 10001 10002 10003 10004 10005 10006 10007 10008 10009 ");
}

TEST(World, AWorldWithoutAPointerGetsOne)
{
    const Orvanta::Sim::World world(ParseWorldText("agents 2 4 1 3 simple 1").description);
    ASSERT_FALSE(world.Pointer().IsNull());
    const Orvanta::Sim::Agent* pointer = world.Living(world.Pointer());
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->classifier, (Classifier{2, 1, 1}));
    EXPECT_EQ(pointer->kind, Orvanta::Sim::AgentKind::Pointer);
    // Three agents come from the text and the fourth is the added pointer.
    EXPECT_EQ(world.LivingCount(), 4u);
    EXPECT_EQ(world.Classifiers().at({2, 1, 1}).name, "Pointer");
}

// The whole profile text is compared, so a figure taken from the real clock or from an unseeded
// random source would break the first check. The second shows that the seed really reaches the
// figures.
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
        // 5000 microseconds of engine work fill 0.1 of the 50 ms tick at rate 20, and 0.2 of the
        // 25 ms tick at rate 40. The pointer costs 0, so it adds nothing.
        EXPECT_NEAR(snapshot.paceSum / static_cast<double>(snapshot.ticks), 0.1 * rate / 20, 1e-12);
        // PACE is the mean of the last ten ticks, which start out at 0.9.
        EXPECT_EQ(Orvanta::SimTest::RunCaos(*engine, "outv pace"), rate == 20 ? "0.580000" : "0.620000");
        // Six more ticks make ten, which pushes out the last starting value and leaves the plain
        // pace.
        for (int i = 0; i < 6; ++i)
            engine->Tick();
        EXPECT_EQ(Orvanta::SimTest::RunCaos(*engine, "outv pace"), rate == 20 ? "0.100000" : "0.200000");
    }
}

}  // namespace

}  // namespace Orvanta
