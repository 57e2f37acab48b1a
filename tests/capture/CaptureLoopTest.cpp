/*
 * Checks RunCaptureLoop from connecting to the final Finished call, without an engine and without
 * waiting. The fixture answers the loop's scripts from settable fields, while the fake clock and
 * the recording sink note its sleeps and calls. Because everything runs on one thread, a stop or a
 * changed answer has to come from a hook: onScript, onConnect, onSleep or onCaptured. A test sets
 * the answers, calls Run, and then compares the events, the scripts sent and the sleeps. Later
 * runs in one test keep these records, apart from what the test clears.
 */
#include "capture/CaptureLoop.h"

#include "CaptureFakes.h"
#include "FakeConnection.h"
#include "ProfileText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

using capture_test::FakeAnswer;
using capture_test::FakeClock;
using capture_test::FakeConnection;
using capture_test::RecordingSink;
using capture_test::SinkEvent;
using namespace std::chrono_literals;

const std::string kNoProfiler =
    "This version of the game has no agent profiler. Use an engine built with -DAGENT_PROFILER.";

// The loop against a fake engine, a fake clock and a recording sink. Each
// script has a settable answer; tick readings are answered in turn, the last
// one repeated.
class CaptureLoopTest : public ::testing::Test {
protected:
    CaptureLoopTest()
    {
        // The connection calls back into this fixture, so the answers can be changed right up to
        // the moment a script is sent.
        auto connection =
            std::make_unique<FakeConnection>([this](const std::string& script) { return Answer(script); });
        // Taken before the move, because game then owns the connection. The pointer is valid as
        // long as game keeps it.
        fake = connection.get();
        game = std::make_unique<GameConnection>(std::move(connection));
    }

    FakeAnswer Answer(const std::string& script)
    {
        // Runs before the answer is chosen, so a hook can still change the answer to this very
        // script.
        if (onScript) {
            onScript(script);
        }
        if (script == "outs wnam") {
            return worldName;
        }
        if (script == "dbg: cpro") {
            return cpro;
        }
        if (script == "dbg: spro") {
            return spro;
        }
        if (script == "dbg: prof") {
            return prof;
        }
        if (script == "outv wtik") {
            // With readings 5000, 5020 and 5041, the fourth and later reads get 5041 again. An
            // empty list would make the index wrap around and at() throw.
            const std::size_t i = tickReads < ticks.size() ? tickReads : ticks.size() - 1;
            // Goes on counting past the last reading, so it is the number of tick scripts
            // answered.
            ++tickReads;
            return ticks.at(i);
        }
        return FakeAnswer::Reply("3 4 done");  // the agent-count batch of the two rows
    }

    void SetTicks(const std::vector<std::int32_t>& readings)
    {
        // Replaces the readings but leaves tickReads alone; a test that runs several captures with
        // new readings has to set it back to 0.
        ticks.clear();
        for (const std::int32_t t : readings) {
            ticks.push_back(FakeAnswer::Reply(std::to_string(t) + "\n"));
        }
    }

    bool countTurnover = false;

    void Run(std::int32_t ticksRequested, bool repeat = false, std::int32_t delaySeconds = 0)
    {
        CaptureRequest request;
        request.ticks = ticksRequested;
        request.repeat = repeat;
        request.delaySeconds = delaySeconds;
        // These tests follow the capture's own scripts; the counts at its
        // start and end have tests of their own.
        request.countTurnover = countTurnover;
        // Returns only when the loop has ended. stop isn't reset here, so a request left over from
        // an earlier run ends the next one at once.
        RunCaptureLoop(*game, request, stop, sink, clock);
    }

    // The Finished text, after checking that Finished came exactly once, last.
    std::string FinishedText() const
    {
        // Counts over all recorded events, which is why a test with several runs clears
        // sink.events between them.
        EXPECT_EQ(sink.FinishedCount(), 1);
        if (sink.events.empty() || sink.events.back().kind != SinkEvent::Finished) {
            ADD_FAILURE() << "Finished is not the last event";
            return "<none>";
        }
        return sink.events.back().text;
    }

    std::size_t CountScripts(const std::string& script) const
    {
        std::size_t n = 0;
        for (const std::string& s : fake->scripts) {
            n += s == script ? 1u : 0u;
        }
        return n;
    }

