// The capture loop and CaptureProfile against the stand-in engine running as
// a separate process, checked through the engine's request log.

#include "EngineFixture.h"

#include "capture/AgentCountScript.h"
#include "capture/CaptureLoop.h"
#include "connection/SharedMemoryConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

namespace {

using capture_e2e::CountedRows;
using capture_e2e::FastClock;
using capture_e2e::IsCountScript;
using capture_e2e::Scripts;
using capture_e2e::WaitableSink;
using capture_e2e::WorldFile;
using namespace std::chrono_literals;

// The engine's report for a profile of no tick at all has no valid average
// PACE, so a capture of 0 ticks needs an engine that ticks while it serves the
// scripts: slow replies at a fast tick rate let a tick pass after each one.
const std::vector<std::string> kTicksWhileServing{"--tick-rate", "1000", "--slow-ms", "3"};

// Takes args by value, so a shared list such as kTicksWhileServing is copied rather than changed;
// the options in more end up after those in args.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Googletest builds a new fixture for each TEST_F, so the stop flag, the sink and the request
// start fresh in every test. A test that runs the loop more than once has to reset the sink
// itself. Worker threads are locals of the test body and so are gone before these members are
// destroyed.
class CaptureEndToEndTest : public ::testing::Test {
protected:
    // A failed ASSERT in here returns from this helper alone, which is why callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE to end the test as well. Calling it again replaces the engine:
    // the new process is started before the old one is released, so the two need different names.
    void StartEngine(std::vector<std::string> args)
    {
        sim = std::make_unique<Orvanta::Test::SimProcess>(Orvanta::Test::UniqueGameName(), std::move(args));
        ASSERT_TRUE(sim->IsReady()) << sim->Error();
        capture_e2e::PointAt(game, sim->GameName());
    }

    // Runs the loop on the calling thread and returns when it has ended. The sink must have been
    // told so exactly once, so a second Run in one test needs finishedCount set back to 0 first.
    void Run(std::int32_t ticks, bool repeat = false, std::int32_t delaySeconds = 0)
    {
        request.ticks = ticks;
        request.repeat = repeat;
        request.delaySeconds = delaySeconds;
        RunCaptureLoop(game, request, stop, sink, clock);
        EXPECT_EQ(sink.finishedCount, 1);
    }

    // Counts whole scripts that are equal to the given one, not scripts that contain it, in the
    // log as it stands at the time of the call.
    std::size_t Count(const std::string& script) const
    {
        const std::vector<std::string> scripts = Scripts(*sim);
        return static_cast<std::size_t>(std::count(scripts.begin(), scripts.end(), script));
    }

    GameConnection game;
    std::unique_ptr<Orvanta::Test::SimProcess> sim;
    // These tests follow the capture's own scripts; the counts at its start
    // and end have tests of their own.
    CaptureRequest request = [] {
        CaptureRequest r;
        r.countTurnover = false;
        return r;
    }();
    // Atomic because a test may set it on its own thread while the loop reads it on a worker's.
    std::atomic<bool> stop{false};
    WaitableSink sink;
    FastClock clock;
};

// The three numbers after "agents" are the classifier and the fourth is how many there are. 2 21 1
// stands last here on purpose of no order: the report has to sort it in before family 3.
const char* const kWorld = R"(world-name Test Valley
agents 2 1 1 1 pointer 3
agents 0 0 0 1 simple 5
agents 2 0 5 2 simple 4
agents 2 7 5 4 simple 4
agents 2 15 1000 6 compound 120 name=Swimmer
agents 3 0 0 3 simple 10
agents 3 1 1 2 compound 20
agents 4 1 1 2 creature 300
agents 2 21 1 5 simple 8 paused
)";

