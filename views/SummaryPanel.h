#pragma once

#include "report/ProfileReport.h"
#include "views/logic/SummaryBaseline.h"
#include "views/logic/SummaryFigures.h"
#include "views/logic/SummaryLayout.h"

#include <wx/panel.h>

#include <optional>
#include <utility>
#include <vector>

class wxGraphicsContext;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;

namespace Orvanta {

// The strip above the notebook with the headline figures of the report on
// display: the average PACE, a column of totals and the tick-budget bar, each
// part with its tooltip; a one-line hint while there is no report. It draws
// everything itself and adjusts its own minimum height to its content.
class SummaryPanel : public wxPanel {
public:
    explicit SummaryPanel(wxWindow* parent);
    ~SummaryPanel() override;

    void SetReport(const ProfileReport& newReport);
    // The baseline's figures shown beside the current ones (none: no baseline).
    // Takes effect with the next SetReport.
    void SetBaseline(std::optional<SummaryBaselineTexts> texts) { baseline = std::move(texts); }
    void ApplyTheme();

    // Draws the whole panel (background included) for a client area of the
    // given size, then takes the new tooltip regions and minimum height as a
    // paint does. The paint handler calls it; tests render into a bitmap.
    void Render(wxGraphicsContext& gc, const wxSize& size);

    bool HasData() const { return hasData; }
    const std::vector<HitRegion>& HitRegions() const { return hitRegions; }
    int MinHeight() const { return minHeight; }
    // The region whose tooltip is open, or -1.
    int HoveredRegion() const { return hoveredRegion; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);

    void UpdateHover(double px, double py);
    void EnsureMinHeight(int neededHeight);

    SummaryFigures figures;  // derived from the report once per SetReport
    std::optional<SummaryBaselineTexts> baseline;
    bool hasData = false;
    int minHeight = 0;
    std::vector<HitRegion> hitRegions;
    int hoveredRegion = -1;
};

}  // namespace Orvanta
