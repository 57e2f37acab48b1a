/*
 * Draws a report's classifiers as the wedges of a pie with a legend, and marks the slice under the
 * pointer in both. SetReport turns the report into slices and asks for a repaint; Draw computes
 * the pie's centre and radius and keeps them. The mouse handlers test against that kept geometry,
 * so a hit refers to the last layout. They draw nothing themselves: they change the hovered index
 * and pointer position, and the next Draw shows the result.
 */
#include "views/PieChartPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/LabelFit.h"
#include "views/logic/PieLayout.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>

namespace Orvanta {

namespace {

// A slice of the whole turn becomes a plain circle, since a wedge would show its two coinciding
// radii as a seam from the centre to the rim.
wxGraphicsPath WedgePath(wxGraphicsContext& gc, const PieSlice& slice, double cx, double cy, double r)
{
    wxGraphicsPath path = gc.CreatePath();
    if (PieSliceIsWholeTurn(slice)) {
        path.AddCircle(cx, cy, r);
        return path;
    }
    path.MoveToPoint(cx, cy);
    // The last argument makes the arc run clockwise from startAngle to endAngle.
    path.AddArc(cx, cy, r, slice.startAngle, slice.endAngle, true);
    path.AddLineToPoint(cx, cy);
    path.CloseSubpath();
    return path;
}

}  // namespace

PieChartPanel::PieChartPanel(wxWindow* parent) : ChartPanel(parent)
{
    Bind(wxEVT_MOTION, &PieChartPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &PieChartPanel::OnLeave, this);
}

void PieChartPanel::SetReport(const ProfileReport& report)
{
    // The report's classifiers are entered in the session's colours before the repaint requested
    // below.
    SessionClassifierColours().AssignReport(report);
    PieChartData chart = BuildPieChart(report);
    turnoverNotes = TurnoverCardNotes(report);
    slices = std::move(chart.slices);
    total = chart.total;
    hasData = chart.hasData;
    if (hasData) {
        // The index pointed into the former slices; kept, it would mark whichever new slice now
        // has that place.
        hoveredSlice = -1;
    }
    Refresh();
}

void PieChartPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    if (!PieHasPicture(hasData, slices.size(), total)) {
        ChartPage::DrawNoData(gc, size);
        return;
    }

    // Scaled afresh from the unscaled defaults on each draw, so a change of display scale takes
    // effect at the next paint and never compounds.
    const PieMetrics metrics = PieMetrics{}.Scaled([this](int length) { return Dip(length); });
    const PieGeometry geometry = ComputePieGeometry(size.x, size.y, metrics);
    // Kept in members because mouse events arrive between draws and do no layout of their own.
    centreX = geometry.centreX;
    centreY = geometry.centreY;
    radius = geometry.radius;
    // Under the smallest radius the legend and the card are left out too, not just the pie.
    if (radius < kPieMinRadius) {
        return;
    }

    const bool dark = IsDarkMode();
    // Outlines in the chart's background colour part neighbouring wedges with a thin gap.
    gc.SetPen(wxPen(PaletteColour(ThemePalette::chartBackground), Dip(1), wxPENSTYLE_SOLID));
    for (std::size_t i = 0; i < slices.size(); ++i) {
        // A skipped slice keeps its index, so the legend and the hovered index still count it.
        if (!PieSliceIsDrawn(slices[i])) {
            continue;
        }
        const wxColour fill = slices[i].isRemainder ? OtherColour(dark) : ClassifierColour(slices[i].classifier, dark);
        gc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
        gc.DrawPath(WedgePath(gc, slices[i], centreX, centreY, radius));
    }

    // The sign is tested before the cast, because -1 would become a huge unsigned index.
    const bool hovered = hoveredSlice >= 0 && static_cast<std::size_t>(hoveredSlice) < slices.size();
    if (hovered) {
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.SetPen(wxPen(PaletteColour(ThemePalette::text), Dip(2), wxPENSTYLE_SOLID));
        // Stroked after all the fills, or the neighbouring wedges would paint over part of the
        // outline.
        gc.StrokePath(WedgePath(gc, slices[static_cast<std::size_t>(hoveredSlice)], centreX, centreY, radius));
    }

    DrawLegend(gc, size, PieLegendX(geometry, metrics), PieLegendRoom(geometry, metrics, size.x));
    if (hovered) {
        const PieSlice& slice = slices[static_cast<std::size_t>(hoveredSlice)];
        // Drawn last so that the card covers the pie and the legend, at the pointer position of
        // the last motion that was recorded.
        DrawHoverCard(gc, size, turnoverNotes.With(PieCardLines(slice), slice.classifier), wxPoint(mouseX, mouseY));
    }
}

