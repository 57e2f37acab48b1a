// A long session in the main window: captures of a world of 10,000
// classifiers arriving one after another, with the History page on display.
// Each capture is handled as the main window handles the capture loop's
// report (the history takes the run, the frame shows it on every page) and
// the page is painted. The history already holds the given number of runs
// when timing starts (200 is full: each new run pushes the oldest out).
//   Time          one capture, from its arrival until the page is painted
//   history_MiB   the history's own memory figure at the end
//   rss_MiB       the process's resident set at the end
// Needs a display: run under xvfb-run -a.

#include "bench/support/BenchToolkit.h"
#include "bench/ui/EngineLikeReport.h"
#include "ui/FrameHistory.h"
#include "ui/OrvantaFrame.h"
#include "views/HistoryPanel.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace Orvanta {

namespace {

double ResidentMiB()
{
    long long pages = 0;
    long long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const ProfileReport& World()
{
    static const ProfileReport report = Orvanta::Bench::EngineLikeReport(10000);
    return report;
}

std::shared_ptr<const ProfileReport> Capture(int number)
{
    auto report = std::make_shared<ProfileReport>(World());
    report->capturedAt = CaptureTime{std::chrono::milliseconds(1'700'000'000'000LL + 90'000LL * number)};
    report->averagePace = 0.8 + 0.001 * (number % 100);
    // The figures move a little from run to run, as a live world's do.
    for (std::size_t i = static_cast<std::size_t>(number % 7); i < report->classifiers.size(); i += 7) {
        report->classifiers[i].timePerTick *= 1.0 + 0.01 * (number % 13);
    }
    return report;
}

// As the main window takes a capture: into the history, then on display
// unless an older run is being looked at.
void TakeCapture(OrvantaFrame& frame, std::shared_ptr<const ProfileReport> run)
{
    if (frame.History().TakeCapture(run)) {
        frame.ShowReport(run);
    }
}

void BM_CaptureInLongSession(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_ui_history")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    auto* frame = new OrvantaFrame();
    frame->SetSize(wxSize(1280, 800));
    frame->Show();
    wxNotebook* notebook = frame->Notebook();
    for (std::size_t i = 0; i < notebook->GetPageCount(); ++i) {
        if (notebook->GetPage(i) == frame->HistoryPage()) {
            notebook->SetSelection(i);
        }
    }
    int number = 0;
    const auto held = static_cast<int>(state.range(0));
    for (; number < held; ++number) {
        TakeCapture(*frame, Capture(number));
    }
    for (int i = 0; i < 20 && !frame->IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(20);
    }
    frame->Update();

    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<const ProfileReport> run = Capture(number++);
        state.ResumeTiming();
        TakeCapture(*frame, std::move(run));
        frame->HistoryPage()->Update();
        frame->Update();
    }
    state.counters["history_MiB"] = static_cast<double>(frame->History().Runs().ApproximateBytes()) / (1024.0 * 1024.0);
    state.counters["rss_MiB"] = ResidentMiB();
    frame->Destroy();
    wxYield();
}
BENCHMARK(BM_CaptureInLongSession)->ArgName("runs")->Arg(10)->Arg(200)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Orvanta
