#pragma once

#include "report/ProfileReport.h"
#include "views/ChartPanel.h"
#include "views/logic/HoverCard.h"
#include "views/logic/BarChart.h"
#include "views/logic/BarLayout.h"

#include <vector>

class wxMouseEvent;

namespace Orvanta {

// The "Bar chart" page: the fifteen classifiers with the largest share of the
// tick budget as horizontal bars, largest at the top, over dotted guide lines.
// Labels are shortened to their column; the card of the bar under the mouse
// shows the whole label.
class BarChartPanel : public ChartPanel {
public:
    explicit BarChartPanel(wxWindow* parent);
    ~BarChartPanel() override = default;

    void SetReport(const ProfileReport& report);

    void Draw(wxGraphicsContext& gc, const wxSize& size) override;
    std::optional<Classifier> ClassifierAt(const wxPoint& chartPoint) override;

    const std::vector<BarItem>& Bars() const { return bars; }
    int HoveredBar() const { return hoveredBar; }

private:
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    std::vector<BarItem> bars;
    TurnoverCardNotes turnoverNotes;  // the cards' notes of classifiers whose agents came and went
    double largestValue = 0.0;
    bool hasData = false;
    // The rows of the last paint, which the mouse handling hit-tests.
    BarLayout layout;
    BarMetrics metrics;
    int hoveredBar = -1;
    wxPoint mouse{-1, -1};
};

}  // namespace Orvanta
