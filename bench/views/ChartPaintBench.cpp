// One paint of each chart page for a report of 10,000 classifiers: the page's
// drawing function through a graphics context into a 1180 x 600 bitmap, as
// one repaint costs it (the treemap also with the layout its size handler
// runs). Needs a display: run under xvfb-run -a.

#include "ChartBenchReport.h"
#include "bench/support/BenchToolkit.h"
#include "views/BarChartPanel.h"
#include "views/ChartPage.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/TreemapPanel.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <memory>

namespace Orvanta {

namespace {

const wxSize kPage(1180, 600);

const ProfileReport& Report()
{
    static const ProfileReport report = chart_bench::LargeReport();
    return report;
}

// The page on a hidden frame, with the report set as the main frame sets it.
template <class Page>
class Fixture {
public:
    Fixture() : frame(new wxFrame(nullptr, wxID_ANY, "bench")), page(new Page(frame)) {}
    ~Fixture() { frame->Destroy(); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    Page& Panel() { return *page; }

private:
    wxFrame* frame;
    Page* page;
};

// The paint prologue's clear and graphics context, then the page's drawing.
template <class Page>
void PaintOnce(Page& page, wxBitmap& bitmap)
{
    wxMemoryDC dc(bitmap);
    ChartPage::ClearBackground(dc);
    std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
    page.Draw(*gc, kPage);
    gc->Flush();
}

template <class Page>
void PaintPage(benchmark::State& state, void (*prepare)(Page&))
{
    if (!Orvanta::Bench::StartToolkit("bench_chart_paint")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Fixture<Page> fixture;
    prepare(fixture.Panel());
    wxBitmap bitmap(kPage.x, kPage.y, 24);
    for (auto _ : state) {
        PaintOnce(fixture.Panel(), bitmap);
    }
}

void BM_PiePaint(benchmark::State& state)
{
    PaintPage<PieChartPanel>(state, [](PieChartPanel& page) { page.SetReport(Report()); });
}
BENCHMARK(BM_PiePaint)->Unit(benchmark::kMillisecond);

void BM_BarPaint(benchmark::State& state)
{
    PaintPage<BarChartPanel>(state, [](BarChartPanel& page) { page.SetReport(Report()); });
}
BENCHMARK(BM_BarPaint)->Unit(benchmark::kMillisecond);

void PrepareTreemap(TreemapPanel& page)
{
    page.SetClientSize(kPage);
    page.SetReport(Report());
}

void BM_TreemapPaint(benchmark::State& state)
{
    PaintPage<TreemapPanel>(state, PrepareTreemap);
}
BENCHMARK(BM_TreemapPaint)->Unit(benchmark::kMillisecond);

// A resize of the treemap: the layout its size handler runs, then the paint.
void BM_TreemapLayoutAndPaint(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_chart_paint")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Fixture<TreemapPanel> fixture;
    PrepareTreemap(fixture.Panel());
    wxBitmap bitmap(kPage.x, kPage.y, 24);
    for (auto _ : state) {
        fixture.Panel().LayoutTreemap();
        PaintOnce(fixture.Panel(), bitmap);
    }
}
BENCHMARK(BM_TreemapLayoutAndPaint)->Unit(benchmark::kMillisecond);

void BM_ScatterPaint(benchmark::State& state)
{
    PaintPage<ScatterPanel>(state, [](ScatterPanel& page) { page.SetReport(Report()); });
}
BENCHMARK(BM_ScatterPaint)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace Orvanta
