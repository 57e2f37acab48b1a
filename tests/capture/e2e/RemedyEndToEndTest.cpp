// What a classifier runs, and the changes that can be undone, against the
// stand-in engine running as a separate process, over its shared memory and
// over its local socket.

#include "EngineFixture.h"

#include "capture/ChangesRecord.h"
#include "capture/ClassifierScripts.h"
#include "capture/Remedies.h"
#include "tests/support/TransportEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::WorldFile;
using Test::Transport;
using Test::TransportEngine;

// 2 13 7 has more agents than one batch holds, with timers of 5 and 1 and a
// few paused; 2 14 1 has no timer at all.
const char* const kWorld = R"(world-name Orchard
agents 2 1 1 1 pointer 3
agents 2 13 7 1500 simple 5 tick=5 timer=20 name=Bee hive
agents 2 13 7 700 simple 5 tick=1 timer=20 name=Bee hive
agents 2 13 7 300 simple 5 tick=5 paused name=Bee hive
agents 2 14 1 3 simple 5
agents 4 1 1 1 creature 300
script 2 13 0 9 addv va00 1\nsetv va01 2
script 2 13 7 1 outs "buzz"
)";

// Every test starts from the same world in a fresh engine with a record path of its own. Reverse
// destruction ends the connection first, then the engine, and only then removes the folder and the
// world file.
class RemedyEndToEndTest : public ::testing::TestWithParam<Transport> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests may use engine and
    // game without checking them.
    void SetUp() override
    {
        engine = std::make_unique<TransportEngine>(GetParam(), std::vector<std::string>{"--world", world.Path()});
        ASSERT_TRUE(engine->Ready()) << engine->Error();
        game = std::make_unique<GameConnection>(engine->MakeConnection());
    }

    std::string Query(const std::string& script) { return engine->Query(script); }
    std::string GameName() const { return engine->Process().GameName(); }

    // Timer rate and paused flag of every agent of the classifier, in ENUM order.
    std::string States(const std::string& key)
    {
        // Writes one entry per agent with a blank after each, such as "5:0 " for a running agent
        // of rate 5. The fixed shape lets a test compare whole states or cut entries off the
        // front.
        return Query("enum " + key + " outv tick outs \":\" outv paus outs \" \" next");
    }

    // Runs the remedy as one RunScripts call. ApplyRemedy gets a callback that writes the change
    // so far to the record file and reports whether that worked, so the file can be checked apart
    // from the change returned to the caller.
    CommandResult Apply(const RemedyRequest& request, WorldChange& change)
    {
        return game->RunScripts([&](const ScriptRunner& run) {
            return ApplyRemedy(
                run, request, [&](const WorldChange& soFar) { return StoreChange(recordPath, soFar).ok; }, change);
        });
    }

    // Works from the given change alone and doesn't read the record file, so a test may pass one
    // it made up.
    CommandResult Undo(const WorldChange& change, UndoOutcome& outcome)
    {
        return game->RunScripts([&](const ScriptRunner& run) { return UndoChange(run, change, outcome); });
    }

    WorldFile world{kWorld};
    Orvanta::Test::TemporaryFolder folder{"remedy"};
    // Built from folder, which therefore has to be declared first. Nothing in this fixture creates
    // the settings folder.
    std::string recordPath = (folder / "settings" / "changes.txt").string();
    std::unique_ptr<TransportEngine> engine;
    std::unique_ptr<GameConnection> game;
};

INSTANTIATE_TEST_SUITE_P(Transports, RemedyEndToEndTest, ::testing::Values(Transport::SharedMemory, Transport::Socket),
                         Orvanta::Test::TransportName);

TEST_P(RemedyEndToEndTest, AClassifiersScriptsTimerRatesAndPausedAgents)
{
    ClassifierScripts scripts;
    const CommandResult result = game->RunScripts([&](const ScriptRunner& run) {
        return ReadClassifierScripts(run, {2, 13, 7}, scripts);
    });
    ASSERT_TRUE(result.IsOk()) << result.message;
    // Event 9 comes from the genus's script and event 1 from the classifier's own, listed together
    // in ascending order.
    EXPECT_EQ(scripts.events, (std::vector<std::int32_t>{1, 9}));
    // 1500 + 700 + 300 agents, the paused ones included.
    EXPECT_EQ(scripts.agentCount, 2500u);
    EXPECT_EQ(scripts.pausedCount, 300u);
    ASSERT_EQ(scripts.timerRates.size(), 2u);
    EXPECT_EQ(scripts.timerRates[0].rate, 1);
    EXPECT_EQ(scripts.timerRates[0].agents, 700u);
    EXPECT_EQ(scripts.timerRates[1].rate, 5);
    // The 1500 running agents of rate 5 and the 300 paused ones: pausing doesn't take an agent out
    // of its rate's count.
    EXPECT_EQ(scripts.timerRates[1].agents, 1800u);
    EXPECT_EQ(scripts.everyTickTimers, 700u);
    ASSERT_TRUE(scripts.timerScript);
    // The genus's script is the one that runs, and SORC finds it there.
    EXPECT_EQ(scripts.timerScript->installedFor, (Classifier{2, 13, 0}));
    // The raw string of the world file holds a backslash and an n, while this literal holds a real
    // line break, so the engine has turned one into the other.
    EXPECT_EQ(scripts.timerScript->text, "addv va00 1\nsetv va01 2");
    EXPECT_EQ(ClassifierCallouts(scripts, nullptr),
              (std::vector<std::string>{"700 agents run their timer script every tick."}));
}