    FakeAnswer worldName = FakeAnswer::Reply("Test World\n");
    FakeAnswer cpro = FakeAnswer::Reply("");
    FakeAnswer spro = FakeAnswer::Reply("");
    // Two classifiers, matching the two counts in the batch answer. The text states 1200 ticks, so
    // shorter waits are covered by it.
    FakeAnswer prof = FakeAnswer::Reply(capture_test::ProfileText({{2, 15, 1000}, {3, 0, 0}}));
    std::vector<FakeAnswer> ticks{FakeAnswer::Reply("0")};
    std::size_t tickReads = 0;
    std::function<void(const std::string&)> onScript;

    FakeConnection* fake = nullptr;
    std::unique_ptr<GameConnection> game;
    std::atomic<bool> stop{false};
    RecordingSink sink;
    FakeClock clock;
};

TEST_F(CaptureLoopTest, AWholeCaptureReportsItsProgressAndDeliversTheReport)
{
    // Measured from the first reading, the elapsed ticks are 0, 20 and 41. The third is the first
    // to reach 40, so the loop collects then and reports the real 41.
    SetTicks({5000, 5020, 5041});
    Run(40);

    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(sink.ProgressTexts(),
              (std::vector<std::string>{"Connecting...", "Resetting the profiler...", "Profiling... 0 of 40 ticks",
                                        "Profiling... 20 of 40 ticks", "Collecting results after 41 ticks..."}));
    std::vector<int> gauges;
    for (const SinkEvent& e : sink.events) {
        if (e.kind == SinkEvent::Progress) {
            gauges.push_back(e.gauge);
        }
    }
    // -1 stands for the steps before any ticks are counted. The last gauge is 40, the number
    // requested, even though 41 ticks passed.
    EXPECT_EQ(gauges, (std::vector<int>{-1, -1, 0, 20, 40}));
    // One second between readings and none after the last: three readings, two sleeps.
    EXPECT_EQ(clock.sleeps, (std::vector<std::chrono::milliseconds>{1000ms, 1000ms}));

    // The last script is the batch of agent counts. Its text isn't checked here, so it is compared
    // with itself; only its place and the number of scripts count.
    EXPECT_EQ(fake->scripts, (std::vector<std::string>{"outs wnam", "dbg: cpro", "outv wtik", "outv wtik", "outv wtik",
                                                       "dbg: prof", fake->scripts.back()}));
    // Fetching the results ends a successful capture; the profiler isn't stopped separately.
    EXPECT_EQ(CountScripts("dbg: spro"), 0u);

    const auto reports = sink.Reports();
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_NE(reports[0], nullptr);
    EXPECT_EQ(reports[0]->source, "Test World");
    // The time is taken after both sleeps, not at the start of the capture.
    EXPECT_EQ(reports[0]->capturedAt, clock.start + 2000ms);
    ASSERT_EQ(reports[0]->classifiers.size(), 2u);
    // The counts 3 and 4 from the batch answer belong to the rows in report order.
    EXPECT_EQ(reports[0]->classifiers[0].worldCount, 3);
    EXPECT_EQ(reports[0]->classifiers[1].worldCount, 4);
    ASSERT_GE(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[sink.events.size() - 2].kind, SinkEvent::Captured);
}

// The progress must not claim to connect either: the first text is already the one for the reset.
TEST_F(CaptureLoopTest, AnOpenConnectionIsNotConnectedAgain)
{
    fake->connected = true;
    Run(0);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(fake->connectCalls, 0);
    EXPECT_EQ(sink.ProgressTexts().front(), "Resetting the profiler...");
}

TEST_F(CaptureLoopTest, NoGameEndsWithTheConnectionTextAndSendsNothing)
{
    fake->connectError = "No running Creatures engine found (tried: Docking Station, Creatures 3)";
    Run(40);
    EXPECT_EQ(FinishedText(), "Couldn't connect to the game.\n\n"
                              "No running Creatures engine found (tried: Docking Station, Creatures 3)\n\n"
                              "Make sure the game is running, then check Profile > Connection settings.");
    EXPECT_TRUE(fake->scripts.empty());
    EXPECT_EQ(sink.ProgressTexts(), std::vector<std::string>{"Connecting..."});
}

TEST_F(CaptureLoopTest, AStopWhileConnectingFailsIsNoError)
{
    fake->connectError = "No running Creatures engine found (tried: Docking Station)";
    // The stop arrives during the attempt that then fails. The user has given up by then, so the
    // failure isn't shown.
    fake->onConnect = [this] { stop = true; };
    Run(40);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_TRUE(fake->scripts.empty());
}

