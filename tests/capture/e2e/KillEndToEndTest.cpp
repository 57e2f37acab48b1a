// The kill commands against the stand-in engine running as a separate
// process, over its shared memory and over its local socket.

#include "EngineFixture.h"

#include "capture/KillScripts.h"
#include "tests/support/TransportEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::IsCountScript;
using capture_e2e::WorldFile;
using Test::Transport;
using Test::TransportEngine;
using namespace std::chrono_literals;

// Each agents row gives a classifier, how many agents, their kind and a number for that kind. 2 15
// 1000 gets two rows, 6 simple agents and 1 creature, so its total starts at 7 and a kill that
// spares creatures must leave 1.
const char* const kWorld = R"(agents 2 1 1 1 pointer 3
agents 2 15 1000 6 simple 5
agents 2 15 1000 1 creature 300
agents 4 1 1 2 creature 300
agents 2 16 1 10 simple 5
)";

// Each test runs once per transport. Members are destroyed in reverse order, so the connection
// goes before its engine and the engine before the world file it was started with.
class KillEndToEndTest : public ::testing::TestWithParam<Transport> {
protected:
    // Called by each test instead of from SetUp because the arguments differ. A failed ASSERT
    // returns from this helper only and leaves game null, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    void StartEngine(std::vector<std::string> args)
    {
        engine = std::make_unique<TransportEngine>(GetParam(), std::move(args));
        ASSERT_TRUE(engine->Ready()) << engine->Error();
        game = std::make_unique<GameConnection>(engine->MakeConnection());
    }

    // Asks the engine directly instead of through game, so the check on a kill doesn't rest on the
    // connection under test.
    std::string Total(const std::string& key) { return engine->Query("outv totl " + key); }
    std::vector<std::string> Scripts() const { return engine->Scripts(); }

    WorldFile world{kWorld};
    std::unique_ptr<TransportEngine> engine;
    std::unique_ptr<GameConnection> game;
};

INSTANTIATE_TEST_SUITE_P(Transports, KillEndToEndTest, ::testing::Values(Transport::SharedMemory, Transport::Socket),
                         Orvanta::Test::TransportName);

TEST_P(KillEndToEndTest, KillAllRemovesEveryEligibleAgentAndLeavesThePointerAndTheCreatures)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path()}));
    // Pins the starting count, so that the 1 found afterwards can only come from the kill.
    ASSERT_EQ(Total("2 15 1000"), "7");
    const CommandResult result = game->KillAll({2, 15, 1000});
    EXPECT_TRUE(result.IsOk()) << result.message;
    EXPECT_EQ(Total("2 15 1000"), "1");  // the creature among them stays
    EXPECT_EQ(Total("2 1 1"), "1");
    EXPECT_EQ(Total("4 1 1"), "2");
    EXPECT_EQ(Total("2 16 1"), "10");
}

TEST_P(KillEndToEndTest, KillPercentageAtHalfOfTenRemovesFiveAndReportsFive)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path()}));
    // Starts at a value no kill can report, which shows that the call itself wrote the 5.
    std::int32_t deleted = -1;
    const CommandResult result = game->KillPercentage({2, 16, 1}, 50, deleted);
    EXPECT_TRUE(result.IsOk()) << result.message;
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(Total("2 16 1"), "5");

    // Of 7 agents of 2 15 1000 one is a creature: 100 % deletes the 6 others.
    EXPECT_TRUE(game->KillPercentage({2, 15, 1000}, 100, deleted).IsOk());
    EXPECT_EQ(deleted, 6);
    EXPECT_EQ(Total("2 15 1000"), "1");
}

TEST_P(KillEndToEndTest, RefusalsSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path()}));
    // Covers the creatures' and the pointer's classifiers, then ones with a zero or a negative
    // number in each position.
    for (const Classifier c : {Classifier{4, 1, 1}, Classifier{2, 1, 1}, Classifier{2, 0, 5}, Classifier{0, 0, 0},
                               Classifier{-2, 1, 1}, Classifier{2, -16, 1}, Classifier{2, 16, -1}}) {
        std::int32_t deleted = 0;
        EXPECT_EQ(game->KillAll(c).status, CommandStatus::Refused) << c.ToString();
        EXPECT_EQ(game->KillPercentage(c, 50, deleted).status, CommandStatus::Refused) << c.ToString();
    }
    // The nearest values outside the accepted range of 1 to 100.
    for (const std::uint32_t percentage : {0u, 101u}) {
        std::int32_t deleted = 0;
        const CommandResult result = game->KillPercentage({2, 16, 1}, percentage, deleted);
        EXPECT_EQ(result.status, CommandStatus::Refused);
        EXPECT_EQ(result.message, "Enter a percentage from 1 to 100.");
    }
    // Has to come before the Total below, which sends a script to the engine itself.
    EXPECT_TRUE(engine->Process().Requests().empty());
    EXPECT_EQ(Total("2 16 1"), "10");
}

