// orvanta-cli scripts, pause, slow, undo and changes as separate programs
// against the stand-in engine, over its shared memory and over its local
// socket: each run is a process of its own, so the record of changes is all
// that carries a change from one to the next.

#include "tests/capture/e2e/EngineFixture.h"
#include "tests/support/TransportEngine.h"
#include "tests/cli/e2e/CliRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::WorldFile;
using cli_e2e::CliRun;
using cli_e2e::RunCli;
using Test::Transport;
using Test::TransportEngine;

const char* const kWorld = "world-name Orchard\n"
                           "agents 2 13 7 3 simple 5 tick=6 name=Bee hive\n"
                           "agents 2 13 7 1 simple 5 tick=1 name=Bee hive\n"
                           "agents 4 1 1 1 creature 300\n"
                           "script 2 13 7 9 addv va00 1\n"
                           "script 2 13 7 1 outs \"buzz\"\n";

class RemedyCliProgramTest : public ::testing::TestWithParam<Transport> {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can rely on a running
    // engine.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartEngine({})); }

    // May be called again to replace the engine. The new one is created before the assignment
    // destroys the old one, so an Aim taken earlier no longer fits.
    void StartEngine(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--world", world.Path()});
        engine = std::make_unique<TransportEngine>(GetParam(), std::move(args));
        ASSERT_TRUE(engine->Ready()) << engine->Error();
    }

    // The command aimed at the stand-in, with the test's own record of changes.
    CliRun Run(const std::string& command, std::vector<std::string> args, bool connects = true)
    {
        std::vector<std::string> all = {command, "--record", record};
        if (connects) {
            const std::vector<std::string> aim = engine->Aim();
            all.insert(all.end(), aim.begin(), aim.end());
        }
        // The test's arguments come after the aim and can therefore override an option in it.
        all.insert(all.end(), args.begin(), args.end());
        return RunCli(all);
    }

    // Gives one rate and a space per agent, "6 6 6 1 " at the start.
    std::string Rates() { return engine->Query("enum 2 13 7 outv tick outs \" \" next"); }

    WorldFile world{kWorld};
    Orvanta::Test::TemporaryFolder folder{"remedy-cli-program"};
    // The file is shared by the runs of one test and by no other test; it is declared after
    // folder, whose path it uses.
    std::string record = (folder / "changes.txt").string();
    std::unique_ptr<TransportEngine> engine;
};

INSTANTIATE_TEST_SUITE_P(Transports, RemedyCliProgramTest,
                         ::testing::Values(Transport::SharedMemory, Transport::Socket), Orvanta::Test::TransportName);

TEST_P(RemedyCliProgramTest, ScriptsShowsTheEventsRatesAndTheTimerSource)
{
    // Put together by hand because Run would add --record.
    std::vector<std::string> args = {"scripts"};
    const std::vector<std::string> aim = engine->Aim();
    args.insert(args.end(), aim.begin(), aim.end());
    args.insert(args.end(), {"2", "13", "7"});
    const CliRun shown = RunCli(args);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("Event scripts: 2\n  1   Activate 1\n  9   Timer\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("  1: 1 agent\n  6: 3 agents\n"), std::string::npos);
    EXPECT_NE(shown.out.find("Timer script:\naddv va00 1\n"), std::string::npos);

    // Inserted at index 1, right behind the command name, so the options come before the aim and
    // the classifier.
    args.insert(args.begin() + 1, {"--source", "1"});
    const CliRun source = RunCli(args);
    EXPECT_EQ(source.exitCode, 0) << source.err;
    EXPECT_EQ(source.out, "outs \"buzz\"\n");
}

// Slowed in one process, undone in the next: every agent gets its own rate back.
TEST_P(RemedyCliProgramTest, SlowThenUndoInAnotherProcessRestoresTheRates)
{
    // Taken from the engine before the change, so the last comparison checks for the original
    // rates and not just for what undo prints.
    const std::string before = Rates();
    const CliRun slow = Run("slow", {"--factor", "4", "2 13 7"});
    ASSERT_EQ(slow.exitCode, 0) << slow.err;
    EXPECT_EQ(slow.out, "Slowed the timers of 4 agents of 2 13 7 by 4.\n'orvanta-cli undo' restores them.\n");
    EXPECT_EQ(Rates(), "24 24 24 4 ");

    // The list comes from the record file alone, so no engine address is passed.
    const CliRun listed = Run("changes", {}, false);
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("1. "), std::string::npos) << listed.out;
    // The entry names the game and the world, Orchard from the world file, so changes made in
    // different worlds can be told apart.
    EXPECT_NE(listed.out.find(engine->Process().GameName() + " / Orchard  Slow 2 13 7 by 4, 4 agents\n"),
              std::string::npos);

    const CliRun undo = Run("undo", {});
    EXPECT_EQ(undo.exitCode, 0) << undo.err;
    EXPECT_EQ(undo.out, "Undid Slow 2 13 7 by 4: 4 restored.\n");
    EXPECT_EQ(Rates(), before);
    // Undo also takes the change out of the record, otherwise it would still be listed here.
    EXPECT_EQ(Run("changes", {}, false).out, "No changes made to any world.\n");
}

