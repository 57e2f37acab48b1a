// The treemap page under the mouse, as the user meets it: the page at
// 1180 x 600 in a frame on screen, with an engine-like report of 100,000 or
// 1,000,000 classifiers, painted once already. Each iteration moves the mouse
// to the next point of a walk across the page, so that most moves reach
// another rectangle, and lets the toolkit paint everything the move asked for
// (the page, the tip window that opens, the page under the one that closes).
//   move_cpu_ms       the process's processor time per move: the handler and
//                     every paint it caused
//   paints_per_move   the page's paint events per move
// A second benchmark clicks into a family and presses Backspace in turns, as
// the user zooms in and out:
//   zoom_cpu_ms       the processor time per click or key: the new layout
//                     and every paint it caused
// Needs a display: run under xvfb-run -a.

#include "bench/support/BenchToolkit.h"
#include "bench/ui/EngineLikeReport.h"
#include "views/TreemapPanel.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <ctime>
#include <memory>
#include <vector>

namespace Orvanta {

namespace {

const wxSize kPage(1180, 600);

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Handles what is pending, twice with a moment between: the X server's
// exposures of a tip window's coming and going arrive a little later.
void Settle(wxWindow& page)
{
    for (int round = 0; round < 2; ++round) {
        wxYield();
        page.Update();
        wxMilliSleep(1);
    }
    wxYield();
    page.Update();
}

std::vector<wxPoint> Walk()
{
    std::vector<wxPoint> points;
    for (int y = 20; y < kPage.y - 20; y += 47) {
        for (int x = 20; x < kPage.x - 20; x += 61) {
            points.emplace_back(x, y);
        }
    }
    return points;
}

void BM_TreemapMouseMove(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_treemap_mouse")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    auto report =
        std::make_shared<const ProfileReport>(Orvanta::Bench::EngineLikeReport(static_cast<int>(state.range(0))));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* page = new TreemapPanel(frame);
    int paints = 0;
    page->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    frame->SetClientSize(kPage);
    frame->Show();
    page->SetReport(report);
    for (int i = 0; i < 50 && !page->IsShownOnScreen(); ++i) {
        Settle(*page);
    }
    page->Refresh();
    Settle(*page);

    const std::vector<wxPoint> walk = Walk();
    std::size_t next = 0;
    double processor = 0.0;
    paints = 0;
    for (auto _ : state) {
        const double start = ProcessorSeconds();
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(walk[next]);
        motion.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(motion);
        Settle(*page);
        processor += ProcessorSeconds() - start;
        next = (next + 1) % walk.size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["move_cpu_ms"] = processor / n * 1e3;
    state.counters["paints_per_move"] = paints / n;
    frame->Destroy();
    wxYield();
}
BENCHMARK(BM_TreemapMouseMove)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_TreemapZoom(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_treemap_mouse")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    auto report =
        std::make_shared<const ProfileReport>(Orvanta::Bench::EngineLikeReport(static_cast<int>(state.range(0))));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* page = new TreemapPanel(frame);
    frame->SetClientSize(kPage);
    frame->Show();
    page->SetReport(report);
    for (int i = 0; i < 50 && !page->IsShownOnScreen(); ++i) {
        Settle(*page);
    }
    page->Refresh();
    Settle(*page);

    double processor = 0.0;
    bool zoomed = false;
    for (auto _ : state) {
        const double start = ProcessorSeconds();
        if (!zoomed) {
            wxMouseEvent click(wxEVT_LEFT_DOWN);
            click.SetPosition(wxPoint(kPage.x / 2, kPage.y / 2));
            click.SetEventObject(page);
            page->GetEventHandler()->ProcessEvent(click);
        } else {
            wxKeyEvent back(wxEVT_KEY_DOWN);
            back.m_keyCode = WXK_BACK;
            back.SetEventObject(page);
            page->GetEventHandler()->ProcessEvent(back);
        }
        Settle(*page);
        processor += ProcessorSeconds() - start;
        zoomed = !zoomed;
    }
    state.counters["zoom_cpu_ms"] = processor / static_cast<double>(state.iterations()) * 1e3;
    frame->Destroy();
    wxYield();
}
BENCHMARK(BM_TreemapZoom)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

}  // namespace Orvanta
