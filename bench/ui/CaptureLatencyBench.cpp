// Two figures of the capture as the user sees it, against the stand-in engine
// running as a separate process:
//
// BM_LastTickToReportOnScreen: a capture from Profile > Run profile on a world
// of 1,000 classifiers (one agent each; the pointer among them). Timed from
// the moment the main window handles the worker's "Collecting results" event
// (sent right after the tick reading that completes the count) until the
// report is on display and the current page has been painted. The counters
// split it: collect_ms until the report event is handled (report script,
// agent counts, parsing, the queue), show_ms for showing and painting it.
//
// BM_StopEndsTheWorker: Profile > Stop during the wait for the ticks, at a
// different point of the one-second poll each time; timed from the command
// until the main window has joined the worker.

#include "bench/support/BenchToolkit.h"
#include "capture/GameConnection.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SimProcess.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/ProfileEvents.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/RunProfileDialog.h"
#include "ui/testing/RecordingUserPrompts.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orvanta {

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until the predicate holds; false after a minute.
bool PumpUntil(const std::function<bool()>& predicate)
{
    const auto end = Clock::now() + std::chrono::minutes(1);
    while (!predicate()) {
        if (Clock::now() > end) {
            return false;
        }
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        if (!predicate()) {
            wxMicroSleep(200);
        }
    }
    return true;
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// An engine serving a world of `classifiers` classifiers, and a main window
// pointed at it alone, whose Run profile dialog is answered with a length.
class Bench {
public:
    Bench(int classifiers, std::vector<std::string> engineArgs)
    {
        worldPath = std::filesystem::temp_directory_path() /
                    ("orvanta-bench-ui-" + std::to_string(Orvanta::Test::CurrentPid()) + ".txt");
        {
            std::ofstream world(worldPath, std::ios::binary);
            world << "world-name Benchmark\n"
                  << "classifiers 2 30 1 " << (classifiers - 1) << " 1 simple 5 name=Bench agent\n";
        }
        Orvanta::Test::SimOptions options;
        options.args = {"--world", worldPath.string()};
        options.args.insert(options.args.end(), engineArgs.begin(), engineArgs.end());
        options.logRequests = false;
        sim = std::make_unique<Orvanta::Test::SimProcess>(options);
        if (!sim->IsReady()) {
            error = sim->Error();
            return;
        }
        installed = std::make_unique<ScopedUserPrompts>(prompts);
        frame = new OrvantaFrame();
        frame->Show();
        RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
        settings.serverName = sim->GameName();
        settings.autoDetectGame = false;
        frame->Connection().SetSettings(settings);
    }

    ~Bench()
    {
        if (frame != nullptr) {
            frame->Destroy();
            wxTheApp->ProcessIdle();
        }
        installed.reset();
        sim.reset();
        std::error_code ignored;
        std::filesystem::remove(worldPath, ignored);
    }

    void RunProfile(int ticks)
    {
        prompts.modalHandler = [ticks](wxDialog& dialog) {
            if (auto* run = dynamic_cast<RunProfileDialog*>(&dialog)) {
                run->TicksControl()->SetValue(ticks);
                return static_cast<int>(wxID_OK);
            }
            return static_cast<int>(wxID_CANCEL);
        };
        wxCommandEvent event(wxEVT_MENU, ID_RUN_PROFILE);
        frame->ProcessWindowEvent(event);
        prompts.records.clear();
    }

    void Stop()
    {
        wxCommandEvent event(wxEVT_MENU, ID_STOP_PROFILE);
        frame->ProcessWindowEvent(event);
    }

    wxString Status() const { return frame->GetStatusBar()->GetStatusText(0); }

    std::string error;
    OrvantaFrame* frame = nullptr;

private:
    std::filesystem::path worldPath;
    std::unique_ptr<Orvanta::Test::SimProcess> sim;
    RecordingUserPrompts prompts;
    std::unique_ptr<ScopedUserPrompts> installed;
};

void BM_LastTickToReportOnScreen(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_ui_capture")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    // 100 ticks a second: one one-second poll completes a 60-tick capture.
    Bench bench(static_cast<int>(state.range(0)), {"--tick-rate", "100"});
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }

    std::optional<Clock::time_point> lastTick;
    std::optional<Clock::time_point> reportArrived;
    bench.frame->Bind(EVT_PROFILE_PROGRESS, [&](wxThreadEvent& event) {
        if (event.GetString().StartsWith("Collecting results")) {
            lastTick = Clock::now();
        }
        event.Skip();
    });
    bench.frame->Bind(EVT_PROFILE_CAPTURED, [&](wxThreadEvent& event) {
        reportArrived = Clock::now();
        event.Skip();
    });

    double collectMs = 0.0;
    double showMs = 0.0;
    for (auto _ : state) {
        lastTick.reset();
        reportArrived.reset();
        const std::size_t rowsBefore = bench.frame->Report().classifiers.size();
        const auto capturedAtBefore = bench.frame->Report().capturedAt;
        bench.RunProfile(60);
        if (!PumpUntil([&] { return bench.frame->Report().capturedAt != capturedAtBefore; })) {
            state.SkipWithError("no report arrived");
            return;
        }
        // The report is in every view; the page on display paints it now.
        bench.frame->Update();
        const Clock::time_point onScreen = Clock::now();
        if (!lastTick || !reportArrived || bench.frame->Report().classifiers.size() < rowsBefore) {
            state.SkipWithError("the capture did not run as expected");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(onScreen - *lastTick).count());
        collectMs += Milliseconds(*reportArrived - *lastTick);
        showMs += Milliseconds(onScreen - *reportArrived);
        if (!PumpUntil([&] { return !bench.frame->WorkerRunning(); })) {
            state.SkipWithError("the worker did not end");
            return;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["collect_ms"] = collectMs / iterations;
    state.counters["show_ms"] = showMs / iterations;
    state.counters["rows"] = static_cast<double>(bench.frame->Report().classifiers.size());
}
BENCHMARK(BM_LastTickToReportOnScreen)->Arg(1000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StopEndsTheWorker(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_ui_capture")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    // A paused world: the capture waits for ticks until it is stopped.
    Bench bench(100, {"--tick-rate", "0"});
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        bench.RunProfile(1200);
        if (!PumpUntil([&] { return bench.Status().StartsWith("Profiling... "); })) {
            state.SkipWithError("the capture did not start waiting");
            return;
        }
        // Somewhere else in the one-second poll each time.
        const auto offset = std::chrono::milliseconds(97 * (turn++ % 11));
        const Clock::time_point resume = Clock::now() + offset;
        PumpUntil([&] { return Clock::now() >= resume; });

        const Clock::time_point start = Clock::now();
        bench.Stop();
        if (!PumpUntil([&] { return !bench.frame->WorkerRunning(); })) {
            state.SkipWithError("the worker did not end");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_StopEndsTheWorker)->UseManualTime()->Iterations(22)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Orvanta
