// Captures against a stand-in engine that misbehaves as a real game can: late
// replies, a stopped process, a second client, a replaced engine, and the
// game's own 8-bit text.

#include "EngineFixture.h"

#include "capture/CaptureLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/types.h>
#endif

namespace Orvanta {

namespace {

using capture_e2e::FastClock;
using capture_e2e::Scripts;
using capture_e2e::WaitableSink;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kStillBusy = "The game is still busy with an earlier request and hasn't answered it yet.";

void SetTimeout(GameConnection& game, std::int32_t timeoutMs)
{
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    settings.timeoutMs = timeoutMs;
    game.SetSettings(settings);
}

// FastClock with a hook run at the first wait of the loop.
class HookedClock final : public ICaptureClock {
public:
    void SleepFor(std::chrono::milliseconds duration) override
    {
        if (onFirstSleep) {
            std::function<void()> hook = std::move(onFirstSleep);
            onFirstSleep = nullptr;
            hook();
        }
        fast.SleepFor(duration);
    }
    CaptureTime Now() override { return fast.Now(); }

    std::function<void()> onFirstSleep;

private:
    FastClock fast;
};

// One run of the loop, on a GameConnection of its own or on one that lives
// longer (as the main window's does, from one capture to the next).
struct Capture {
    std::unique_ptr<GameConnection> owned;
    GameConnection& game;
    CaptureRequest request;
    std::atomic<bool> stop{false};
    WaitableSink sink;
    FastClock clock;

    explicit Capture(const std::string& gameName, std::int32_t ticks = 0)
        : owned(std::make_unique<GameConnection>()), game(*owned)
    {
        capture_e2e::PointAt(game, gameName);
        request.ticks = ticks;
    }
    Capture(GameConnection& shared, std::int32_t ticks) : game(shared) { request.ticks = ticks; }
    void Run() { RunCaptureLoop(game, request, stop, sink, clock); }
};

// A world-name read that times out is no error, but its late reply must not
// become the next step's: the reset fails at once saying the game is busy,
// and a later capture with time enough gets whole, fresh replies.
TEST(CaptureFaultsEndToEnd, ALateReplyIsNeverTakenForTheNextScripts)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--slow-ms", "500", "--tick-rate", "1000"});
    // The same connection for both captures, as the main window keeps one.
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    Capture capture(sim.GameName());
    SetTimeout(capture.game, 300);
    const auto start = Clock::now();
    capture.Run();
    EXPECT_EQ(capture.sink.errorText, "Couldn't reset the profiler (DBG: CPRO). " + kStillBusy);
    EXPECT_LT(Clock::now() - start, 550ms);  // one time-out, not two
    EXPECT_TRUE(capture.sink.reports.empty());

    Capture patient(capture.game, 0);
    SetTimeout(patient.game, 3000);
    patient.Run();
    EXPECT_EQ(patient.sink.errorText, "");
    ASSERT_EQ(patient.sink.reports.size(), 1u);
    EXPECT_FALSE(patient.sink.reports[0]->classifiers.empty());
}

// Two captures at once against one engine: the second resets the profiler
// under the first, whose report then covers fewer ticks than it waited for.
TEST(CaptureFaultsEndToEnd, ACaptureWhoseProfilerWasResetUnderItFails)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "200"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    Capture first(sim.GameName(), 200);
    Capture second(sim.GameName(), 20);
    capture_e2e::StoppableThread firstThread(first.stop, [&] { first.Run(); });
    ASSERT_TRUE(first.sink.WaitUntil([&] {
        return !first.sink.progress.empty() && first.sink.progress.back().starts_with("Profiling... ") &&
               first.sink.progress.back() != "Profiling... 0 of 200 ticks";
    }));
    second.Run();
    EXPECT_EQ(second.sink.errorText, "");
    EXPECT_EQ(second.sink.reports.size(), 1u);
    ASSERT_TRUE(first.sink.WaitForFinished());
    firstThread.Join();
    EXPECT_TRUE(first.sink.errorText.starts_with("The game's profile covers only ")) << first.sink.errorText;
    EXPECT_TRUE(first.sink.errorText.ends_with(
        " ticks waited for: another program may have reset its profiler during the capture."));
    EXPECT_TRUE(first.sink.reports.empty());
}