// None of them needs the engine's profiler.
TEST_P(RemedyCliProgramTest, PauseAndUndoAllResumeEveryAgentOfAnEngineWithoutProfiler)
{
    // Replaces the engine from SetUp. The aim below is read after this, so it points at the new
    // engine.
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--no-profiler"}));
    std::vector<std::string> scripts = {"scripts", "2 13 7"};
    const std::vector<std::string> aim = engine->Aim();
    scripts.insert(scripts.end(), aim.begin(), aim.end());
    const CliRun shown = RunCli(scripts);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("  1: 1 agent\n  6: 3 agents\n"), std::string::npos) << shown.out;
    ASSERT_EQ(Run("pause", {"2 13 7"}).exitCode, 0);
    // Here -k gives the factor, which undo names below as "by 2".
    ASSERT_EQ(Run("slow", {"-k", "2", "2 13 7"}).exitCode, 0);
    // The query prints the number of agents and then " p" for each paused one, so all 4 are shown
    // to be paused.
    EXPECT_EQ(engine->Query("outv totl 2 13 7 enum 2 13 7 doif paus eq 1 outs \" p\" endi next"), "4 p p p p");
    const CliRun undo = Run("undo", {"--all"});
    EXPECT_EQ(undo.exitCode, 0) << undo.err;
    // The slow came second and is undone first, the reverse of the order in which they were made.
    EXPECT_EQ(undo.out, "Undid Slow 2 13 7 by 2: 4 restored.\nUndid Pause 2 13 7: 4 restored.\n");
    // No agent of this world starts out paused, so undoing the pause leaves four zeros.
    EXPECT_EQ(engine->Query("enum 2 13 7 outv paus next"), "0000");
    EXPECT_EQ(Rates(), "6 6 6 1 ");
}

// Exit codes as kill's: refused before sending 64, no answer 2.
TEST_P(RemedyCliProgramTest, RefusalsAndAnAbsentGameGiveKillsExitCodes)
{
    struct Case {
        std::string command;
        std::vector<std::string> args;
        int exit;
    };
    // The creature, the zero in the classifier, the factor 0 and the classifier with two numbers
    // are refused with 64. The valid pause with a 300 ms timeout fails with 2 because its game
    // isn't there.
    const Case cases[] = {
        {"pause", {"4 1 1"}, 64},
        {"slow", {"2 0 7"}, 64},
        {"slow", {"--factor", "0", "2 13 7"}, 64},
        {"scripts", {"2 13"}, 64},
        {"pause", {"2 13 7", "--timeout", "300"}, 2},
        // The last kind given wins, and shared memory has no port.
        {"undo", {"--transport", "shm", "--port", "20001"}, 64},
        {"pause", {"--transport", "shm", "--port", "20001", "2 13 7"}, 64},
    };
    // A new game name and an unused port, so that neither transport finds an engine.
    const std::vector<std::string> absent =
        TransportEngine::AimAt(GetParam(), Orvanta::Test::UniqueGameName(), Orvanta::Test::UnusedPort());
    for (const Case& c : cases) {
        std::vector<std::string> args = {c.command, "--record", record};
        // The refusals are aimed at the live engine, so a failed connection can't be the cause of
        // their exit code.
        const std::vector<std::string> aim = c.exit == 2 ? absent : engine->Aim();
        args.insert(args.end(), aim.begin(), aim.end());
        // Placed after the aim, so that --transport shm also takes the place of the socket in the
        // socket runs.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, c.exit) << c.command << " " << c.args[0] << ": " << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    EXPECT_EQ(Rates(), "6 6 6 1 ");
    // The pause that found no game must not leave an entry behind either.
    EXPECT_EQ(Run("changes", {}, false).out, "No changes made to any world.\n");
}

}  // namespace

}  // namespace Orvanta
