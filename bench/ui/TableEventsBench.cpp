// The table page of the real main window under the user's hand, with real
// toolkit input (keys typed into the filter box, clicks on the column
// header), each timed until the list has repainted:
//   BM_FilterKeystroke/rows   one key: a character typed into the empty box,
//                             or the backspace that takes it away again;
//                             header_paints how often the column header
//                             was painted per key
//   BM_SortToggle/rows        a click on the sorted column's header (the
//                             direction flips; the order is known), clicks
//                             coming as fast as the table takes them, until
//                             the last paint of the rows the click caused;
//                             rows_paints how often the rows' window was
//                             painted per click (edge_paints: the overlay
//                             scroll bar's strip alone, not timed),
//                             paint_ms what one paint of it took,
//                             until_paint_ms the time from the press until
//                             the rows' first paint began (the sort, the
//                             list's own work and the wait for the paint),
//                             header_paint_ms one paint of the header
//   BM_RowsRepaint/rows       one repaint of the rows' window on its own
//   BM_FirstSort/column       the first click on a column after a new report
//                             of 1,000,000 rows (its order is made then);
//                             sorted_ms until the rows are in order, before
//                             the paint
// Needs a display (run under xvfb-run -a).

#include "bench/support/BenchToolkit.h"
#include "bench/ui/EngineLikeReport.h"
#include "ui/OrvantaFrame.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/event.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace Orvanta {

namespace {

using Clock = std::chrono::steady_clock;

bool PumpUntil(const std::function<bool()>& predicate)
{
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!predicate()) {
        if (Clock::now() > end) {
            return false;
        }
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
    return true;
}

// Lets the toolkit handle what is queued for a moment (pointer moves).
void Pump(int milliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
}

// Counts and times the paints of one window, from the front of its chain of
// event handlers. A paint of nothing but the strip at the window's right edge
// is GTK's overlay scroll bar fading in or out, a frame at a time, whatever
// the table does: it is counted apart (edgePaints) and left out of the rest.
class PaintWatch : public wxEvtHandler {
public:
    explicit PaintWatch(wxWindow* watched) : window(watched) { window->PushEventHandler(this); }
    ~PaintWatch() override { window->RemoveEventHandler(this); }

    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_PAINT) {
            return wxEvtHandler::ProcessEvent(event);
        }
        const int strip = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window), window->FromDIP(16));
        if (window->GetUpdateRegion().GetBox().x >= window->GetClientSize().x - strip) {
            ++edgePaints;
            return wxEvtHandler::ProcessEvent(event);
        }
        const auto start = Clock::now();
        if (!painted) {
            firstStart = start;
            painted = true;
        }
        const bool processed = wxEvtHandler::ProcessEvent(event);
        lastEnd = Clock::now();
        seconds += std::chrono::duration<double>(lastEnd - start).count();
        ++paints;
        return processed;
    }

    unsigned paints = 0;
    unsigned edgePaints = 0;
    double seconds = 0;
    Clock::time_point lastEnd;
    // The start of the first paint since painted was last cleared.
    bool painted = false;
    Clock::time_point firstStart;

private:
    wxWindow* window;
};

// Pumps until the watched window has had no paint for a good while (at
// most a few seconds).
void WaitForQuiet(const PaintWatch& watch)
{
    const auto end = Clock::now() + std::chrono::seconds(5);
    unsigned seen = watch.paints;
    auto quietSince = Clock::now();
    while (Clock::now() < end && Clock::now() - quietSince < std::chrono::milliseconds(1500)) {
        Pump(20);
        if (watch.paints != seen) {
            seen = watch.paints;
            quietSince = Clock::now();
        }
    }
}

// One main window per report size, kept for the whole program.
OrvantaFrame* FrameWith(int rows)
{
    static std::map<int, OrvantaFrame*> frames;
    auto found = frames.find(rows);
    if (found != frames.end()) {
        // The windows lie on top of each other: real input goes to the one
        // on top.
        found->second->Raise();
        found->second->Update();
        Pump(100);
        return found->second;
    }
    auto* frame = new OrvantaFrame();
    frame->SetSize(wxSize(1500, 900));
    frame->Move(0, 0);
    frame->Show();
    frame->ShowReport(Orvanta::Bench::EngineLikeReport(rows));
    frame->Notebook()->SetSelection(0);
    PumpUntil([frame] { return frame->IsShownOnScreen(); });
    frame->Update();
    frames[rows] = frame;
    return frame;
}

