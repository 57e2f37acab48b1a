// The summary panel's paint for a report of 10,000 classifiers: layout, text
// measuring and drawing into a bitmap through a graphics context, as one paint
// of the panel costs it. Needs a display (run under xvfb-run).

#include "bench/support/BenchToolkit.h"
#include "views/HoverCardPopup.h"
#include "views/SummaryPanel.h"
#include "views/logic/SummaryTexts.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Orvanta {

namespace {

ProfileReport MakeReport()
{
    ProfileReport report;
    report.profileTicks = 1200;
    report.averagePace = 1.37;
    report.totalAgentTime = 0.42;
    report.source = "Albia";
    report.capturedAt = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    for (int i = 0; i < 10000; ++i) {
        ClassifierStats row;
        row.classifier = {2, 15, 1000 + i};
        row.totalUpdates = 1000 + i;
        row.updatesPerTick = 0.8;
        row.timePerTick = 0.0014;
        report.classifiers.push_back(row);
    }
    return report;
}

void BM_SummaryPaint(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_summary_paint")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* panel = new SummaryPanel(frame);
    panel->SetReport(MakeReport());
    const wxSize size(1200, 170);
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        panel->Render(*gc, size);
        gc->Flush();
    }
    dc.SelectObject(wxNullBitmap);
    delete frame;
}
BENCHMARK(BM_SummaryPaint)->Unit(benchmark::kMicrosecond);

// The pointer passing from one part of the strip to the next: the card takes
// the new text (broken into lines and measured), moves beside the pointer and
// paints.
void BM_SummaryHoverCard(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_summary_paint")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* panel = new SummaryPanel(frame);
    auto* card = new HoverCardPopup(panel);
    const std::string texts[] = {SummaryTexts::paceTooltip, SummaryTexts::markerTooltip};
    int turn = 0;
    for (auto _ : state) {
        card->ShowText(texts[turn], wxPoint(200 + 40 * turn, 150));
        turn = 1 - turn;
        const wxSize size = card->GetClientSize();
        wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        card->Render(*gc, size);
        gc->Flush();
    }
    delete frame;
}
BENCHMARK(BM_SummaryHoverCard)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace Orvanta