TEST_P(KillEndToEndTest, RepliesThatConfirmAndRepliesThatDoNot)
{
    // Each --answer takes a script and the reply to give for it. The scripts come from the same
    // builders the kill commands use, since a canned reply only applies when the text matches.
    // Five different classifier and percentage pairs keep the replies apart.
    ASSERT_NO_FATAL_FAILURE(
        StartEngine({"--world", world.Path(), "--answer", BuildKillAllScript({2, 15, 1000}), "done\n", "--answer",
                     BuildKillAllScript({2, 15, 1001}), "  done ", "--answer", BuildKillAllScript({2, 15, 1002}),
                     "Done", "--answer", BuildKillPercentageScript({2, 15, 1000}, 50), "3 killed extra", "--answer",
                     BuildKillPercentageScript({2, 15, 1001}, 50), "3 killed"}));
    // Blanks and line ends around "done" are ignored, but its case counts: "Done" is taken as an
    // error text and handed on as the message.
    EXPECT_TRUE(game->KillAll({2, 15, 1000}).IsOk());
    EXPECT_TRUE(game->KillAll({2, 15, 1001}).IsOk());
    const CommandResult capital = game->KillAll({2, 15, 1002});
    EXPECT_EQ(capital.status, CommandStatus::ScriptError);
    EXPECT_EQ(capital.message, "Done");

    std::int32_t deleted = 0;
    // A percentage reply must be the number and "killed" with nothing after it. Trailing text
    // makes it a BadReply that carries the whole reply, while the plain "3 killed" below yields 3.
    const CommandResult extra = game->KillPercentage({2, 15, 1000}, 50, deleted);
    EXPECT_EQ(extra.status, CommandStatus::BadReply);
    EXPECT_EQ(extra.message, "3 killed extra");
    EXPECT_TRUE(game->KillPercentage({2, 15, 1001}, 50, deleted).IsOk());
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(Total("2 15 1000"), "7");  // the answers stood in for the scripts
}

// The worker's CaptureProfile holds the GameConnection for its report and every
// count batch; a kill issued meanwhile runs once it has finished, and succeeds.
TEST_P(KillEndToEndTest, AKillIssuedDuringACaptureWaitsForTheWorkersCommand)
{
    const WorldFile forty("classifiers 2 30 1 39 1 simple 5\n");
    // The delay on every request keeps the capture busy long enough for the kill to be issued in
    // the middle of it.
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", forty.Path(), "--slow-ms", "150"}));
    // Besides resetting, this puts a first script in the log, so the back() calls below never meet
    // an empty vector.
    ASSERT_TRUE(game->ResetProfiler().IsOk());

    ProfileReport report;
    CommandResult captured;
    // The worker writes report and captured, so both may be read only after the join.
    std::thread worker([&] { captured = game->CaptureProfile(report); });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Waits until the engine has logged the report request, which proves the worker is inside
    // CaptureProfile. The deadline keeps a capture that never gets there from hanging the test.
    while (Scripts().back() != "dbg: prof" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    // Kept in a variable and asserted after the join: a failing ASSERT here would return and
    // destroy a joinable std::thread, which terminates the whole program.
    const bool collecting = Scripts().back() == "dbg: prof";
    const CommandResult killed = game->KillAll({2, 30, 1});
    worker.join();

    ASSERT_TRUE(collecting) << "the capture never asked for the report";
    EXPECT_TRUE(killed.IsOk()) << killed.message;
    ASSERT_TRUE(captured.IsOk()) << captured.message;
    const std::vector<std::string> scripts = Scripts();
    // Reset, report, one count batch and the kill, in that order. Had the kill slipped in between
    // the worker's scripts, it would stand before the count.
    ASSERT_EQ(scripts.size(), 4u);
    EXPECT_EQ(scripts[1], "dbg: prof");
    EXPECT_TRUE(IsCountScript(scripts[2]));
    EXPECT_EQ(scripts[3], BuildKillAllScript({2, 30, 1}));
    // The 39 classifiers of the world file follow one other row, so 2 30 1 is at index 1.
    ASSERT_EQ(report.classifiers.size(), 40u);
    EXPECT_EQ(report.classifiers[1].classifier, (Classifier{2, 30, 1}));
    EXPECT_EQ(report.classifiers[1].worldCount, 1);  // counted before the kill ran
    EXPECT_EQ(Total("2 30 1"), "0");
}

}  // namespace

}  // namespace Orvanta
