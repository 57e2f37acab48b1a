// The History page with a full history: 200 runs of a world of 300
// classifiers, of which the page draws PACE and the 10 costliest as lines.
// What a new run costs the page (SetHistory) and one paint into a 1180 x 600
// bitmap, with the hover card shown. Needs a display: run under xvfb-run -a.

#include "bench/support/BenchToolkit.h"
#include "views/ChartPage.h"
#include "views/HistoryPanel.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <chrono>
#include <memory>
#include <random>

namespace Orvanta {

namespace {

const wxSize kPage(1180, 600);

const ReportHistory& FullHistory()
{
    static const ReportHistory history = [] {
        ReportHistory h;
        std::mt19937 random(5);
        std::uniform_real_distribution<double> noise(0.8, 1.2);
        const CaptureTime start{std::chrono::milliseconds(1'700'000'000'000)};
        for (int run = 0; run < 200; ++run) {
            ProfileReport report;
            report.capturedAt = start + std::chrono::seconds(90 * run);
            report.averagePace = 0.8 + 0.002 * run * noise(random);
            for (int i = 0; i < 300; ++i) {
                ClassifierStats row;
                row.classifier = {2, 1 + i / 20, 1 + i};
                row.name = "Agent kind " + std::to_string(i);
                row.timePerTick = 0.01 / (1 + i) * noise(random) * (1.0 + run * 0.001 * (i % 5));
                report.classifiers.push_back(std::move(row));
                report.totalAgentTime += report.classifiers.back().timePerTick;
            }
            h.Add(std::move(report));
        }
        return h;
    }();
    return history;
}

class Fixture {
public:
    Fixture() : frame(new wxFrame(nullptr, wxID_ANY, "bench")), page(new HistoryPanel(frame, {})) {}
    ~Fixture() { frame->Destroy(); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    wxFrame* frame;
    HistoryPanel* page;
};

void BM_HistorySetHistory(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_history_paint")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Fixture fixture;
    for (auto _ : state) {
        fixture.page->SetHistory(FullHistory());
    }
}
BENCHMARK(BM_HistorySetHistory)->Unit(benchmark::kMillisecond);

void BM_HistoryPaint(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_history_paint")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Fixture fixture;
    fixture.page->SetClientSize(kPage);
    fixture.page->SetHistory(FullHistory());
    if (state.range(0) != 0) {
        // The pointer over the middle of the plots: the guide line and the card.
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(kPage.x / 3, kPage.y / 2));
        fixture.page->GetEventHandler()->ProcessEvent(motion);
    }
    wxBitmap bitmap(kPage.x, kPage.y, 24);
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        ChartPage::ClearBackground(dc);
        std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
        fixture.page->Draw(*gc, kPage);
        gc->Flush();
    }
}
BENCHMARK(BM_HistoryPaint)->ArgName("hover")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Orvanta
