#include "views/ScatterPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"
#include "views/logic/ScatterAxes.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

ScatterPanel::ScatterPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ChartPage::PageStyle(), ChartPage::PageName())
{
    ChartPage::SetUp(*this);
    Bind(wxEVT_PAINT, &ScatterPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &ScatterPanel::OnSize, this);
}

void ScatterPanel::SetReport(const ProfileReport& report)
{
    ScatterData data = BuildScatter(report);
    points = std::move(data.points);
    maxTimePerTick = data.maxTimePerTick;
    hasData = data.hasData;
    Refresh();
}

void ScatterPanel::ApplyTheme()
{
    ChartPage::ApplyTheme(*this);
}

void ScatterPanel::OnPaint(wxPaintEvent&)
{
    ChartPage::Paint(*this, [this](wxGraphicsContext& gc, const wxSize& size) { Draw(gc, size); });
}

void ScatterPanel::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

void ScatterPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    if (!hasData || points.empty() || !(maxTimePerTick > 0.0)) {
        ChartPage::DrawNoData(gc, size);
        return;
    }

    const ScatterMetrics metrics = ScatterMetrics{}.Scaled([this](int length) { return DipScale(length, this); });
    const ScatterAxes axes = ComputeScatterAxes(points);
    const wxFont gridFont = ScaledUiFont(0.8);
    const wxFont titleFont = ScaledUiFont(0.85).Bold();
    const wxString xTitle = "Updates per tick";
    const wxString yTitle = "Time per update (fraction of a base tick)";

    // The y grid labels stand right-aligned between the vertical title and
    // the plot, which moves right when they need more than the left margin.
    gc.SetFont(titleFont, PaletteColour(ThemePalette::text));
    double yTitleWidth = 0.0;
    double titleHeight = 0.0;
    gc.GetTextExtent(yTitle, &yTitleWidth, &titleHeight);
    const double xTitleWidth = ChartPage::TextWidth(gc, xTitle);
    gc.SetFont(gridFont, PaletteColour(ThemePalette::mutedText));
    const std::vector<double> yGrid = ScatterGridValues(axes.y);
    std::vector<std::pair<wxString, double>> yLabels;
    double widestYLabel = 0.0;
    for (const double v : yGrid) {
        const wxString label = ScatterGridLabel(v);
        const double width = ChartPage::TextWidth(gc, label);
        widestYLabel = std::max(widestYLabel, width);
        yLabels.emplace_back(label, width);
    }
    const double leftNeeded = ScatterLeftNeeded(metrics, titleHeight, widestYLabel, DipScale(4, this));
    const ScatterPlotBox box = ComputeScatterPlotBox(size.x, size.y, metrics, leftNeeded);
    plotBox = box;
    const ScatterMapping map(axes, box);
    const double bottom = box.Bottom();

    // Grid with its decade labels.
    gc.SetPen(wxPen(PaletteColour(ThemePalette::gridLine), DipScale(1, this), wxPENSTYLE_DOT));
    for (const double v : ScatterGridValues(axes.x)) {
        const double x = map.X(v);
        gc.StrokeLine(x, box.top, x, bottom);
        gc.DrawText(ScatterGridLabel(v), x - metrics.xGridLabelDx, bottom + metrics.xGridLabelGap);
    }
    for (std::size_t i = 0; i < yGrid.size(); ++i) {
        const double y = map.Y(yGrid[i]);
        gc.StrokeLine(box.left, y, box.left + box.width, y);
        gc.DrawText(yLabels[i].first, box.left - metrics.yGridLabelGap - yLabels[i].second, y - metrics.yGridLabelRise);
    }

    // Axis titles; the vertical one reads upwards, centred on the plot.
    gc.SetFont(titleFont, PaletteColour(ThemePalette::text));
    gc.DrawText(xTitle, box.left + (box.width - xTitleWidth) * 0.5, bottom + metrics.xTitleGap);
    gc.PushState();
    gc.Translate(metrics.yTitleX, box.top + (yTitleWidth + box.height) * 0.5);
    gc.Rotate(-std::numbers::pi / 2.0);
    gc.DrawText(yTitle, 0, 0);
    gc.PopState();

    // Lines of equal time per tick.
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), DipScale(1, this), wxPENSTYLE_LONG_DASH));
    gc.SetFont(ScaledUiFont(0.75), PaletteColour(ThemePalette::mutedText));
    for (const ScatterReferenceLine& line : ScatterReferenceLines(axes, maxTimePerTick)) {
        gc.StrokeLine(map.X(line.entryX), map.Y(line.entryY), map.X(line.exitX), map.Y(line.exitY));
        gc.DrawText(ScatterReferenceLabel(line.c), map.X(line.exitX) - metrics.referenceLabelDx,
                    map.Y(line.exitY) + metrics.referenceLabelDy);
    }

    // Bubbles, largest first so that smaller ones lie on top, each with its
    // label before the next bubble.
    const bool dark = IsDarkMode();
    const wxPen bubblePen(PaletteColour(ThemePalette::border), DipScale(1, this), wxPENSTYLE_SOLID);
    const wxFont labelFont = ScaledUiFont(0.85);
    const wxColour textColour = PaletteColour(ThemePalette::text);
    gc.SetFont(labelFont, textColour);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ScatterPoint& point = points[i];
        const double r = ScatterBubbleRadius(point.size, maxTimePerTick, metrics.minRadius, metrics.maxRadius);
        const double cx = map.X(point.x);
        const double cy = map.Y(point.y);
        wxColour fill = ChartColour(static_cast<unsigned>(i), dark);
        fill.Set(fill.Red(), fill.Green(), fill.Blue(), 180);
        gc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
        gc.SetPen(bubblePen);
        gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
        if (point.labelled) {
            gc.DrawText(DisplayText(point.label), cx + r + metrics.bubbleLabelGap, cy - metrics.bubbleLabelRise);
        }
    }
}
