// orvanta-cli scripts, pause, slow, undo and changes run in-process against
// the stand-in engine: what they print, their exit codes, and the record
// of changes they share.

#include "tests/capture/e2e/EngineFixture.h"

#include "capture/ChangesRecord.h"
#include "capture/Remedies.h"
#include "cli/CaptureRepeat.h"
#include "cli/RemedyCommands.h"
#include "cli/ScriptsCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::Query;
using capture_e2e::WorldFile;

// The timer script holds an escape character, which is shown, not sent.
const char* const kWorld = "world-name Orchard\n"
                           "agents 2 1 1 1 pointer 3\n"
                           "agents 2 13 7 3 simple 5 tick=6 timer=20 name=Bee hive\n"
                           "agents 2 13 7 1 simple 5 tick=1 paused name=Bee hive\n"
                           "agents 4 1 1 1 creature 300\n"
                           "script 2 13 7 9 addv va00 1\\n* \x1b escapes\n"
                           "script 2 13 7 1 outs \"buzz\"\n";

// Calls the command functions directly with string streams, so a test sees their output and return
// code without starting the program. The commands of a test share the game connection, the streams
// and the record file. The streams keep what earlier commands wrote, so a test clears them with
// str("") before it compares a whole text.
class RemedyCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh engine with a name of its own for each test, so a change made in one test can't
        // show up in another.
        sim = std::make_unique<Orvanta::Test::SimProcess>(Orvanta::Test::UniqueGameName(),
                                                          std::vector<std::string>{"--world", world.Path()});
        ASSERT_TRUE(sim->IsReady()) << sim->Error();
    }

    // Takes any options type that has game and autoDetect and returns the changed copy. Detection
    // is off so that the command can reach just this test's engine, not another game that happens
    // to run.
    template <typename Options>
    Options Aimed(Options options) const
    {
        options.game = sim->GameName();
        options.autoDetect = false;
        return options;
    }

    // Asks the engine, not the command, for the timer rate of each 2 13 7 agent, each followed by
    // a space: "6 6 6 1 " for the untouched world.
    std::string Rates() { return Query(sim->GameName(), "enum 2 13 7 outv tick outs \" \" next"); }

    WorldFile world{kWorld};
    Orvanta::Test::TemporaryFolder folder{"remedy-cli"};
    // Keeps the record in the test's own folder, so runs don't share changes. It uses folder and
    // so must be declared after it.
    std::string record = (folder / "changes.txt").string();
    GameConnection game;
    std::ostringstream out;
    std::ostringstream err;
    // Declared last and so destroyed first: the engine is stopped before its world file and the
    // folder go away.
    std::unique_ptr<Orvanta::Test::SimProcess> sim;
};

TEST_F(RemedyCliTest, ScriptsListsEventsRatesPausedAgentsAndTheTimerSource)
{
    Cli::ScriptsOptions options = Aimed(Cli::ScriptsOptions{});
    options.classifier = {2, 13, 7};
    EXPECT_EQ(Cli::RunScripts(options, game, out, err), 0) << err.str();
    // Follows from the world: 3 agents at rate 6 and 1 at rate 1 make 4, the last one is paused,
    // and a rate of 1 means its timer script runs every tick.
    EXPECT_EQ(out.str(),
              "Classifier 2 13 7\n\nEvent scripts: 2\n  1   Activate 1\n  9   Timer\n\nAgents: 4, paused: 1\n"
              "Timer rates (ticks):\n  1: 1 agent\n  6: 3 agents\n\n1 agent runs its timer script every tick.\n\n"
              "Timer script:\naddv va00 1\n* \\x1B escapes\n");

    out.str("");
    // With an event chosen, the script's source is printed alone, without the listing.
    options.sourceEvent = 1;
    EXPECT_EQ(Cli::RunScripts(options, game, out, err), 0);
    EXPECT_EQ(out.str(), "outs \"buzz\"\n");
    // The classifier has no script for event 2. That is a failed request, exit 1, not a usage
    // error.
    options.sourceEvent = 2;
    EXPECT_EQ(Cli::RunScripts(options, game, out, err), 1);
    EXPECT_EQ(err.str(), "orvanta-cli scripts: no script for event 2 runs for 2 13 7.\n");
}

