#pragma once

#include "report/ProfileReport.h"
#include "views/logic/BarChart.h"

#include <wx/panel.h>

#include <vector>

class wxGraphicsContext;
class wxPaintEvent;
class wxSizeEvent;

// The "Bar chart" page: the fifteen classifiers with the largest share of the
// tick budget as horizontal bars, largest at the top, over dotted guide lines.
class BarChartPanel : public wxPanel {
public:
    explicit BarChartPanel(wxWindow* parent);
    ~BarChartPanel() override = default;

    void SetReport(const ProfileReport& report);
    void ApplyTheme();

    // Draws the whole page for a client area of the given size.
    void Draw(wxGraphicsContext& gc, const wxSize& size);

    const std::vector<BarItem>& Bars() const { return bars; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    std::vector<BarItem> bars;
    double largestValue = 0.0;
    bool hasData = false;
};
