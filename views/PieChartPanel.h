#pragma once

#include "report/ProfileReport.h"
#include "views/ChartPanel.h"
#include "views/logic/HoverCard.h"
#include "views/logic/PieSlices.h"

#include <vector>

class wxMouseEvent;

namespace Orvanta {

// The "Pie chart" page: the twelve classifiers with the largest share of the
// tick budget and the rest as one grey slice, a legend, and a card with the
// slice under the mouse.
class PieChartPanel : public ChartPanel {
public:
    explicit PieChartPanel(wxWindow* parent);
    ~PieChartPanel() override = default;

    void SetReport(const ProfileReport& report);

    // Also stores the pie's geometry, which the mouse handling hit-tests
    // against.
    void Draw(wxGraphicsContext& gc, const wxSize& size) override;
    std::optional<Classifier> ClassifierAt(const wxPoint& chartPoint) override;

    const std::vector<PieSlice>& Slices() const { return slices; }
    int HoveredSlice() const { return hoveredSlice; }

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    void DrawLegend(wxGraphicsContext& gc, const wxSize& size, double legendX, double legendRoom);

    std::vector<PieSlice> slices;
    TurnoverCardNotes turnoverNotes;  // the cards' notes of classifiers whose agents came and went
    double total = 0.0;
    bool hasData = false;
    double centreX = 0.0;
    double centreY = 0.0;
    double radius = 0.0;
    int hoveredSlice = -1;
    int mouseX = 0;
    int mouseY = 0;
};

}  // namespace Orvanta