TEST_F(CaptureEndToEndTest, AWholeCaptureMatchesTheEnginesWorld)
{
    const WorldFile world(kWorld);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    // Read from the steady clock on both sides of the run, so the capture's own time has to fall
    // between the two.
    const CaptureTime before = SteadyCaptureClock().Now();
    Run(20);
    const CaptureTime after = SteadyCaptureClock().Now();

    ASSERT_EQ(sink.errorText, "");
    ASSERT_EQ(sink.reports.size(), 1u);
    const ProfileReport& report = *sink.reports[0];
    EXPECT_EQ(report.source, "Test Valley");
    ASSERT_TRUE(report.capturedAt.has_value());
    EXPECT_GE(*report.capturedAt, before);
    EXPECT_LE(*report.capturedAt, after);
    // The engine goes on ticking between the loop's last reading and the report, so the profile
    // may cover more than the 20 ticks asked for.
    EXPECT_GE(report.profileTicks, 20);

    // One row per classifier in family, genus, species order; wildcard rows
    // count only the agents whose classifier is exactly theirs.
    struct Expected {
        Classifier classifier;
        std::int32_t count;
    };
    const std::vector<Expected> expected{{{0, 0, 0}, 1}, {{2, 0, 5}, 2},     {{2, 1, 1}, 1},
                                         {{2, 7, 5}, 4}, {{2, 15, 1000}, 6}, {{2, 21, 1}, 5},
                                         {{3, 0, 0}, 3}, {{3, 1, 1}, 2},     {{4, 1, 1}, 2}};
    // Fatal on a mismatch, because the loop below indexes the report by the positions of the
    // expected list.
    ASSERT_EQ(report.classifiers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(report.classifiers[i].classifier, expected[i].classifier) << i;
        EXPECT_EQ(report.classifiers[i].worldCount, expected[i].count) << expected[i].classifier.ToString();
    }
    EXPECT_EQ(report.classifiers[4].name, "Swimmer");

    const std::vector<std::string> scripts = Scripts(*sim);
    // Six is the least the checks below need: name, reset, two tick readings, report and count.
    // How many readings there are beyond that depends on timing.
    ASSERT_GE(scripts.size(), 6u);
    EXPECT_EQ(scripts[0], "outs wnam");
    EXPECT_EQ(scripts[1], "dbg: cpro");
    // Adding 2 to i instead of subtracting it from the unsigned size avoids wrapping round. With
    // six scripts, i is 2 and 3, which leaves 4 and 5 to the checks after the loop.
    for (std::size_t i = 2; i + 2 < scripts.size(); ++i) {
        EXPECT_EQ(scripts[i], "outv wtik");
    }
    EXPECT_EQ(scripts[scripts.size() - 2], "dbg: prof");
    EXPECT_EQ(scripts.back(), BuildAgentCountScript(report.classifiers));
    EXPECT_EQ(Count("dbg: spro"), 0u);
}

// An engine whose index treats classifiers holding a 0 as the real one does:
// it lists each of their agents on a row of its own, never profiles family 0,
// and its lookup of 3 0 0 finds 3 1 1 and 4 0 7 instead.
TEST_F(CaptureEndToEndTest, ClassifiersWithZerosAreOneRowEachWithTheirAgentsCounted)
{
    const WorldFile world(std::string("engine-classifier-lookup\n") + kWorld + "agents 4 0 7 2 simple 3\n");
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    Run(20);
    ASSERT_EQ(sink.errorText, "");
    ASSERT_EQ(sink.reports.size(), 1u);
    const ProfileReport& report = *sink.reports[0];

    struct Expected {
        Classifier classifier;
        std::int32_t count;
        std::int32_t engineRows;
    };
    // engineRows is how many of the engine's rows were merged into one. The two agents of 2 0 5
    // come on two rows, while the four of 2 7 5 share one because their classifier holds no 0.
    const std::vector<Expected> expected{{{2, 0, 5}, 2, 2},     {{2, 1, 1}, 1, 1},  {{2, 7, 5}, 4, 1},
                                         {{2, 15, 1000}, 6, 1}, {{2, 21, 1}, 5, 1}, {{3, 0, 0}, 3, 3},
                                         {{3, 1, 1}, 2, 1},     {{4, 0, 7}, 2, 2},  {{4, 1, 1}, 2, 1}};
    ASSERT_EQ(report.classifiers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ClassifierStats& row = report.classifiers[i];
        EXPECT_EQ(row.classifier, expected[i].classifier) << i;
        EXPECT_EQ(row.worldCount, expected[i].count) << expected[i].classifier.ToString();
        EXPECT_EQ(row.engineRows, expected[i].engineRows) << expected[i].classifier.ToString();
    }
    // Every agent of 3 0 0 updated on every profiled tick.
    EXPECT_EQ(report.classifiers[5].totalUpdates, 3 * report.profileTicks);
    // Index 5 is 3 0 0 with its three agents. Over 20 profiled ticks, for example, they make 60
    // updates, or 3.0 per tick.
    EXPECT_DOUBLE_EQ(report.classifiers[5].updatesPerTick, 3.0);

    // Checked before the query below, so that the query's own script can't be the last one in the
    // log.
    EXPECT_EQ(Scripts(*sim).back(), BuildAgentCountScript(report.classifiers));
    // The engine's own lookup answers otherwise, which is why the counts walk:
    // 3 1 1 and 4 0 7 for 3 0 0, every 2 x 5 for 2 0 5.
    EXPECT_EQ(capture_e2e::Query(sim->GameName(), "outv totl 3 0 0 outs \" \" outv totl 2 0 5"), "4 6");
}