TEST_P(RemedyEndToEndTest, SlowByFourThenUndoRestoresTheExactRatesAlsoFromTheRecordAlone)
{
    const std::string before = States("2 13 7");
    WorldChange change;
    // The last value is the factor by which the rates are multiplied: 5 becomes 20 and 1 becomes
    // 4.
    RemedyRequest request{{2, 13, 7}, "Bee hive", GameName(), WorldChangeKind::Slow, 4};
    const CommandResult result = Apply(request, change);
    ASSERT_TRUE(result.IsOk()) << result.message;
    EXPECT_EQ(change.agents.size(), 2500u);
    EXPECT_EQ(change.world, "Orchard");
    // Agent 2 is the first of the 1500 with rate 5, and 1502 = 2 + 1500 the first with rate 1. The
    // two outputs run together, so "204" is 20 followed by 4.
    EXPECT_EQ(Query("targ agnt 2 outv tick targ agnt 1502 outv tick"), "204");

    // A later run of the program has only the file.
    const ChangesRecordParse record = LoadChangesRecord(recordPath);
    ASSERT_TRUE(record.ok) << record.error;
    ASSERT_EQ(record.changes.size(), 1u);
    EXPECT_EQ(record.changes[0], change);
    // A second connection that has seen nothing of the change, so the undo can draw only on the
    // loaded record.
    GameConnection later(engine->MakeConnection());
    UndoOutcome outcome;
    const CommandResult undone =
        later.RunScripts([&](const ScriptRunner& run) { return UndoChange(run, record.changes[0], outcome); });
    ASSERT_TRUE(undone.IsOk()) << undone.message;
    EXPECT_EQ(outcome.restored, 2500u);
    EXPECT_EQ(outcome.gone, 0u);
    // Compares all 2500 entries, so one wrong rate or paused flag would show.
    EXPECT_EQ(States("2 13 7"), before);
}

TEST_P(RemedyEndToEndTest, PauseThenUndoKeepsTheAgentsThatWerePausedBeforeAndCountsKilledOnesAsGone)
{
    const std::string before = States("2 13 7");
    WorldChange change;
    ASSERT_TRUE(Apply({{2, 13, 7}, {}, GameName(), WorldChangeKind::Pause, 1}, change).IsOk());
    // Adds up the paused flags. 2500 means that every agent is paused, the 300 that already were
    // among them.
    EXPECT_EQ(Query("setv va00 0 enum 2 13 7 addv va00 paus next outv va00"), "2500");

    // Two agents leave the world, and another agent can't take an id over.
    Query("kill agnt 2 kill agnt 3");
    UndoOutcome outcome;
    ASSERT_TRUE(Undo(change, outcome).IsOk());
    EXPECT_EQ(outcome.restored, 2498u);
    EXPECT_EQ(outcome.gone, 2u);
    // Drops the entries of the two killed agents, 8 characters, from the earlier states. The rest
    // must match exactly, so the 300 agents paused beforehand are still paused after the undo.
    EXPECT_EQ(States("2 13 7"), before.substr(std::string("5:0 5:0 ").size()));
}

TEST_P(RemedyEndToEndTest, SlowingLeavesAgentsWithoutATimerAndUndoRefusesAnotherWorld)
{
    WorldChange change;
    ASSERT_TRUE(Apply({{2, 14, 1}, {}, GameName(), WorldChangeKind::Slow, 3}, change).IsOk());
    // Nothing was changed, so the record lists no agent to restore. A rate of 0 means no timer,
    // and it stays 0.
    EXPECT_TRUE(change.agents.empty());
    EXPECT_EQ(States("2 14 1"), "0:0 0:0 0:0 ");

    WorldChange elsewhere;
    // The engine's world is called Orchard. The classifier and agent 2 do exist there, so the
    // world's name is what tells this change apart.
    elsewhere.world = "Another garden";
    elsewhere.classifier = {2, 13, 7};
    elsewhere.agents = {{2, 1}};
    UndoOutcome outcome;
    const CommandResult refused = Undo(elsewhere, outcome);
    EXPECT_EQ(refused.status, CommandStatus::Refused);
    // Still the rate from the world file, so the refused undo didn't touch the agent it lists.
    EXPECT_EQ(Query("targ agnt 2 outv tick"), "5");
}

TEST_P(RemedyEndToEndTest, ClassifiersThatMayNotBeKilledMayNotBeChangedAndNothingIsSent)
{
    // A count to compare with, since starting the engine may have left requests in the log
    // already.
    const std::size_t requests = engine->Process().Requests().size();
    // A creature, the pointer, a whole genus with species 0, and a family one past the 255 a byte
    // can hold.
    for (const Classifier& classifier :
         {Classifier{4, 1, 1}, Classifier{2, 1, 1}, Classifier{2, 13, 0}, Classifier{256, 1, 1}}) {
        WorldChange change;
        EXPECT_EQ(Apply({classifier, {}, GameName(), WorldChangeKind::Pause, 1}, change).status, CommandStatus::Refused)
            << classifier.ToString();
    }
    WorldChange change;
    // The classifier is allowed here, so it is the factor of 0 that is refused.
    EXPECT_EQ(Apply({{2, 13, 7}, {}, GameName(), WorldChangeKind::Slow, 0}, change).status, CommandStatus::Refused);
    EXPECT_EQ(engine->Process().Requests().size(), requests);
    // The refusal comes before the record is written, so no file is left that offers an undo for a
    // change never made.
    EXPECT_FALSE(std::filesystem::exists(recordPath));
}

}  // namespace

}  // namespace Orvanta
