// Profile > Run profile, Stop and the worker's events, against the stand-in
// engine running as a separate process.

#include "CaptureFrameTest.h"

#include "capture/CaptureTexts.h"
#include "capture/GameConnection.h"
#include "ui/MenuIds.h"
#include "ui/ProfileEvents.h"
#include "views/BarChartPanel.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TableViewList.h"
#include "views/TreemapPanel.h"

#include <gmock/gmock.h>

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <memory>

#ifndef _WIN32
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace Orvanta {

namespace {

using Kind = RecordingUserPrompts::Kind;

bool StopEnabled(const OrvantaFrame& frame)
{
    return frame.GetMenuBar()->IsEnabled(ID_STOP_PROFILE);
}

bool StartsWith(const wxString& text, const char* prefix)
{
    return text.StartsWith(prefix);
}

// A paused world: the tick counter stays, so a capture waits until stopped.
const std::vector<std::string> kPausedEngine = {"--tick-rate", "0"};

class FrameCapture : public CaptureFrameTest {
protected:
    void SendToFrame(wxThreadEvent& event) { frame->ProcessWindowEvent(event); }
};

// The main road at the program's own pace: one capture of a short length
// shows the report on every page and says so in the status line.
TEST_F(FrameCapture, ACaptureShowsTheReportOnEveryPageAndInTheStatusLine)
{
    const TextFile world(FiveClassifierWorld());
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "100"}));

    RunProfile(60);
    ASSERT_EQ(dialogsSeen.size(), 1u);
    EXPECT_EQ(dialogsSeen[0].ticks, 1200);
    EXPECT_FALSE(dialogsSeen[0].repeat);
    EXPECT_EQ(dialogsSeen[0].delaySeconds, 30);
    EXPECT_FALSE(dialogsSeen[0].delayEnabled);
    const auto modal = prompts.Of(Kind::Modal);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].message, "Run profile");
    EXPECT_EQ(modal[0].parent, frame);

    // Running, with nothing on display: the progress strip stands in for the summary.
    EXPECT_TRUE(frame->WorkerRunning());
    EXPECT_TRUE(StopEnabled(*frame));
    EXPECT_EQ(Status(0), "Starting the profiler...");
    EXPECT_EQ(Status(1), "Connecting...");
    EXPECT_TRUE(frame->ProgressPanel()->IsShown());
    EXPECT_FALSE(frame->Summary()->IsShown());
    EXPECT_EQ(frame->ProgressLabel()->GetLabel(), "Starting the profiler...");
    EXPECT_EQ(frame->ProgressGauge()->GetRange(), 60);
    EXPECT_EQ(frame->ProgressGauge()->GetValue(), 0);

    ASSERT_TRUE(WaitUntil([&] { return StartsWith(Status(0), "Profiling... "); }));
    EXPECT_EQ(Status(0), "Profiling... 0 of 60 ticks");
    EXPECT_EQ(Status(1), "Connected") << "while the game answers";
    EXPECT_EQ(frame->ProgressLabel()->GetLabel(), Status(0));

    ASSERT_TRUE(WaitForIdle());
    const ProfileReport& shown = frame->Report();
    ASSERT_EQ(shown.classifiers.size(), 5u);
    EXPECT_GE(shown.profileTicks, 60);
    EXPECT_EQ(shown.source, "Test Meadow");
    EXPECT_EQ(frame->GetTitle(), "Orvanta - Test Meadow") << "a capture is named by its world";
    EXPECT_TRUE(shown.capturedAt);
    EXPECT_EQ(Status(0), "Profile captured (5 classifiers).");
    EXPECT_EQ(Status(1), "Connected");
    EXPECT_TRUE(StartsWith(Status(2), "PACE "));
    EXPECT_TRUE(StartsWith(Status(3), "Captured "));

    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_TRUE(frame->Summary()->IsShown());
    EXPECT_FALSE(StopEnabled(*frame));
    EXPECT_TRUE(Messages().empty());

    // Every page holds the new report.
    EXPECT_EQ(frame->TablePage()->Rows().size(), 5u);
    EXPECT_FALSE(frame->PiePage()->Slices().empty());
    EXPECT_FALSE(frame->BarPage()->Bars().empty());
    EXPECT_TRUE(frame->TreemapPage()->HasData());
    EXPECT_EQ(frame->TreemapPage()->Model().items.size(), 5u);
    EXPECT_EQ(frame->ScatterPage()->Points().size(), 5u);

    // Reset, polls, report and counts; a finished capture sends no stop.
    EXPECT_TRUE(Received("dbg: cpro"));
    EXPECT_TRUE(Received("outv wtik"));
    EXPECT_TRUE(Received("dbg: prof"));
    EXPECT_FALSE(Received("dbg: spro"));
}

