// orvanta-cli kill as a separate program against the stand-in engine, over
// its shared memory and over its local socket: what it deletes, what it
// prints and its exit status.

#include "tests/capture/e2e/EngineFixture.h"

#include "capture/KillScripts.h"
#include "tests/support/TransportEngine.h"
#include "tests/cli/e2e/CliRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::WorldFile;
using cli_e2e::CliRun;
using cli_e2e::RunCli;
using Test::Transport;
using Test::TransportEngine;

const char* const kWorld = R"(agents 2 1 1 1 pointer 3
agents 2 15 1000 6 simple 5
agents 4 1 1 2 creature 300
agents 2 16 1 10 simple 5
)";

// There is no SetUp: each test calls StartEngine with the engine options it needs, and engine is
// null until then.
class KillCliEndToEndTest : public ::testing::TestWithParam<Transport> {
protected:
    void StartEngine(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--world", world.Path()});
        engine = std::make_unique<TransportEngine>(GetParam(), std::move(args));
        // A fatal failure here leaves this helper but not the test that called it, which is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(engine->Ready()) << engine->Error();
    }

    // Aims at the running engine or, when there is none, at a name and port where no game is
    // expected. The aiming options go between the command and the test's own arguments.
    CliRun Kill(std::vector<std::string> args)
    {
        std::vector<std::string> all = {"kill"};
        const std::vector<std::string> aim =
            engine ? engine->Aim() : TransportEngine::AimAt(GetParam(), absent, absentPort);
        all.insert(all.end(), aim.begin(), aim.end());
        all.insert(all.end(), args.begin(), args.end());
        return RunCli(all);
    }

    // Gives the engine's answer as text, so it is compared with "5" and not 5. The engine must be
    // running.
    std::string Total(const std::string& key) { return engine->Query("outv totl " + key); }

    WorldFile world{kWorld};
    std::unique_ptr<TransportEngine> engine;
    std::string absent = Orvanta::Test::UniqueGameName();
    // Stays 0 until a test stores a port here; it must do so before it calls Kill without an
    // engine.
    std::int32_t absentPort = 0;
};

INSTANTIATE_TEST_SUITE_P(Transports, KillCliEndToEndTest, ::testing::Values(Transport::SharedMemory, Transport::Socket),
                         Orvanta::Test::TransportName);

TEST_P(KillCliEndToEndTest, KillAllAndKillPercentageDeleteAndSaySo)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({}));
    const CliRun all = Kill({"--all", "2 15 1000"});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, "Kill All completed for 2 15 1000.\n");
    EXPECT_EQ(Total("2 15 1000"), "0");

    // The classifier is given as three arguments here and as one quoted argument above; both forms
    // must work. Half of 10 agents is 5 deleted and 5 left.
    const CliRun half = Kill({"--percent", "50", "2", "16", "1"});
    EXPECT_EQ(half.exitCode, 0) << half.err;
    EXPECT_EQ(half.out, "Deleted 5 matching agents for 2 16 1.\n");
    EXPECT_EQ(Total("2 16 1"), "5");
}