TEST_F(CaptureEndToEndTest, SeventyRowsAreCountedInOneScript)
{
    // 69 classifiers and the pointer the engine adds.
    const WorldFile world("classifiers 2 30 1 69 2 simple 5\n");
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    Run(1);
    ASSERT_EQ(sink.errorText, "");
    ASSERT_EQ(sink.reports.size(), 1u);

    // One entry per count script, so the list shows both how many were sent and how many rows went
    // into each.
    std::vector<std::size_t> batchRows;
    for (const std::string& script : Scripts(*sim)) {
        if (IsCountScript(script)) {
            batchRows.push_back(CountedRows(script));
        }
    }
    // The braces make a list with the single element 70, not 70 elements.
    EXPECT_EQ(batchRows, std::vector<std::size_t>{70});

    const std::vector<ClassifierStats>& rows = sink.reports[0]->classifiers;
    ASSERT_EQ(rows.size(), 70u);
    EXPECT_EQ(rows[0].classifier, (Classifier{2, 1, 1}));
    EXPECT_EQ(rows[0].worldCount, 1);
    // The pointer 2 1 1 sorts ahead of genus 30 and has one agent, so the rows with two agents
    // start at index 1.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].worldCount, 2) << rows[i].classifier.ToString();
    }
}

// An engine whose buffer is too small for a batch refuses it before it is
// sent; the rows are counted in smaller scripts, every one of them.
TEST_F(CaptureEndToEndTest, AnEngineWithASmallBufferGetsTheCountsInSmallerScripts)
{
    const WorldFile world("classifiers 2 30 1 69 2 simple 5\n");
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--buffer-size", "600"}));
    // The counts come back in the order of this list, so the pointer at the front belongs to the
    // first count.
    std::vector<Classifier> classifiers{{2, 1, 1}};
    for (std::int32_t species = 1; species <= 69; ++species) {
        classifiers.push_back({2, 30, species});
    }
    RoveraviDirezudada::SharedMemoryConnection connection;
    RoveraviDirezudada::ConnectionSettings settings = connection.GetSettings();
    settings.serverName = sim->GameName();
    settings.autoDetectGame = false;
    settings.sendExecutePrefix = true;
    connection.SetSettings(settings);
    // Counts attempts, including those that don't reach the engine. Set against the engine's log,
    // it shows how many were refused before sending.
    std::size_t tried = 0;
    // Reports failure both when the script can't be sent and when the engine answers with a
    // nonzero code.
    const auto run = [&](const std::string& script, std::string& reply) {
        ++tried;
        std::int32_t code = 0;
        return connection.Execute(script, reply, code) && code == 0;
    };
    const std::optional<std::vector<std::int32_t>> counts = CountAgentsInWorld(classifiers, run);
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ(*counts, [] {
        // Parentheses here, unlike the braces elsewhere: 70 elements with the value 2, of which
        // the first is then set to 1 for the pointer.
        std::vector<std::int32_t> expected(70, 2);
        expected[0] = 1;
        return expected;
    }());
    std::vector<std::size_t> batchRows;
    for (const std::string& script : Scripts(*sim)) {
        batchRows.push_back(CountedRows(script));
    }
    // 70 and 35 are refused unsent; then scripts of 17 rows and the rest.
    EXPECT_EQ(batchRows, (std::vector<std::size_t>{17, 17, 17, 17, 2}));
    EXPECT_EQ(tried, 7u);
}