TEST_F(FrameCapture, WithAReportOnDisplayTheProgressStripStaysHiddenAndTheNewReportReplacesIt)
{
    const TextFile world(FiveClassifierWorld());
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("small.csv", SmallReportCsv())));

    RunProfile(60);
    EXPECT_TRUE(frame->WorkerRunning());
    EXPECT_EQ(Status(0), "Starting the profiler...");
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_TRUE(frame->Summary()->IsShown());

    ASSERT_TRUE(WaitForIdle());
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_EQ(frame->Report().source, "Test Meadow");
    EXPECT_EQ(frame->TablePage()->Rows().size(), 5u);
    EXPECT_EQ(Status(0), "Profile captured (5 classifiers).");
}

TEST_F(FrameCapture, CancellingTheDialogStartsNothing)
{
    MakeCaptureFrame();
    PointAtNoEngine();
    RunProfile(60, false, 5, false);
    EXPECT_FALSE(frame->WorkerRunning());
    EXPECT_FALSE(StopEnabled(*frame));
    EXPECT_EQ(Status(0), "Ready.");
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
}

TEST_F(FrameCapture, StopDuringTheWaitEndsWithProfilingStoppedAndNoReport)
{
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(StartEngine(kPausedEngine));
    RunProfile(600);
    ASSERT_TRUE(WaitUntil([&] { return Status(0) == "Profiling... 0 of 600 ticks"; }));

    Command(ID_STOP_PROFILE);
    EXPECT_TRUE(frame->StopRequested());
    EXPECT_FALSE(StopEnabled(*frame));
    EXPECT_EQ(Status(0), "Stopping the profiler...");
    EXPECT_EQ(frame->ProgressLabel()->GetLabel(), "Stopping the profiler...");
    // A second Stop changes nothing.
    Command(ID_STOP_PROFILE);
    EXPECT_EQ(Status(0), "Stopping the profiler...");

    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profiling stopped.");
    EXPECT_EQ(Status(1), "Connected") << "the game answered until the stop";
    EXPECT_TRUE(frame->Report().classifiers.empty());
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_TRUE(frame->Summary()->IsShown());
    EXPECT_FALSE(StopEnabled(*frame));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Received("dbg: spro"));
    // The report was never fetched: the one "dbg: prof" is the list of
    // classifiers whose agents are counted as the capture starts.
    const std::vector<std::string> scripts = Scripts();
    EXPECT_EQ(std::count(scripts.begin(), scripts.end(), "dbg: prof"), 1);
    const auto reset = std::find(scripts.begin(), scripts.end(), "dbg: cpro");
    ASSERT_NE(reset, scripts.end());
    ASSERT_LT(reset + 1, scripts.end());
    EXPECT_EQ(*(reset + 1), "dbg: prof");
}

TEST_F(FrameCapture, RunWhileACaptureRunsOrStopsSaysSoAndOpensNoDialog)
{
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(StartEngine(kPausedEngine));
    RunProfile(600);
    ASSERT_TRUE(frame->WorkerRunning());

    RunProfile(600);  // Running
    Command(ID_STOP_PROFILE);
    RunProfile(600);  // Stopping
    EXPECT_EQ(dialogsSeen.size(), 1u);
    EXPECT_EQ(prompts.Of(Kind::Modal).size(), 1u);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    for (const RecordingUserPrompts::Record& message : messages) {
        EXPECT_EQ(message.message, "Profiling is already running.");
        EXPECT_EQ(message.caption, "Orvanta");
        EXPECT_EQ(message.style, wxOK | wxICON_INFORMATION);
        EXPECT_EQ(message.parent, frame);
    }
    ASSERT_TRUE(WaitForIdle());

    // Idle again: the dialog opens, with its starting values once more.
    RunProfile(600, true, 45, false);
    ASSERT_EQ(dialogsSeen.size(), 2u);
    EXPECT_EQ(dialogsSeen[1].ticks, 1200);
    EXPECT_FALSE(dialogsSeen[1].repeat);
    EXPECT_EQ(dialogsSeen[1].delaySeconds, 30);
}