// Refused before anything is sent, with the table's texts; a bad command line
// is a usage error.
TEST_P(KillCliEndToEndTest, RefusalsAndBadCommandLinesSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({}));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string disabled =
        "Kill actions are disabled for creatures, the mouse pointer, and wildcard classifiers.";
    // Covers a creature, the pointer, a zero and a negative number, each range passed by one (256
    // and 65536), percentages just outside 1 to 100, and incomplete command lines. "-2 15 1000"
    // must be read as a classifier although it begins with a dash.
    const Case cases[] = {
        {{"--all", "4 1 1"}, "Couldn't delete objects matching 4 1 1.\n\n" + disabled + "\n"},
        {{"--all", "2 1 1"}, "Couldn't delete objects matching 2 1 1.\n\n" + disabled + "\n"},
        {{"--all", "2 0 5"}, "Couldn't delete objects matching 2 0 5.\n\n" + disabled + "\n"},
        {{"--all", "-2 15 1000"}, "Couldn't delete objects matching -2 15 1000.\n\n" + disabled + "\n"},
        // Beyond the numbers the engine keeps (family and genus 255, species 65535).
        {{"--all", "256 1 1"}, "Couldn't delete objects matching 256 1 1.\n\n" + disabled + "\n"},
        {{"--percent", "50", "2 15 65536"}, "Couldn't delete objects matching 2 15 65536.\n\n" + disabled + "\n"},
        {{"--percent", "0", "2 15 1000"},
         "Couldn't delete objects matching 2 15 1000.\n\nEnter a percentage from 1 to 100.\n"},
        {{"--percent", "101", "2 15 1000"},
         "Couldn't delete objects matching 2 15 1000.\n\nEnter a percentage from 1 to 100.\n"},
        {{"--all"},
         "orvanta-cli kill: give the classifier as three numbers, \"FAMILY GENUS SPECIES\"\n"
         "Try 'orvanta-cli kill --help'.\n"},
        {{"2 15 1000"}, "orvanta-cli kill: give either --all or --percent P\nTry 'orvanta-cli kill --help'.\n"},
        {{"--all", "2 15"},
         "orvanta-cli kill: give the classifier as three numbers, \"FAMILY GENUS SPECIES\"\n"
         "Try 'orvanta-cli kill --help'.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Kill(c.args);
        EXPECT_EQ(run.exitCode, 64) << c.args.back();
        EXPECT_EQ(run.err, c.err) << c.args.back();
        EXPECT_EQ(run.out, "");
    }
    // The engine's own list of scripts shows that no kill reached it; an unchanged count alone
    // wouldn't, since a script may match nothing. It is read before Total makes a query of its
    // own.
    EXPECT_TRUE(engine->Scripts().empty());
    EXPECT_EQ(Total("2 15 1000"), "6");
}

TEST_P(KillCliEndToEndTest, AnAnswerThatIsNoConfirmationExits1AndNoGameExits2)
{
    // The engine gives this answer to exactly the script that Kill All sends for 2 15 1000. It
    // holds a single-byte ü (FC) and an escape character.
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--answer", BuildKillAllScript({2, 15, 1000}), "Fehler f\xFCr \x1B[2J"}));
    const CliRun wrong = Kill({"--all", "2 15 1000"});
    EXPECT_EQ(wrong.exitCode, 1);
    // The ü arrives as the UTF-8 bytes C3 BC and the escape character as visible text.
    EXPECT_EQ(wrong.err, "Couldn't delete objects matching 2 15 1000.\n\nFehler f\xC3\xBCr \\x1B[2J\n");

    // The stopped engine's port is free now.
    absentPort = engine->Port();
    // The port had to be read before this, as the engine object is gone afterwards. With engine
    // null, Kill aims at the absent game.
    engine.reset();
    const CliRun none = Kill({"--all", "2 15 1000"});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.err, "Couldn't delete objects matching 2 15 1000.\n\n" +
                            TransportEngine::NotFound(GetParam(), absent, absentPort) +
                            "\n\nMake sure the game is running, then check the --game, --transport and --timeout "
                            "options.\n");
}

// A kill that timed out is still carried out by the game later; the next
// command gets its own answer, never that one.
TEST_P(KillCliEndToEndTest, ALateAnswerIsNotTheNextKillsAnswer)
{
    // The engine takes 1500 ms to answer and the first kill waits 1000 ms, so that kill gives up
    // while its script is still pending.
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--slow-ms", "1500"}));
    const CliRun late = Kill({"--timeout", "1000", "--percent", "50", "2 16 1"});
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_NE(late.err.find("Timeout waiting for response"), std::string::npos) << late.err;
    const CliRun next = Kill({"--all", "2 15 1000"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    // If the late answer were taken for this one, the text would not confirm a Kill All for 2 15
    // 1000.
    EXPECT_EQ(next.out, "Kill All completed for 2 15 1000.\n");
    // Five of the 10 agents are gone, so the kill that was reported as timed out did take effect.
    EXPECT_EQ(Total("2 16 1"), "5");
}

}  // namespace

}  // namespace Orvanta
