/*
 * Turns a report into horizontal bars and keeps the geometry of the last paint for the mouse.
 * SetReport replaces the data and asks for a repaint; Draw computes metrics and layout, paints
 * guides, labels, bars and values, and then looks up the bar under the stored mouse point for the
 * card. The mouse handlers and ClassifierAt test against that stored layout, so they follow what
 * was last painted.
 */
#include "views/BarChartPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/BarLayout.h"
#include "views/logic/LabelFit.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

namespace Orvanta {

BarChartPanel::BarChartPanel(wxWindow* parent) : ChartPanel(parent)
{
    Bind(wxEVT_MOTION, &BarChartPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &BarChartPanel::OnLeave, this);
}

void BarChartPanel::SetReport(const ProfileReport& report)
{
    SessionClassifierColours().AssignReport(report);
    BarChartData chart = BuildBarChart(report);
    turnoverNotes = TurnoverCardNotes(report);
    bars = std::move(chart.bars);
    largestValue = chart.largestValue;
    hasData = chart.hasData;
    // The old index may lie beyond the new bars; Draw finds the hovered bar again from the stored
    // mouse point.
    hoveredBar = -1;
    Refresh();
}

void BarChartPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    // Returning here leaves the previous layout in place; ClassifierAt repeats this check before
    // using it.
    if (!BarHasPicture(hasData, bars.size(), largestValue)) {
        ChartPage::DrawNoData(gc, size);
        return;
    }

    metrics = BarMetrics{}.Scaled([this](int length) { return Dip(length); });
    layout = ComputeBarLayout(size.x, size.y, bars.size(), largestValue, metrics);

    // Set before LayoutBarAxis, whose callback measures in the context's current font; the labels
    // are then drawn in this font too.
    gc.SetFont(ScaledUiFont(0.75), PaletteColour(ThemePalette::mutedText));
    const BarAxis axis = LayoutBarAxis(
        layout, metrics, [&gc](const std::string& text) { return ChartPage::TextWidth(gc, wxString::FromUTF8(text)); });
    const wxPen guidePen(PaletteColour(ThemePalette::gridLine), Dip(1), wxPENSTYLE_DOT);
    const double rowsEnd = layout.RowsBottom(bars.size(), metrics);
    gc.SetPen(guidePen);
    for (const double percentage : axis.guides) {
        const double x = layout.XOf(percentage);
        gc.StrokeLine(x, metrics.pad, x, rowsEnd);
    }
    gc.SetPen(*wxTRANSPARENT_PEN);
    for (const BarAxisText& label : axis.labels) {
        gc.DrawText(wxString::FromUTF8(label.text), label.x, label.y);
    }
    gc.SetFont(ScaledUiFont(0.75).Bold(), PaletteColour(ThemePalette::mutedText));
    gc.DrawText(wxString::FromUTF8(axis.title.text), axis.title.x, axis.title.y);

    const bool dark = IsDarkMode();
    gc.SetFont(ScaledUiFont(0.9), PaletteColour(ThemePalette::text));
    const TextWidthMeasure measure = [&gc](const std::string& text) {
        return ChartPage::TextWidth(gc, ChartPage::ChartText(text));
    };
    const double labelRoom = layout.LabelRoom(metrics);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double barTop = layout.BarTop(i, metrics);
        const double length = layout.BarLength(bars[i].value);
        // Held to its room even where a renderer draws wider than it measures.
        gc.Clip(0, 0, metrics.pad + labelRoom, size.y);
        gc.DrawText(ChartPage::ChartText(FitLabel(bars[i].label, labelRoom, measure)), metrics.pad,
                    barTop - metrics.textRise);
        gc.ResetClip();
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(ClassifierColour(bars[i].classifier, dark), wxBRUSHSTYLE_SOLID));
        gc.DrawRectangle(layout.plotLeft, barTop, length, layout.barHeight);
        // The value starts valueGap right of the bar's end: with plotLeft 200, a length of 150 and
        // a gap of 6, at x 356.
        gc.DrawText(BarValueText(bars[i].value), layout.plotLeft + length + metrics.valueGap,
                    barTop - metrics.textRise);
    }

    // Looked up again on each paint that has bars, since new data or a new size can put another
    // bar under a mouse that hasn't moved.
    hoveredBar = layout.BarAt(mouse.y, bars.size(), metrics);
    if (hoveredBar >= 0) {
        const BarItem& bar = bars[static_cast<std::size_t>(hoveredBar)];
        DrawHoverCard(gc, size, turnoverNotes.With({bar.label, BarCardShareText(bar.value)}, bar.classifier), mouse);
    }
}

std::optional<Classifier> BarChartPanel::ClassifierAt(const wxPoint& chartPoint)
{
    if (!BarHasPicture(hasData, bars.size(), largestValue)) {
        return std::nullopt;
    }
    const int index = layout.BarAt(chartPoint.y, bars.size(), metrics);
    if (index < 0) {
        return std::nullopt;
    }
    return bars[static_cast<std::size_t>(index)].classifier;
}

void BarChartPanel::OnMotion(wxMouseEvent& event)
{
    mouse = ChartPoint(event.GetPosition());
    const int index = layout.BarAt(mouse.y, bars.size(), metrics);
    // Inside a bar each move repaints, for the card; going from 2 to -1 repaints once to remove
    // it, and from -1 to -1 not at all.
    if (index != hoveredBar || index >= 0) {
        hoveredBar = index;
        Refresh();  // the card follows the mouse
    }
    event.Skip();
}

void BarChartPanel::OnLeave(wxMouseEvent& event)
{
    // Draw looks up the bar at this point, so keeping the old position would bring the card back
    // on the next paint.
    mouse = wxPoint(-1, -1);
    if (hoveredBar != -1) {
        hoveredBar = -1;
        Refresh();
    }
    event.Skip();
}

}  // namespace Orvanta
