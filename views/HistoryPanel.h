#pragma once

#include "report/ReportHistory.h"
#include "views/logic/HistoryChart.h"
#include "views/logic/HistoryLayout.h"

#include "views/ChartPanel.h"

#include <wx/colour.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class wxGraphicsContext;
class wxMouseEvent;

namespace Orvanta {

// The "History" page: PACE and the time per tick of the costliest classifiers
// over the runs captured since the program started, by capture time, with a
// legend and a card of a run's values under the pointer. A click on a run asks
// for that run to be shown (onRunChosen with its id); the run on display is
// marked. Runs with a note or a capture reason are marked on the time axis,
// and a right click on a run offers to write its note.
class HistoryPanel : public ChartPanel {
public:
    HistoryPanel(wxWindow* parent, std::function<void(std::uint64_t runId)> runChosen);
    ~HistoryPanel() override = default;

    // Takes what it plots from the history (it keeps the history's reports
    // it plots, and an index of their rows).
    void SetHistory(const ReportHistory& history);
    // Called with a run's id when the user asks to write that run's note.
    void SetNoteRequested(std::function<void(std::uint64_t runId)> requested)
    {
        onNoteRequested = std::move(requested);
    }
    // About how many bytes the page holds beside the history's reports.
    std::size_t ApproximateBytes() const { return builder.ApproximateBytes(); }

    // Draws the whole page for a client area of the given size.
    void Draw(wxGraphicsContext& gc, const wxSize& size) override;

    const HistoryChartData& Chart() const { return chart; }
    // The colour of line n, its classifier's on every page.
    wxColour LineColour(std::size_t line, bool dark) const;
    std::optional<std::size_t> HoveredRun() const { return hoveredRun; }

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);

    HistoryMetrics Metrics() const;
    // The chart's layout at the panel's size (not the toolkit's Layout()).
    HistoryLayout ChartLayout() const;
    void DrawEmpty(wxGraphicsContext& gc, const wxSize& size);
    void DrawAxes(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics);
    void DrawLines(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics);
    void DrawNoteMarks(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics);
    void DrawLegend(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics);
    void DrawHoverCard(wxGraphicsContext& gc, const HistoryLayout& layout, const HistoryMetrics& metrics,
                       const wxSize& size);

    std::function<void(std::uint64_t)> onRunChosen;
    std::function<void(std::uint64_t)> onNoteRequested;
    // Kept up to date run by run: a new run costs its own rows, not every run's.
    HistoryChartBuilder builder;
    const HistoryChartData& chart = builder.Chart();
    std::optional<std::size_t> hoveredRun;
    // Each line's colour slot of the session's colours.
    std::vector<unsigned> lineSlots;
};

}  // namespace Orvanta