// Run again (F5) starts what Run profile started last, without the dialog;
// before any start there is nothing to repeat.
TEST_F(FrameCapture, RunAgainRepeatsTheLastProfileWithoutTheDialog)
{
    const TextFile world(FiveClassifierWorld());
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    const auto runAgainEnabled = [this] { return frame->GetMenuBar()->IsEnabled(ID_RUN_AGAIN); };
    EXPECT_FALSE(runAgainEnabled());
    RunProfile(1200, false, 5, false);
    EXPECT_FALSE(runAgainEnabled()) << "a cancelled dialog starts nothing to repeat";

    RunProfile(60);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(runAgainEnabled());
    Command(ID_RUN_AGAIN);
    EXPECT_TRUE(frame->WorkerRunning());
    // The second capture's own report, not only the first's: a fast world may
    // finish it between two looks at the status line.
    const auto reports = [this] {
        const std::vector<std::string> sent = Scripts();
        return std::count(sent.begin(), sent.end(), "dbg: prof");
    };
    ASSERT_TRUE(WaitUntil([&] { return reports() == 4; })) << Status(0).utf8_string();
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profile captured (5 classifiers).");
    EXPECT_EQ(prompts.Of(Kind::Modal).size(), 2u) << "no dialog for Run again";
    const std::vector<std::string> scripts = Scripts();
    // Two captures, each reading the classifiers at its start (for the agents
    // counted then) and its report at its end.
    EXPECT_EQ(std::count(scripts.begin(), scripts.end(), "dbg: prof"), 4);
}

// Each way a capture can fail ends with "Profiling error." and the worker's
// text in an error box; the report on display stays.
TEST_F(FrameCapture, FailuresEndWithProfilingErrorAndTheirTextInAnErrorBox)
{
    // The texts the box may show for a game name; the stopped engine may go
    // between two polls or while one is under way.
    using Texts = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<std::string> engineArgs;  // empty: no engine at all
        bool stopEngineWhileWaiting;
        std::function<Texts(const std::string& gameName)> expected;
    };
    const std::vector<Case> cases = {
        {"no engine",
         {},
         false,
         [](const std::string& game) {
             return Texts{CaptureTexts::ConnectionFailed("No running Creatures engine found (tried: " + game + ")")};
         }},
        {"no agent profiler",
         {"--no-profiler"},
         false,
         [](const std::string&) { return Texts{CaptureTexts::kNoAgentProfiler}; }},
        {"engine stopped during the wait",
         {"--tick-rate", "0"},
         true,
         [](const std::string& game) {
             return Texts{
                 CaptureTexts::TickReadFailed("No running Creatures engine found (tried: " + game + ")"),
                 CaptureTexts::TickReadFailed("Engine process has exited"),
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.records.clear();
        MakeCaptureFrame(10);
        ASSERT_TRUE(frame->LoadCsvFile(dir.Write("small.csv", SmallReportCsv())));
        if (c.engineArgs.empty()) {
            PointAtNoEngine();
        } else {
            ASSERT_NO_FATAL_FAILURE(StartEngine(c.engineArgs));
        }
        RunProfile(600);
        if (c.stopEngineWhileWaiting) {
            ASSERT_TRUE(WaitUntil([&] { return StartsWith(Status(0), "Profiling... "); }));
            ASSERT_TRUE(sim->Stop().has_value());
        }
        ASSERT_TRUE(WaitForIdle());

        EXPECT_EQ(Status(0), "Profiling error.");
        EXPECT_EQ(Status(1), "Disconnected");
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        const std::string gameName = c.engineArgs.empty() ? noEngineName : sim->GameName();
        EXPECT_THAT(c.expected(gameName), testing::Contains(messages[0].message.utf8_string()));
        EXPECT_EQ(messages[0].caption, "Orvanta");
        EXPECT_EQ(messages[0].style, wxOK | wxICON_ERROR);
        EXPECT_EQ(messages[0].parent, frame);
        EXPECT_EQ(frame->Report().source, "small.csv");
        EXPECT_EQ(frame->Report().classifiers.size(), 2u);
        EXPECT_FALSE(StopEnabled(*frame));
        if (c.engineArgs == std::vector<std::string>{"--no-profiler"}) {
            EXPECT_FALSE(Received("dbg: spro"));
        }
        sim.reset();
    }
}

// After a capture the game goes away: the next run can't connect, and the
// status line no longer claims a connection.
TEST_F(FrameCapture, AGameThatCantBeReachedAnyMoreIsNoLongerConnected)
{
    const TextFile world(FiveClassifierWorld());
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    RunProfile(60);
    ASSERT_TRUE(WaitForIdle());
    ASSERT_EQ(Status(1), "Connected");

    ASSERT_TRUE(sim->Stop().has_value());
    Command(ID_RUN_AGAIN);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profiling error.");
    EXPECT_EQ(Status(1), "Disconnected");
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].message.StartsWith("Couldn't connect")) << messages[0].message;
}