// A batch reply that breaks the rules is counted again in halves, which the
// engine answers itself here.
TEST_F(CaptureEndToEndTest, BatchRepliesThatBreakTheRulesAreCountedAgainInHalves)
{
    const WorldFile world("agents 2 15 1000 3 simple 5\n");
    std::vector<ClassifierStats> rows(2);
    rows[0].classifier = {2, 1, 1};
    rows[1].classifier = {2, 15, 1000};
    // The engine is told to answer this exact text, so it has to equal the script the loop builds
    // for the same two rows in the same order.
    const std::string batch = BuildAgentCountScript(rows);

    // Only the last reply is well formed, with two counts and then "done". The others lack a
    // count, end in another word, carry extra text or hold a negative count. The real counts are 1
    // and 3, so a 4 and a 0 in the report can only come from the canned reply.
    for (const char* reply : {"4 done", "4 0 ok", "4 0 done extra", "4 -1 done", "4 0 done"}) {
        SCOPED_TRACE(reply);
        // All passes share one fixture, and both Run and the checks below expect exactly one
        // finish and one report.
        sink.reports.clear();
        sink.finishedCount = 0;
        ASSERT_NO_FATAL_FAILURE(
            StartEngine({"--world", world.Path(), "--tick-rate", "1000", "--answer", batch, reply}));
        Run(1);
        EXPECT_EQ(sink.errorText, "");
        ASSERT_EQ(sink.reports.size(), 1u);
        const std::vector<ClassifierStats>& got = sink.reports[0]->classifiers;
        ASSERT_EQ(got.size(), 2u);
        if (std::string(reply) == "4 0 done") {
            EXPECT_EQ(Scripts(*sim).back(), batch);
            EXPECT_EQ(got[0].worldCount, 4);
            EXPECT_EQ(got[1].worldCount, 0);
        } else {
            // Half of two rows is one, so the last script counts 2 15 1000 alone. Its text differs
            // from the canned batch, and the engine gives the real count.
            EXPECT_EQ(Scripts(*sim).back(), BuildAgentCountScript(std::span<const ClassifierStats>(rows).last(1)));
            EXPECT_EQ(got[0].worldCount, 1);
            EXPECT_EQ(got[1].worldCount, 3);
        }
    }
}

TEST_F(CaptureEndToEndTest, AnEngineWithoutProfilerEndsAfterTheReset)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--no-profiler"}));
    Run(20);
    EXPECT_EQ(sink.errorText,
              "This version of the game has no agent profiler. Use an engine built with -DAGENT_PROFILER.");
    // The log ends at the reset: no tick reading, no report and no "dbg: spro" follow it.
    EXPECT_EQ(Scripts(*sim), (std::vector<std::string>{"outs wnam", "dbg: cpro"}));
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(CaptureEndToEndTest, ATickCounterGoingBackwardsStopsTheProfiler)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "0", "--ticks-backwards", "2"}));
    Run(100);
    EXPECT_EQ(sink.errorText, "The game's tick counter went backwards during profiling.");
    // The stop script comes last, so after the bad reading neither the report nor the agent counts
    // are asked for.
    EXPECT_EQ(Scripts(*sim),
              (std::vector<std::string>{"outs wnam", "dbg: cpro", "outv wtik", "outv wtik", "outv wtik", "dbg: spro"}));
}

