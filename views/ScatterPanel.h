#pragma once

#include "report/ProfileReport.h"
#include "views/logic/ScatterAxes.h"
#include "views/logic/ScatterPoints.h"

#include <wx/panel.h>

#include <vector>

class wxGraphicsContext;
class wxPaintEvent;
class wxSizeEvent;

// The "Scatter plot" page: the most expensive classifiers on a log-log plane
// of updates per tick against time per update, bubbles sized by time per tick,
// with dashed lines of equal time per tick.
class ScatterPanel : public wxPanel {
public:
    explicit ScatterPanel(wxWindow* parent);
    ~ScatterPanel() override = default;

    void SetReport(const ProfileReport& report);
    void ApplyTheme();

    // Draws the whole page for a client area of the given size.
    void Draw(wxGraphicsContext& gc, const wxSize& size);

    const std::vector<ScatterPoint>& Points() const { return points; }
    double MaxTimePerTick() const { return maxTimePerTick; }
    // The plot box of the last paint.
    const ScatterPlotBox& PlotBox() const { return plotBox; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    std::vector<ScatterPoint> points;
    double maxTimePerTick = 0.0;
    bool hasData = false;
    ScatterPlotBox plotBox;
};