// The game's 8-bit text: an error in Windows-1252 shows whole in the box, its
// control characters escaped; a world named in Windows-1252 is the report's
// source as the game wrote it.
TEST_F(FrameCapture, TheGamesWindows1252TextInAnErrorAndAWorldName)
{
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world-name", "Welt f\xFCr Tests", "--answer", "dbg: cpro",
                                         "Fehler f\xFCr \x1B[2J", "--tick-rate", "1000"}));
    RunProfile(5);
    ASSERT_TRUE(WaitForIdle());
    auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message,
              wxString::FromUTF8("Couldn't reset the profiler (DBG: CPRO). Fehler f\xC3\xBCr \\x1B[2J"));

    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world-name", "Welt f\xFCr Tests", "--tick-rate", "1000"}));
    prompts.records.clear();
    RunProfile(5);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(frame->Report().source, "Welt f\xFCr Tests");
}

#ifndef _WIN32
// An engine that stops answering (a modal box, a stopped process) while the
// capture waits: closing the window waits out one time-out at most, not one
// for the reading and another for the stop.
TEST_F(FrameCapture, ClosingTheWindowWhileTheGameDoesntAnswerWaitsOneTimeOutAtMost)
{
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(StartEngine(kPausedEngine));
    RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
    settings.timeoutMs = 1000;
    frame->Connection().SetSettings(settings);
    RunProfile(600);
    ASSERT_TRUE(WaitUntil([&] { return StartsWith(Status(0), "Profiling... "); }));
    ASSERT_EQ(::kill(static_cast<pid_t>(sim->Pid()), SIGSTOP), 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(frame->Close(false));
    const auto took = std::chrono::steady_clock::now() - start;
    ::kill(static_cast<pid_t>(sim->Pid()), SIGCONT);
    EXPECT_FALSE(frame->WorkerRunning());
    EXPECT_LT(took, std::chrono::milliseconds(1700));
    wxTheApp->ProcessIdle();
    frame = nullptr;
    sim.reset();
}
#endif

TEST_F(FrameCapture, AnErrorWithNothingOnDisplayPutsTheSummaryBackInPlaceOfTheStrip)
{
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--no-profiler"}));
    RunProfile(600);
    EXPECT_TRUE(frame->ProgressPanel()->IsShown());
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profiling error.");
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_TRUE(frame->Summary()->IsShown());
    EXPECT_TRUE(frame->Report().classifiers.empty());
}

TEST_F(FrameCapture, RepeatedCapturesReplaceTheReportUntilStopped)
{
    const TextFile world(FiveClassifierWorld());
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
    RunProfile(60, true, 5);

    ASSERT_TRUE(WaitUntil([&] { return frame->Report().capturedAt.has_value(); }));
    const CaptureTime first = *frame->Report().capturedAt;
    // The next capture may already have begun on a slow machine: the pause
    // between them is short here.
    EXPECT_TRUE(Status(0) == "Profile captured (5 classifiers)." || Status(0).StartsWith("Profiling..."))
        << Status(0).utf8_string();
    EXPECT_TRUE(frame->WorkerRunning()) << "a repeating run goes on after its first report";
    ASSERT_TRUE(WaitUntil([&] { return frame->Report().capturedAt != first; }));
    EXPECT_EQ(frame->TablePage()->Rows().size(), 5u);

    Command(ID_STOP_PROFILE);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profiling stopped.");
    EXPECT_EQ(frame->Report().classifiers.size(), 5u) << "the last report stays";
    int resets = 0;
    for (const std::string& script : Scripts()) {
        resets += script == "dbg: cpro" ? 1 : 0;
    }
    EXPECT_GE(resets, 2);
}

// The handlers' rules, with events sent straight to the frame while a real
// worker waits on a paused world (it cannot finish meanwhile: only this thread
// joins it).
TEST_F(FrameCapture, WorkerEventsFollowTheRunningAndStoppingRules)
{
    MakeCaptureFrame();
    ASSERT_NO_FATAL_FAILURE(StartEngine(kPausedEngine));
    RunProfile(600);
    ASSERT_TRUE(WaitUntil([&] { return Status(0) == "Profiling... 0 of 600 ticks"; }));

    wxThreadEvent progress(EVT_PROFILE_PROGRESS);
    progress.SetString("Profiling... 250 of 600 ticks");
    progress.SetInt(250);
    SendToFrame(progress);
    EXPECT_EQ(Status(0), "Profiling... 250 of 600 ticks");
    EXPECT_EQ(frame->ProgressLabel()->GetLabel(), "Profiling... 250 of 600 ticks");
    EXPECT_EQ(frame->ProgressGauge()->GetValue(), 250);

    // A negative position leaves the gauge; a count past the end fills it.
    progress.SetString("Resetting the profiler...");
    progress.SetInt(-1);
    SendToFrame(progress);
    EXPECT_EQ(frame->ProgressLabel()->GetLabel(), "Resetting the profiler...");
    EXPECT_EQ(frame->ProgressGauge()->GetValue(), 250);
    progress.SetString("Collecting results after 640 ticks...");
    progress.SetInt(640);
    SendToFrame(progress);
    EXPECT_EQ(frame->ProgressGauge()->GetValue(), 600);

    // A captured event without a report changes nothing.
    wxThreadEvent empty(EVT_PROFILE_CAPTURED);
    empty.SetPayload(std::shared_ptr<ProfileReport>());
    SendToFrame(empty);
    EXPECT_TRUE(frame->Report().classifiers.empty());
    EXPECT_EQ(Status(1), "Connected") << "the game has answered every step";
    EXPECT_TRUE(frame->ProgressPanel()->IsShown());

    Command(ID_STOP_PROFILE);
    progress.SetString("Profiling... 300 of 600 ticks");
    progress.SetInt(300);
    SendToFrame(progress);
    EXPECT_EQ(Status(0), "Stopping the profiler...") << "progress after Stop is ignored";

    // A report that still arrives after Stop is shown, without the captured text.
    wxThreadEvent captured(EVT_PROFILE_CAPTURED);
    auto late = std::make_shared<ProfileReport>(frame->Report());
    late->classifiers.resize(3);
    late->source = "Late";
    captured.SetPayload(late);
    SendToFrame(captured);
    EXPECT_EQ(frame->Report().source, "Late");
    EXPECT_EQ(frame->Report().classifiers.size(), 3u);
    EXPECT_EQ(Status(0), "Stopping the profiler...");
    EXPECT_EQ(Status(1), "Connected");
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());

    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profiling stopped.");
    EXPECT_EQ(frame->Report().source, "Late");

    // With no worker, every worker event is ignored.
    progress.SetString("Profiling... 1 of 2 ticks");
    SendToFrame(progress);
    SendToFrame(captured);
    wxThreadEvent finished(EVT_PROFILE_FINISHED);
    finished.SetString("An error nobody reports.");
    SendToFrame(finished);
    EXPECT_EQ(Status(0), "Profiling stopped.");
    EXPECT_TRUE(Messages().empty());
}