TEST_F(RemedyCliTest, SlowThenPauseThenUndoAllRestoresEverythingAndEmptiesTheRecord)
{
    Cli::SlowOptions slow = Aimed(Cli::SlowOptions{});
    slow.classifier = {2, 13, 7};
    slow.factor = 4;
    slow.recordPath = record;
    ASSERT_EQ(Cli::RunSlow(slow, game, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "Slowed the timers of 4 agents of 2 13 7 by 4.\n'orvanta-cli undo' restores them.\n");
    // Each rate is multiplied by the factor: 6 becomes 24 and 1 becomes 4.
    EXPECT_EQ(Rates(), "24 24 24 4 ");

    Cli::PauseOptions pause = Aimed(Cli::PauseOptions{});
    pause.classifier = {2, 13, 7};
    pause.recordPath = record;
    // One of the four agents was paused before this, so undo has to bring back a mix and not
    // merely resume them all.
    ASSERT_EQ(Cli::RunPause(pause, game, out, err), 0) << err.str();

    out.str("");
    EXPECT_EQ(Cli::RunChanges({record}, out, err), 0);
    const std::string listing = out.str();
    EXPECT_NE(listing.find("1. "), std::string::npos);
    // The line break and "2. " at the end show that the slow is listed before the later pause.
    EXPECT_NE(listing.find(" / Orchard  Slow 2 13 7 by 4, 4 agents\n2. "), std::string::npos) << listing;
    EXPECT_NE(listing.find("Pause 2 13 7, 4 agents\n"), std::string::npos) << listing;

    // A second game connection stands for another program.
    GameConnection other;
    Cli::UndoOptions undo = Aimed(Cli::UndoOptions{});
    undo.recordPath = record;
    undo.all = true;
    out.str("");
    ASSERT_EQ(Cli::RunUndo(undo, other, out, err), 0) << err.str();
    // Changes are undone newest first: the pause was made last and goes first.
    EXPECT_EQ(out.str(), "Undid Pause 2 13 7: 4 restored.\nUndid Slow 2 13 7 by 4: 4 restored.\n");
    EXPECT_EQ(Rates(), "6 6 6 1 ");
    // The fourth agent is paused again, as the world file had it; the three that were running run
    // again.
    EXPECT_EQ(Query(sim->GameName(), "enum 2 13 7 outv paus next"), "0001");
    out.str("");
    // An empty record is no error, so undoing twice exits 0 both times.
    EXPECT_EQ(Cli::RunUndo(undo, other, out, err), 0);
    EXPECT_EQ(out.str(), "No changes to undo.\n");
}

TEST_F(RemedyCliTest, RefusalsAndADamagedRecordExitAsKillDoesAndTouchNothing)
{
    Cli::PauseOptions pause = Aimed(Cli::PauseOptions{});
    pause.recordPath = record;
    pause.classifier = {4, 1, 1};
    EXPECT_EQ(Cli::RunPause(pause, game, out, err), 64);
    EXPECT_EQ(err.str(), std::string("orvanta-cli pause: ") + kRemedyNotEligibleText + "\n");
    Cli::SlowOptions slow = Aimed(Cli::SlowOptions{});
    slow.recordPath = record;
    slow.classifier = {2, 13, 7};
    slow.factor = 0;
    EXPECT_EQ(Cli::RunSlow(slow, game, out, err), 64);

    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before RunSlow reads it. The change is opened but has no end line.
    std::ofstream(record, std::ios::binary) << "orvanta-changes 1\nchange a\n";
    err.str("");
    slow.factor = 2;
    EXPECT_EQ(Cli::RunSlow(slow, game, out, err), 1);
    EXPECT_NE(err.str().find("is damaged: line 2: the change a has no \"end\" line\nThe file was left as it is.\n"),
              std::string::npos)
        << err.str();
    // The factor was valid this time, so the unchanged rates show that a damaged record stops the
    // command before it alters an agent.
    EXPECT_EQ(Rates(), "6 6 6 1 ");

    Cli::ScriptsOptions scripts;
    // Built from this engine's unique name, so no running game should answer to it; the short
    // timeout keeps the wait brief.
    scripts.game = "Orvanta no such game " + sim->GameName();
    scripts.autoDetect = false;
    scripts.timeoutMs = 200;
    scripts.classifier = {2, 13, 7};
    EXPECT_EQ(Cli::RunScripts(scripts, game, out, err), 2);
}

TEST_F(RemedyCliTest, CaptureRepeatWritesEachRunToAFileOfItsOwn)
{
    // The run number goes before the extension, padded to the width of the run count: run 3 of 12
    // gives 03, run 3 of 9 gives 3. A dot in a folder name is no extension, a single run keeps its
    // name, and "-" is left as it is.
    EXPECT_EQ(Cli::RunOutputPath("runs/base.csv", 3, 12), "runs/base-03.csv");
    EXPECT_EQ(Cli::RunOutputPath("runs.d/base", 3, 9), "runs.d/base-3");
    EXPECT_EQ(Cli::RunOutputPath("base.csv", 1, 1), "base.csv");
    EXPECT_EQ(Cli::RunOutputPath("-", 2, 3), "-");

    Cli::CaptureOptions options = Aimed(Cli::CaptureOptions{});
    options.ticks = 5;
    options.output = (folder / "run.csv").string();
    std::atomic<bool> stop{false};
    // Passed in place of a real clock.
    capture_e2e::FastClock clock;
    ASSERT_EQ(Cli::RunRepeatedCapture(options, 3, game, stop, clock, out, err), 0) << err.str();
    for (const char* name : {"run-1.csv", "run-2.csv", "run-3.csv"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
    // With several runs the plain name is not written, just the numbered ones.
    EXPECT_FALSE(std::filesystem::exists(folder / "run.csv"));
    EXPECT_EQ(Cli::RunRepeatedCapture(options, 0, game, stop, clock, out, err), 64);
}

}  // namespace

}  // namespace Orvanta
