#include "views/BarChartPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"
#include "views/logic/BarLayout.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

BarChartPanel::BarChartPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ChartPage::PageStyle(), ChartPage::PageName())
{
    ChartPage::SetUp(*this);
    Bind(wxEVT_PAINT, &BarChartPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &BarChartPanel::OnSize, this);
}

void BarChartPanel::SetReport(const ProfileReport& report)
{
    BarChartData chart = BuildBarChart(report);
    bars = std::move(chart.bars);
    largestValue = chart.largestValue;
    hasData = chart.hasData;
    Refresh();
}

void BarChartPanel::ApplyTheme()
{
    ChartPage::ApplyTheme(*this);
}

void BarChartPanel::OnPaint(wxPaintEvent&)
{
    ChartPage::Paint(*this, [this](wxGraphicsContext& gc, const wxSize& size) { Draw(gc, size); });
}

void BarChartPanel::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

void BarChartPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    if (!BarHasPicture(hasData, bars.size(), largestValue)) {
        ChartPage::DrawNoData(gc, size);
        return;
    }

    const BarMetrics metrics = BarMetrics{}.Scaled([this](int length) { return DipScale(length, this); });
    const BarLayout layout = ComputeBarLayout(size.x, size.y, bars.size(), largestValue, metrics);

    gc.SetFont(ScaledUiFont(0.75), PaletteColour(ThemePalette::mutedText));
    const wxPen guidePen(PaletteColour(ThemePalette::gridLine), DipScale(1, this), wxPENSTYLE_DOT);
    const double rowsBottom = layout.RowsBottom(bars.size(), metrics);
    for (const double percentage : BarGuidePercentages(largestValue)) {
        const double x = layout.XOf(percentage);
        gc.SetPen(guidePen);
        gc.StrokeLine(x, metrics.pad, x, rowsBottom);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.DrawText(BarGuideLabel(percentage), x + metrics.guideLabelDx, metrics.pad - metrics.guideLabelRise);
    }

    const bool dark = IsDarkMode();
    gc.SetFont(ScaledUiFont(0.9), PaletteColour(ThemePalette::text));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double barTop = layout.BarTop(i, metrics);
        const double length = layout.BarLength(bars[i].value);
        gc.DrawText(DisplayText(bars[i].label), metrics.pad, barTop - metrics.textRise);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(ChartColour(static_cast<unsigned>(i), dark), wxBRUSHSTYLE_SOLID));
        gc.DrawRectangle(layout.plotLeft, barTop, length, layout.barHeight);
        gc.DrawText(BarValueText(bars[i].value), layout.plotLeft + length + metrics.valueGap,
                    barTop - metrics.textRise);
    }
}