// Closing the window during a capture stops the worker and waits for it; the
// events it queued go with the frame.
TEST_F(FrameCapture, ClosingOrDestroyingTheWindowDuringACaptureEndsTheWorker)
{
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "Close" : "Destroy");
        MakeCaptureFrame();
        ASSERT_NO_FATAL_FAILURE(StartEngine(kPausedEngine));
        RunProfile(600);
        ASSERT_TRUE(WaitUntil([&] { return StartsWith(Status(0), "Profiling... "); }));
        if (close) {
            ASSERT_TRUE(frame->Close(false));
            EXPECT_FALSE(frame->WorkerRunning()) << "joined in the close handler";
            EXPECT_TRUE(frame->StopRequested());
        } else {
            frame->Destroy();
        }
        // The toolkit deletes the frame at its next idle time.
        wxTheApp->ProcessIdle();
        frame = nullptr;
        EXPECT_TRUE(Received("dbg: spro"));
        EXPECT_TRUE(Messages().empty());
        sim.reset();
    }
}

#if defined(__WXGTK__)
// Standard error goes to a file while the object lives; Text() reads it.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(std::string file) : path(std::move(file))
    {
        std::fflush(stderr);
        saved = dup(2);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 2);
            close(fd);
        }
    }
    ~StandardErrorToFile() { Restore(); }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

    std::string Text()
    {
        Restore();
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Restore()
    {
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, 2);
            close(saved);
            saved = -1;
        }
    }

    std::string path;
    int saved = -1;
};