TEST_F(CaptureLoopTest, AStopBeforeTheStartOrAroundTheWorldNameSendsNoProfilerScript)
{
    stop = true;
    Run(40);
    EXPECT_EQ(FinishedText(), "");
    // The only event is Finished, without even a "Connecting..." before it.
    EXPECT_EQ(sink.events.size(), 1u);
    EXPECT_TRUE(fake->scripts.empty());

    sink.events.clear();
    stop = false;
    // The stop comes while the name is being answered, so the loop must look again before it
    // resets the profiler.
    onScript = [this](const std::string& script) {
        if (script == "outs wnam") {
            stop = true;
        }
    };
    Run(40);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(fake->scripts, std::vector<std::string>{"outs wnam"});
}

// The profiler never started, so no stop script may follow.
TEST_F(CaptureLoopTest, AnEngineWithoutProfilerEndsAfterTheReset)
{
    cpro = FakeAnswer::Reply("Agent profiler not compiled in this engine", 1);
    Run(40);
    EXPECT_EQ(FinishedText(), kNoProfiler);
    EXPECT_EQ(fake->scripts.back(), "dbg: cpro");
    EXPECT_EQ(CountScripts("dbg: spro"), 0u);
}

TEST_F(CaptureLoopTest, AFailedResetEndsWithItsMessage)
{
    // The code 0 means success, yet a reset should answer with nothing; any text counts as a
    // failure and is passed on.
    cpro = FakeAnswer::Reply("unexpected output", 0);
    Run(40);
    EXPECT_EQ(FinishedText(), "Couldn't reset the profiler (DBG: CPRO). unexpected output");
    EXPECT_EQ(fake->scripts.back(), "dbg: cpro");
}

TEST_F(CaptureLoopTest, ATickReadingFailureStopsTheProfilerAndKeepsItsOwnText)
{
    // The first reading is good, so the profiler is running when the second fails. It must be
    // stopped, and the failure to stop it mustn't replace the first error.
    ticks = {FakeAnswer::Reply("100"), FakeAnswer::Reply("lots")};
    spro = FakeAnswer::Fail("Timeout waiting for response");  // outranked by the waiting-phase error
    Run(40);
    EXPECT_EQ(FinishedText(), "Couldn't read the game's tick counter during profiling. "
                              "The game returned \"lots\" instead of a numeric tick count.");
    EXPECT_EQ(fake->scripts.back(), "dbg: spro");
    EXPECT_TRUE(sink.Reports().empty());
}

TEST_F(CaptureLoopTest, ATickCounterGoingBackwardsStopsTheProfiler)
{
    // The step is -10, which is told apart from a counter that passes the largest int, as in the
    // next test.
    SetTicks({5000, 4990});
    Run(40);
    EXPECT_EQ(FinishedText(), "The game's tick counter went backwards during profiling.");
    EXPECT_EQ(fake->scripts.back(), "dbg: spro");
    EXPECT_EQ(CountScripts("dbg: prof"), 0u);
}

TEST_F(CaptureLoopTest, ATickCounterPassingTheLargestIntStillCountsForwards)
{
    // The difference is taken modulo 2 to the power 32: 4294967296 - 2 * 2147483600 = 96 ticks
    // forwards.
    SetTicks({2147483600, -2147483600});
    Run(40);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(sink.ProgressTexts().back(), "Collecting results after 96 ticks...");
}

TEST_F(CaptureLoopTest, StopWhileWaitingStopsTheProfilerWithoutAReport)
{
    SetTicks({100, 110, 120});
    // The second sleep follows the second reading, so 120 is never read. The stop is noticed after
    // the sleep and before another script.
    clock.onSleep = [this](std::size_t sleeps) { stop = sleeps == 2; };
    Run(1200);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(fake->scripts.back(), "dbg: spro");
    EXPECT_EQ(CountScripts("outv wtik"), 2u);
    EXPECT_EQ(CountScripts("dbg: prof"), 0u);
    EXPECT_TRUE(sink.Reports().empty());
}

// A stop request gives an empty error text only if the profiler was really stopped. Otherwise it
// may still be running, and the user is told.
TEST_F(CaptureLoopTest, AFailedStopAfterAStopRequestIsReported)
{
    clock.onSleep = [this](std::size_t) { stop = true; };
    spro = FakeAnswer::Reply("Agent profiler not compiled in", 1);
    Run(1200);
    EXPECT_EQ(FinishedText(), "Couldn't stop the profiler (DBG: SPRO). Agent profiler not compiled in");
}

TEST_F(CaptureLoopTest, APausedGameKeepsPollingAtTheSameCount)
{
    // A single reading is repeated for ever, as in a paused game. The loop has no limit of its own
    // for this; only the stop ends it.
    SetTicks({700});
    clock.onSleep = [this](std::size_t sleeps) { stop = sleeps == 4; };
    Run(10);
    EXPECT_EQ(FinishedText(), "");
    const std::vector<std::string> texts = sink.ProgressTexts();
    // Two texts before the profiling starts and one for each of the four readings.
    ASSERT_EQ(texts.size(), 6u);
    for (std::size_t i = 2; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], "Profiling... 0 of 10 ticks");
    }
    EXPECT_EQ(CountScripts("outv wtik"), 4u);
}