TEST_F(CaptureEndToEndTest, AStopWhileWaitingStopsTheProfilerAndEndsWithoutError)
{
    // With the tick counter standing still, the wait for 100 ticks can't end by itself, so only
    // the stop can finish this run.
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "0"}));
    capture_e2e::StoppableThread worker(stop, [this] { Run(100); });
    // Waiting for this text makes sure the stop arrives after the reset, while the loop waits for
    // ticks. Any earlier, there might be no profiler to stop.
    EXPECT_TRUE(sink.WaitUntil([this] {
        return std::find(sink.progress.begin(), sink.progress.end(), "Profiling... 0 of 100 ticks") !=
               sink.progress.end();
    }));
    worker.Join();
    EXPECT_EQ(sink.errorText, "");
    EXPECT_TRUE(sink.reports.empty());
    EXPECT_EQ(Scripts(*sim).back(), "dbg: spro");
    EXPECT_EQ(Count("dbg: prof"), 0u);
}

TEST_F(CaptureEndToEndTest, AStopDuringThePauseEndsWithin200MillisecondsWithNoFurtherScript)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine(kTicksWhileServing));
    // The pause has to last real time for the measurement below, so the loop is called directly
    // with this clock instead of through Run.
    SteadyCaptureClock realClock;
    request.ticks = 0;
    request.repeat = true;
    request.delaySeconds = 30;
    capture_e2e::StoppableThread worker(stop, [&] { RunCaptureLoop(game, request, stop, sink, realClock); });
    // Also wakes when the loop has finished, so a failed capture shows its error in the next check
    // instead of using up the wait.
    ASSERT_TRUE(sink.WaitUntil([this] { return !sink.reports.empty() || sink.finishedCount > 0; }));
    ASSERT_EQ(sink.finishedCount, 0) << sink.errorText;
    std::this_thread::sleep_for(300ms);  // well into the pause
    const std::size_t requestsBefore = sim->Requests().size();
    // Taken before the flag is set, so the measured time covers the loop's whole reaction.
    const auto stopAt = std::chrono::steady_clock::now();
    stop = true;
    ASSERT_TRUE(sink.WaitForFinished());
    worker.Join();

    EXPECT_EQ(sink.errorText, "");
    // One slice of 200 ms at most, with room for a loaded machine.
    EXPECT_LT(sink.finishedAt - stopAt, 600ms);
    EXPECT_EQ(sim->Requests().size(), requestsBefore);
    EXPECT_EQ(sink.reports.size(), 1u);
}

TEST_F(CaptureEndToEndTest, ZeroTicksRepeatedWithoutDelayInAWorldNamedWithSpaces)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine(With({"--world-name", "   "}, kTicksWhileServing)));
    // Ends the repetition from within: false after the first report, true after the second.
    // Without it, a repeat with no delay would go on.
    sink.onCaptured = [this](std::size_t reports) { stop = reports == 2; };
    Run(0, true, 0);
    EXPECT_EQ(sink.errorText, "");
    ASSERT_EQ(sink.reports.size(), 2u);
    for (const auto& report : sink.reports) {
        // A world name of nothing but spaces counts as no name, so the report falls back to this
        // text.
        EXPECT_EQ(report->source, "Running game");
    }
    EXPECT_EQ(std::count(sink.progress.begin(), sink.progress.end(), "Collecting results after 0 ticks..."), 2);
    EXPECT_EQ(Count("dbg: cpro"), 2u);
    // One tick reading for each of the two captures: with 0 ticks to wait for, the first reading
    // is enough.
    EXPECT_EQ(Count("outv wtik"), 2u);
    EXPECT_EQ(Count("dbg: spro"), 0u);
}

TEST_F(CaptureEndToEndTest, NoEngineEndsWithTheConnectionTextNamingTheNamesTried)
{
    ASSERT_NO_FATAL_FAILURE(StartEngine({}));  // another game, to show that nothing reaches it
    const std::string absent = Orvanta::Test::UniqueGameName();
    // Replaces the name StartEngine set, so the connection looks for a game that doesn't exist
    // while the other one runs.
    capture_e2e::PointAt(game, absent);
    Run(20);
    EXPECT_EQ(sink.errorText, "Couldn't connect to the game.\n\nNo running Creatures engine found (tried: " + absent +
                                  ")\n\nMake sure the game is running, then check Profile > Connection settings.");
    EXPECT_EQ(sink.progress, std::vector<std::string>{"Connecting..."});
    EXPECT_TRUE(sim->Requests().empty());
}

}  // namespace

}  // namespace Orvanta