// The header point of a column, in screen pixels.
wxPoint HeaderPoint(TableView& page, int column)
{
    TableView::VirtualList& list = *page.List();
    int x = 0;
    for (int c = 0; c < column; ++c) {
        x += list.GetColumnWidth(c);
    }
    x += list.GetColumnWidth(column) / 2;
    wxWindow* header = list.HeaderWindow();
    if (header != nullptr) {
        return header->ClientToScreen(wxPoint(x, header->GetClientSize().y / 2));
    }
    return list.ClientToScreen(wxPoint(x, 8));
}

bool Start(benchmark::State& state)
{
    if (!Orvanta::Bench::StartToolkit("bench_ui_table")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return false;
    }
    return true;
}

void BM_FilterKeystroke(benchmark::State& state)
{
    if (!Start(state)) {
        return;
    }
    OrvantaFrame* frame = FrameWith(static_cast<int>(state.range(0)));
    TableView& page = *frame->TablePage();
    wxUIActionSimulator input;
    input.MouseMove(page.FilterBox()->ClientToScreen(wxPoint(20, 5)));
    page.FilterBox()->SetFocus();
    page.FilterBox()->ChangeValue("");
    Pump(50);
    // Timed from the key's arrival in the program, so the simulator's own
    // round trip through the X server is left out.
    Clock::time_point arrived;
    page.FilterBox()->Bind(wxEVT_KEY_DOWN, [&arrived](wxKeyEvent& event) {
        arrived = Clock::now();
        event.Skip();
    });
    std::unique_ptr<PaintWatch> headerWatch;
    if (page.List()->HeaderWindow() != nullptr) {
        headerWatch = std::make_unique<PaintWatch>(page.List()->HeaderWindow());
    }
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            input.Char(WXK_BACK);
        } else {
            input.Char('e');
        }
        const wxString expected = typed ? wxString() : wxString("e");
        if (!PumpUntil([&] { return page.FilterText() == expected; })) {
            state.SkipWithError("the key did not reach the filter box");
            return;
        }
        frame->Update();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - arrived).count());
        typed = !typed;
        Pump(5);
    }
    page.FilterBox()->ChangeValue("");
    state.counters["rows"] = static_cast<double>(frame->Report().classifiers.size());
    if (headerWatch) {
        state.counters["header_paints"] =
            static_cast<double>(headerWatch->paints) / static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_FilterKeystroke)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

bool ClickHeader(wxUIActionSimulator& input, TableView& page, int column, const std::function<bool()>& done)
{
    input.MouseMove(HeaderPoint(page, column));
    Pump(50);
    input.MouseClick();
    return PumpUntil(done);
}