// An engine replaced under the same name while the capture waits, with a tick
// counter that only goes up: its report is not this capture's.
TEST(CaptureFaultsEndToEnd, AnEngineReplacedUnderTheSameNameFailsTheCapture)
{
    const std::string name = Orvanta::Test::UniqueGameName();
    auto original = std::make_unique<Orvanta::Test::SimProcess>(name, std::vector<std::string>{"--tick-rate", "0"});
    ASSERT_TRUE(original->IsReady()) << original->Error();
    std::unique_ptr<Orvanta::Test::SimProcess> replacement;
    GameConnection game;
    capture_e2e::PointAt(game, name);
    CaptureRequest request;
    request.ticks = 20;
    std::atomic<bool> stop{false};
    WaitableSink sink;
    HookedClock clock;
    clock.onFirstSleep = [&] {
        original.reset();
        replacement =
            std::make_unique<Orvanta::Test::SimProcess>(name, std::vector<std::string>{"--tick-rate", "1000"});
        ASSERT_TRUE(replacement->IsReady()) << replacement->Error();
        std::this_thread::sleep_for(100ms);  // its ticks pass the original's
    };
    RunCaptureLoop(game, request, stop, sink, clock);
    EXPECT_EQ(sink.errorText,
              "The game was restarted or replaced during profiling, so the results don't belong to this capture.");
    EXPECT_TRUE(sink.reports.empty());
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(game.EngineProcessId(), replacement->Pid());
}

// The game's 8-bit text in a failure keeps its letters and the message its
// words; a control character in it is shown, not sent to the screen.
TEST(CaptureFaultsEndToEnd, TheGamesWindows1252TextInAFailureIsShownAsUtf8)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--world-name", "Welt f\xFCr Tests", "--answer",
                                                                    "dbg: cpro", "Fehler f\xFCr \x1B[2J"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    Capture capture(sim.GameName());
    capture.Run();
    EXPECT_EQ(capture.sink.errorText, "Couldn't reset the profiler (DBG: CPRO). Fehler f\xC3\xBCr \\x1B[2J");
}

#ifndef _WIN32
// An engine that stops answering mid-capture (a modal box, a stopped
// process): the capture fails after one time-out, and a stop asked for while
// it waits ends it within that time-out, without a second wait for the stop.
TEST(CaptureFaultsEndToEnd, AStoppedEngineIsWaitedForOnceOnly)
{
    Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--tick-rate", "0"});
    ASSERT_TRUE(sim.IsReady()) << sim.Error();
    for (const bool stopWhileWaiting : {false, true}) {
        Capture capture(sim.GameName(), 100);
        SetTimeout(capture.game, 1000);
        capture_e2e::StoppableThread worker(capture.stop, [&] { capture.Run(); });
        ASSERT_TRUE(capture.sink.WaitUntil([&] {
            return !capture.sink.progress.empty() && capture.sink.progress.back() == "Profiling... 0 of 100 ticks";
        }));
        ASSERT_EQ(::kill(static_cast<pid_t>(sim.Pid()), SIGSTOP), 0);
        const auto stopped = Clock::now();
        if (stopWhileWaiting) {
            std::this_thread::sleep_for(50ms);
            capture.stop = true;
        }
        ASSERT_TRUE(capture.sink.WaitForFinished());
        const auto took = capture.sink.finishedAt - stopped;
        worker.Join();
        ::kill(static_cast<pid_t>(sim.Pid()), SIGCONT);
        EXPECT_LT(took, 1700ms) << stopWhileWaiting;
        // The reading that ran out is the failure, stop or no stop.
        EXPECT_EQ(capture.sink.errorText,
                  "Couldn't read the game's tick counter during profiling. Timeout waiting for response");
        // Resumed, the engine answers the owed script and the next capture
        // gets fresh replies all the way to the report (of no tick at all,
        // as this engine doesn't tick).
        Capture next(capture.game, 0);
        SetTimeout(next.game, 3000);
        next.Run();
        EXPECT_EQ(next.sink.errorText, "") << stopWhileWaiting;
        EXPECT_EQ(next.sink.reports.size(), 1u);
    }
}
#endif

}  // namespace

namespace {

// A capture from each translated edition of the game reads the report its
// engine writes in its own labels.
TEST(CaptureFaultsEndToEnd, ACaptureFromEveryEdition)
{
    for (const std::string edition : {"english", "german", "french", "spanish", "italian", "dutch"}) {
        Orvanta::Test::SimProcess sim(Orvanta::Test::UniqueGameName(), {"--edition", edition, "--tick-rate", "1000"});
        ASSERT_TRUE(sim.IsReady()) << sim.Error();
        Capture capture(sim.GameName(), 5);
        capture.Run();
        EXPECT_EQ(capture.sink.errorText, "") << edition;
        ASSERT_EQ(capture.sink.reports.size(), 1u) << edition;
        const ProfileReport& report = *capture.sink.reports[0];
        EXPECT_GE(report.profileTicks, 5) << edition;
        EXPECT_FALSE(report.classifiers.empty()) << edition;
        EXPECT_GT(report.totalAgentTime, 0.0) << edition;
    }
}

}  // namespace

}  // namespace Orvanta
