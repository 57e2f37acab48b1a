#pragma once

#include "report/ProfileReport.h"
#include "views/logic/SummaryBaseline.h"
#include "views/logic/SummaryFigures.h"
#include "views/logic/SummaryLayout.h"

#include <wx/panel.h>

#include <optional>
#include <utility>
#include <vector>

class wxActivateEvent;
class wxGraphicsContext;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxShowEvent;
class wxPaintEvent;
class wxSizeEvent;

namespace Orvanta {

class HoverCardPopup;

// The strip above the notebook with the headline figures of the report on
// display: the average PACE, a column of totals and the tick-budget bar, each
// part with a hover card that explains it, beside the pointer; a one-line hint
// while there is no report. It draws everything itself and adjusts its own
// minimum height to its content. The strip is too short to hold a card, so
// the card is a small window of its own over it.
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
    // given size, then takes the new hover regions and minimum height as a
    // paint does. The paint handler calls it; tests render into a bitmap.
    void Render(wxGraphicsContext& gc, const wxSize& size);

    bool HasData() const { return hasData; }
    const std::vector<HitRegion>& HitRegions() const { return hitRegions; }
    int MinHeight() const { return minHeight; }
    // The region whose card is open, or -1.
    int HoveredRegion() const { return hoveredRegion; }
    // The hover card's window (null until a card first opens).
    const HoverCardPopup* HoverCard() const { return card; }
    bool HoverCardShown() const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnShown(wxShowEvent& event);
    void OnTopLevelActivate(wxActivateEvent& event);

    void UpdateHover(double px, double py);
    // Closes the card; with pointerGone, a repaint does not open it again
    // until the pointer comes back.
    void HideHoverCard(bool pointerGone);
    void EnsureMinHeight(int neededHeight);

    SummaryFigures figures;  // derived from the report once per SetReport
    std::optional<SummaryBaselineTexts> baseline;
    bool hasData = false;
    int minHeight = 0;
    std::vector<HitRegion> hitRegions;
    int hoveredRegion = -1;
    bool pointerInside = false;  // since the last enter or move, until it leaves
    HoverCardPopup* card = nullptr;
    wxWindow* topLevel = nullptr;  // whose deactivation closes the card
};

}  // namespace Orvanta