void BM_SortToggle(benchmark::State& state)
{
    if (!Start(state)) {
        return;
    }
    OrvantaFrame* frame = FrameWith(static_cast<int>(state.range(0)));
    TableView& page = *frame->TablePage();
    wxUIActionSimulator input;
    // Timed from the press's arrival in the header, as a single press or as
    // the second of a quick pair.
    Clock::time_point arrived;
    wxWindow* header = page.List()->HeaderWindow();
    const auto stamp = [&arrived](wxMouseEvent& event) {
        arrived = Clock::now();
        event.Skip();
    };
    if (header != nullptr) {
        header->Bind(wxEVT_LEFT_DOWN, stamp);
        header->Bind(wxEVT_LEFT_DCLICK, stamp);
    }
    PaintWatch watch(page.List()->NoteParent());
    std::unique_ptr<PaintWatch> headerWatch;
    if (header != nullptr) {
        headerWatch = std::make_unique<PaintWatch>(header);
    }
    input.MouseMove(HeaderPoint(page, page.SortOrder().column));
    // The pointer's arrival shows the overlay scroll bar, which fades out
    // again a while later, repainting the rows beneath it on every step: the
    // clicks start once the rows have been left alone for a while.
    WaitForQuiet(watch);
    watch.paints = 0;
    watch.edgePaints = 0;
    watch.seconds = 0;
    double untilPaint = 0;
    if (headerWatch) {
        headerWatch->paints = 0;
        headerWatch->seconds = 0;
    }
    for (auto _ : state) {
        watch.painted = false;
        const unsigned rebuilds = page.RebuildCount();
        const bool ascending = page.SortOrder().ascending;
        const auto sent = Clock::now();
        input.MouseClick();
        if (!PumpUntil([&] { return page.RebuildCount() != rebuilds; })) {
            state.SkipWithError("the click did not reach the header");
            return;
        }
        frame->Update();
        if (page.SortOrder().ascending == ascending) {
            state.SkipWithError("the click did not flip the order");
            return;
        }
        // A paint the toolkit leaves for later (after a layout it found
        // due) still belongs to the click: timed until the last one.
        const auto updated = Clock::now();
        Pump(40);
        const auto end = std::max(updated, watch.lastEnd);
        const auto from = header ? arrived : sent;
        state.SetIterationTime(std::chrono::duration<double>(end - from).count());
        if (watch.painted) {
            untilPaint += std::chrono::duration<double>(watch.firstStart - from).count();
        }
    }
    state.counters["until_paint_ms"] = 1000 * untilPaint / static_cast<double>(state.iterations());
    if (headerWatch) {
        state.counters["header_paints"] =
            static_cast<double>(headerWatch->paints) / static_cast<double>(state.iterations());
        state.counters["header_paint_ms"] =
            headerWatch->paints > 0 ? 1000 * headerWatch->seconds / headerWatch->paints : 0.0;
    }
    state.counters["rows_paints"] = static_cast<double>(watch.paints) / static_cast<double>(state.iterations());
    state.counters["edge_paints"] = static_cast<double>(watch.edgePaints) / static_cast<double>(state.iterations());
    state.counters["paint_ms"] = watch.paints > 0 ? 1000 * watch.seconds / watch.paints : 0.0;
}
BENCHMARK(BM_SortToggle)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RowsRepaint(benchmark::State& state)
{
    if (!Start(state)) {
        return;
    }
    OrvantaFrame* frame = FrameWith(static_cast<int>(state.range(0)));
    TableView& page = *frame->TablePage();
    wxWindow* rows = page.List()->NoteParent();
    PaintWatch watch(rows);
    WaitForQuiet(watch);
    watch.paints = 0;
    watch.seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        rows->Refresh();
        rows->Update();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["rows_paints"] = static_cast<double>(watch.paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RowsRepaint)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FirstSort(benchmark::State& state)
{
    if (!Start(state)) {
        return;
    }
    const int column = static_cast<int>(state.range(0));
    OrvantaFrame* frame = FrameWith(1000000);
    TableView& page = *frame->TablePage();
    wxUIActionSimulator input;
    // Timed from the press's arrival in the header; the time until the rows
    // are in their new order is shown beside it.
    Clock::time_point arrived;
    wxWindow* header = page.List()->HeaderWindow();
    const auto stamp = [&arrived](wxMouseEvent& event) {
        arrived = Clock::now();
        event.Skip();
    };
    if (header != nullptr) {
        header->Bind(wxEVT_LEFT_DOWN, stamp);
        header->Bind(wxEVT_LEFT_DCLICK, stamp);
    }
    double sortedSeconds = 0;
    for (auto _ : state) {
        // A new report: every column's order is unknown again; the page
        // sorts by the last column, so start from there.
        if (page.SortOrder().column != 8) {
            ClickHeader(input, page, 8, [&] { return page.SortOrder().column == 8; });
        }
        page.SetReport(frame->Report());
        frame->Update();
        input.MouseMove(HeaderPoint(page, column));
        // Well after the last click, so this one is a single click.
        Pump(600);
        const auto sent = Clock::now();
        input.MouseClick();
        if (!PumpUntil([&] { return page.SortOrder().column == column; })) {
            state.SkipWithError("the click did not reach the header");
            return;
        }
        const auto from = header != nullptr ? arrived : sent;
        sortedSeconds += std::chrono::duration<double>(Clock::now() - from).count();
        frame->Update();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - from).count());
    }
    state.counters["sorted_ms"] = 1000 * sortedSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstSort)->DenseRange(0, 7)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace Orvanta