TEST_F(CaptureLoopTest, ZeroTicksCollectsAfterTheFirstReading)
{
    // The first reading gives 0 elapsed ticks, which already meets a request for 0, so there is no
    // sleep.
    SetTicks({123});
    Run(0);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(sink.ProgressTexts().back(), "Collecting results after 0 ticks...");
    // The last three events are the collecting progress, Captured and Finished, so this is the
    // collecting one.
    EXPECT_EQ(sink.events[sink.events.size() - 3].gauge, 0);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(sink.Reports().size(), 1u);
}

TEST_F(CaptureLoopTest, ANegativeTickRequestIsComparedAsUnsigned)
{
    // -1 asks for 4294967295 ticks: a large jump is still not enough.
    SetTicks({0, 2000000000});
    clock.onSleep = [this](std::size_t sleeps) { stop = sleeps == 2; };
    Run(-1);
    EXPECT_EQ(FinishedText(), "");
    // The text still shows the request as it was given.
    EXPECT_EQ(sink.ProgressTexts().back(), "Profiling... 2000000000 of -1 ticks");
    EXPECT_EQ(fake->scripts.back(), "dbg: spro");
}

TEST_F(CaptureLoopTest, AWorldWithoutANameGivesRunningGame)
{
    // Only blanks, nothing, an error code and no reply at all: the name is just a label, so none
    // of these may end the capture.
    for (const FakeAnswer& answer : {FakeAnswer::Reply("   \n"), FakeAnswer::Reply("", 0), FakeAnswer::Reply("oops", 1),
                                     FakeAnswer::Fail("Timeout waiting for response")}) {
        sink.events.clear();
        worldName = answer;
        Run(0);
        EXPECT_EQ(FinishedText(), "");
        ASSERT_EQ(sink.Reports().size(), 1u);
        EXPECT_EQ(sink.Reports()[0]->source, "Running game");
    }
}

TEST_F(CaptureLoopTest, ReportFailures)
{
    // The same reply as to a failed reset gives the same text, whichever script gets it first.
    prof = FakeAnswer::Reply("Agent profiler not compiled in this engine", 1);
    Run(0);
    EXPECT_EQ(FinishedText(), kNoProfiler);

    sink.events.clear();
    // A reply that arrives but can't be read gives the parser's message, with its line number.
    prof = FakeAnswer::Reply("garbage");
    Run(0);
    EXPECT_EQ(FinishedText(), "Couldn't get profiling results (DBG: PROF). "
                              "line 1: Expected a header like 'Profile ticks: 1200 Average PACE: 1.0'.");

    sink.events.clear();
    prof = FakeAnswer::Fail("Engine process has exited");
    Run(0);
    EXPECT_EQ(FinishedText(), "Couldn't get profiling results (DBG: PROF). Engine process has exited");
    // Covers all three runs: once the results have been asked for, no stop script is sent, even if
    // that fails.
    EXPECT_EQ(CountScripts("dbg: spro"), 0u);
}

TEST_F(CaptureLoopTest, RepeatWithoutDelayStartsTheNextCaptureAtOnce)
{
    // The report is recorded before the hook runs, so the stop is set while the third one is being
    // delivered and no fourth capture starts.
    sink.onCaptured = [this](std::size_t) { stop = sink.Reports().size() == 3; };
    Run(0, true, 0);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(sink.Reports().size(), 3u);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(CountScripts("dbg: cpro"), 3u);
    EXPECT_EQ(CountScripts("dbg: spro"), 0u);
    // Each capture connects anew instead of keeping the connection of the one before.
    EXPECT_EQ(fake->connectCalls, 3);
}

TEST_F(CaptureLoopTest, ThePauseIsServedInSlicesOf200Milliseconds)
{
    // The stop after the second report leaves exactly one pause, of 1 second: 5 slices of 200
    // milliseconds.
    sink.onCaptured = [this](std::size_t) { stop = sink.Reports().size() == 2; };
    Run(0, true, 1);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(clock.sleeps, std::vector<std::chrono::milliseconds>(5, 200ms));
}