// A session of normal use (a capture of a world whose agents come and go,
// the table scrolled both ways, filtered to nothing and back, sorted, every
// page shown, an image exported) makes the toolkit print no warning.
TEST_F(FrameCapture, ASessionOfNormalUsePrintsNoToolkitWarning)
{
    std::string description = "world-name Busy Meadow\n";
    for (int genus = 1; genus <= 40; ++genus) {
        description +=
            "agents 2 " + std::to_string(genus) + " 1 3 simple 200 name=Thing" + std::to_string(genus) + "\n";
    }
    description += "agents 3 1 1 20 simple 300 lifetime=0.2 births=600 name=Spark\n";
    const TextFile world(description);
    MakeCaptureFrame();
    frame->SetClientSize(frame->FromDIP(wxSize(800, 560)));
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "100"}));

    StandardErrorToFile captured((dir.Path() + "/stderr.txt").utf8_string());
    RunProfile(60);
    ASSERT_TRUE(WaitForIdle());
    TableView& table = *frame->TablePage();
    ASSERT_GT(table.Rows().size(), 40u);
    frame->Notebook()->SetSelection(0);
    Settle(std::chrono::milliseconds(100));
    table.FilterBox()->SetValue("no such agent");
    Settle(std::chrono::milliseconds(50));
    table.FilterBox()->SetValue("");
    for (int step = 0; step < 6; ++step) {
        table.List()->ScrollList(step < 3 ? 0 : 60, 60);
        Settle(std::chrono::milliseconds(30));
    }
    table.SortByColumn(1);
    Settle(std::chrono::milliseconds(50));
    table.SortByColumn(table.List()->GetColumnCount() - 1);
    Settle(std::chrono::milliseconds(50));
    for (std::size_t page = 0; page < frame->Notebook()->GetPageCount(); ++page) {
        frame->Notebook()->SetSelection(page);
        Settle(std::chrono::milliseconds(80));
    }
    EXPECT_TRUE(frame->ExportImage(dir.Path() + "/session.png", 1.0));
    Settle(std::chrono::milliseconds(50));

    std::istringstream lines(captured.Text());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("Gtk-CRITICAL"), std::string::npos) << line;
        EXPECT_EQ(line.find("Gtk-WARNING"), std::string::npos) << line;
        EXPECT_EQ(line.find("GLib-"), std::string::npos) << line;
    }
}
#endif

}  // namespace

}  // namespace Orvanta