void PieChartPanel::DrawLegend(wxGraphicsContext& gc, const wxSize& size, double legendX, double legendRoom)
{
    const PieMetrics metrics = PieMetrics{}.Scaled([this](int length) { return Dip(length); });
    const bool dark = IsDarkMode();
    const wxFont font = ScaledUiFont(0.95);
    const wxFont boldFont = font.Bold();
    const wxColour textColour = PaletteColour(ThemePalette::text);
    const std::size_t rows = PieLegendRowsShown(size.y, metrics, slices.size());
    // What the swatch and its gap leave for text, never negative: a room of 20 with a swatch of 12
    // and a gap of 10 gives 0, not -2.
    const double textRoom = std::max(legendRoom - metrics.swatch - metrics.swatchGap, 0.0);
    const TextWidthMeasure measure = [&gc](const std::string& text) {
        return ChartPage::TextWidth(gc, ChartPage::ChartText(text));
    };

    gc.SetFont(font, PaletteColour(ThemePalette::mutedText));
    gc.DrawText(kPieLegendHeading, legendX, metrics.pad + Dip(1));
    for (std::size_t i = 0; i < rows; ++i) {
        const double y = PieLegendRowTop(metrics, i);
        const bool isHovered = static_cast<int>(i) == hoveredSlice;
        // Set before the label is fitted, because measure uses the context's current font; a
        // hovered row is fitted in bold, which may shorten it sooner.
        gc.SetFont(isHovered ? boldFont : font, textColour);
        const std::string text = FitLabel(PieLegendText(slices[i]), textRoom, measure);
        if (isHovered) {
            // As wide as the legend's usual column, or as its text where that
            // is longer: a wide page's legend doesn't light up to its edge.
            const double textEnd = metrics.swatch + metrics.swatchGap + measure(text) + metrics.highlightInset;
            // With a usual width of 220 and a room of 400, a textEnd of 150 gives 220 and one of
            // 260 gives 260; a room of 200 caps both at 200.
            const double width = std::min(legendRoom, std::max<double>(metrics.legendWidth, textEnd));
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
            gc.DrawRectangle(legendX - metrics.highlightInset, y, width - 2 * metrics.highlightInset,
                             metrics.legendRowHeight);
        }
        const wxColour swatch =
            slices[i].isRemainder ? OtherColour(dark) : ClassifierColour(slices[i].classifier, dark);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(swatch, wxBRUSHSTYLE_SOLID));
        // Centres the swatch in its row: a swatch of 12 in a row of 20 starts 4 below the row's
        // top. It comes after the highlight, which would otherwise cover it.
        gc.DrawRectangle(legendX, y + (metrics.legendRowHeight - metrics.swatch) * 0.5, metrics.swatch, metrics.swatch);
        gc.DrawText(ChartPage::ChartText(text), legendX + metrics.swatch + metrics.swatchGap, y + Dip(1));
    }
    // What the rows add up to, when every slice has its row and there is room.
    const double totalY = PieLegendRowTop(metrics, rows);
    if (rows == slices.size() && totalY + metrics.legendRowHeight <= size.y - metrics.pad) {
        gc.SetFont(font, PaletteColour(ThemePalette::mutedText));
        gc.DrawText(PieLegendTotalText(total), legendX + metrics.swatch + metrics.swatchGap, totalY + Dip(1));
    }
}

// Gives no classifier outside the pie, nor on the remainder slice, which stands for several
// classifiers at once.
std::optional<Classifier> PieChartPanel::ClassifierAt(const wxPoint& chartPoint)
{
    const int index = PieSliceAt(slices, centreX, centreY, radius, chartPoint.x, chartPoint.y);
    if (index < 0 || slices[static_cast<std::size_t>(index)].isRemainder) {
        return std::nullopt;
    }
    return slices[static_cast<std::size_t>(index)].classifier;
}

void PieChartPanel::OnMotion(wxMouseEvent& event)
{
    const wxPoint position = ChartPoint(event.GetPosition());
    const int index = PieSliceAt(slices, centreX, centreY, radius, position.x, position.y);
    // Within a slice every change of position repaints, because the card follows the pointer.
    // Moving about off the pie, with the index staying at -1, costs no repaint.
    if (index != hoveredSlice || (index >= 0 && (position.x != mouseX || position.y != mouseY))) {
        hoveredSlice = index;
        mouseX = position.x;
        mouseY = position.y;
        Refresh();
    }
    event.Skip();
}

// CloseHoverCards also sends this event itself, without a real pointer movement, so nothing here
// may rely on the event's position.
void PieChartPanel::OnLeave(wxMouseEvent& event)
{
    if (hoveredSlice != -1) {
        hoveredSlice = -1;
        Refresh();
    }
    event.Skip();
}

}  // namespace Orvanta