TEST_F(CaptureLoopTest, AStopDuringThePauseEndsAtTheNextSliceWithNoFurtherScript)
{
    // The pause of 30 seconds would take 150 slices; the stop is seen after the first. The
    // profiler isn't running during a pause, so nothing has to be stopped.
    clock.onSleep = [this](std::size_t) { stop = true; };
    Run(0, true, 30);
    EXPECT_EQ(FinishedText(), "");
    EXPECT_EQ(clock.sleeps, std::vector<std::chrono::milliseconds>{200ms});
    EXPECT_NE(fake->scripts.back().find("outs \"done\""), std::string::npos);  // the count batch was last
    EXPECT_EQ(sink.Reports().size(), 1u);
}

TEST_F(CaptureLoopTest, AnErrorAfterRepeatedCapturesComesLastAfterEveryReport)
{
    int captures = 0;
    sink.onCaptured = [&](std::size_t) {
        if (++captures == 2) {
            // Changed while the second report is delivered, so the reset of the third capture is
            // the first to get it.
            cpro = FakeAnswer::Reply("Agent profiler not compiled in this engine", 1);
        }
    };
    Run(0, true, 0);
    // Finished comes once for the whole loop, not once for each capture.
    EXPECT_EQ(FinishedText(), kNoProfiler);
    EXPECT_EQ(sink.Reports().size(), 2u);
}

}  // namespace

// A report that covers fewer ticks than were waited for (someone reset the
// profiler meanwhile), or one from another engine process than took the
// reset, is no capture of what was asked; a tick or two short is.
TEST_F(CaptureLoopTest, AReportMustCoverTheTicksWaitedForFromTheSameEngine)
{
    struct Case {
        std::vector<std::int32_t> readings;  // the report says 1200 ticks
        bool engineReplaced;
        std::string finished;
    };
    // The report may be up to 2 ticks short: 1202 - 1200 = 2 is accepted, 1203 - 1200 = 3 is not.
    // The last row has matching ticks, so only the change of engine can refuse it.
    const Case cases[] = {
        {{0, 1200}, false, ""},
        {{0, 1202}, false, ""},
        {{0, 1203},
         false,
         "The game's profile covers only 1200 of the 1203 ticks waited for: another program may have reset its "
         "profiler during the capture."},
        {{0, 2400},
         false,
         "The game's profile covers only 1200 of the 2400 ticks waited for: another program may have reset its "
         "profiler during the capture."},
        {{0, 1200},
         true,
         "The game was restarted or replaced during profiling, so the results don't belong to this capture."},
    };
    for (const Case& c : cases) {
        sink.events.clear();
        // SetTicks doesn't do this; without it the second case would start at its last reading and
        // see no ticks pass.
        tickReads = 0;
        SetTicks(c.readings);
        // Set back for each case, as a replaced engine leaves the other id behind.
        fake->engineProcessId = 4242;
        onScript = [this, &c](const std::string& script) {
            // The id changes just before the results are answered, after the reset was taken by
            // the first process.
            if (script == "dbg: prof" && c.engineReplaced) {
                fake->engineProcessId = 5151;
            }
        };
        // Only 1 tick is asked for, so the second reading always ends the wait. The report is
        // measured against the ticks that really passed, not against this request.
        Run(1);
        EXPECT_EQ(FinishedText(), c.finished) << c.readings.back();
        EXPECT_EQ(sink.Reports().size(), c.finished.empty() ? 1u : 0u) << c.readings.back();
    }
}

// Once the engine has left a reply owed, the rest of the capture doesn't wait
// for it again (the stop fails at once unless the answer has come), and the
// next capture gives it a full wait again.
TEST_F(CaptureLoopTest, AnEngineThatStoppedAnsweringIsNotWaitedForAgain)
{
    SetTicks({0, 10});
    ticks[1] = FakeAnswer::Fail("Timeout waiting for response");
    std::vector<bool> waitedAtStop;
    onScript = [this, &waitedAtStop](const std::string& script) {
        // The hook runs before the read is counted, so 1 means that the second reading, the one
        // that fails, is being asked for.
        if (script == "outv wtik" && tickReads == 1) {
            fake->owesReply = true;
        }
        if (script == "dbg: spro") {
            // Notes the setting at the moment of the stop; afterwards it has already been put
            // back.
            waitedAtStop.push_back(fake->waitForOwedReply);
        }
    };
    Run(40);
    EXPECT_EQ(FinishedText(), "Couldn't read the game's tick counter during profiling. Timeout waiting for response");
    // One entry also shows that the stop script was sent exactly once, even though the engine had
    // stopped answering.
    EXPECT_EQ(waitedAtStop, std::vector<bool>{false});
    EXPECT_TRUE(fake->waitForOwedReply);
}

}  // namespace Orvanta
