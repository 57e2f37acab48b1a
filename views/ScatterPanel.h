#pragma once

#include "report/ProfileReport.h"
#include "views/ChartPanel.h"
#include "views/logic/HoverCard.h"
#include "views/logic/ScatterAxes.h"
#include "views/logic/ScatterLayout.h"
#include "views/logic/ScatterPoints.h"

#include <wx/font.h>

#include <array>
#include <vector>

class wxMouseEvent;

namespace Orvanta {

// The "Scatter plot" page: the most expensive classifiers on a log-log plane
// of updates per tick against time per update, bubbles sized by time per tick,
// with dashed lines of equal time per tick, and a card with the bubble under
// the mouse.
class ScatterPanel : public ChartPanel {
public:
    explicit ScatterPanel(wxWindow* parent);
    ~ScatterPanel() override = default;

    void SetReport(const ProfileReport& report);

    void Draw(wxGraphicsContext& gc, const wxSize& size) override;
    std::optional<Classifier> ClassifierAt(const wxPoint& chartPoint) override;

    const std::vector<ScatterPoint>& Points() const { return data.points; }
    double MaxTimePerTick() const { return data.maxTimePerTick; }
    // The picture of the last paint.
    const ScatterPicture& Picture() const { return picture; }
    const ScatterPlotBox& PlotBox() const { return picture.box; }
    int HoveredPoint() const { return hoveredPoint; }

private:
    using ScatterFonts = std::array<wxFont, 4>;  // by ScatterFont

    void DrawAxes(wxGraphicsContext& gc, const ScatterFonts& fonts) const;
    void DrawBubbles(wxGraphicsContext& gc, const ScatterFonts& fonts) const;
    static void DrawText(wxGraphicsContext& gc, const ScatterText& text);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    ScatterData data;
    TurnoverCardNotes turnoverNotes;  // the cards' notes of classifiers whose agents came and went
    ScatterPicture picture;
    int hoveredPoint = -1;
    wxPoint mouse{-1, -1};
};

}  // namespace Orvanta
