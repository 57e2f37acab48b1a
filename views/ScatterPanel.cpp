/*
 * Plots a report's classifiers as bubbles over a grid with lines of equal time per tick, and shows
 * a card for the bubble under the pointer. Each Draw that has data lays out the chart into
 * picture, which the painting and the hit tests then both read. A bubble and its point share one
 * index across picture.bubbles and data.points, so the two must be replaced together. The mouse
 * handlers store the pointer's position, from which Draw finds the hovered bubble again.
 */
#include "views/ScatterPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/logic/ChartColoursByClassifier.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <array>
#include <numbers>

namespace Orvanta {

namespace {

wxFont ScatterUiFont(ScatterFont font)
{
    switch (font) {
    case ScatterFont::Grid:
        return ScaledUiFont(0.8);
    case ScatterFont::Title:
        return ScaledUiFont(0.85).Bold();
    case ScatterFont::Reference:
        return ScaledUiFont(0.75);
    // Breaks out to the return after the switch, which gives the function a result on every path.
    case ScatterFont::Label:
        break;
    }
    return ScaledUiFont(0.85);
}

}  // namespace

ScatterPanel::ScatterPanel(wxWindow* parent) : ChartPanel(parent)
{
    Bind(wxEVT_MOTION, &ScatterPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &ScatterPanel::OnLeave, this);
}

void ScatterPanel::SetReport(const ProfileReport& report)
{
    SessionClassifierColours().AssignReport(report);
    data = BuildScatter(report);
    turnoverNotes = TurnoverCardNotes(report);
    // The old bubbles no longer match the new points. Emptying the picture keeps a mouse event
    // that comes before the next Draw from pairing them.
    picture = ScatterPicture{};
    // The pointer's position is kept, so the next Draw can find a new bubble under a pointer that
    // has not moved.
    hoveredPoint = -1;
    Refresh();
}

void ScatterPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    if (!ScatterHasPicture(data)) {
        // Drops the former layout, so that ClassifierAt doesn't answer from a chart that is no
        // longer displayed.
        picture = ScatterPicture{};
        ChartPage::DrawNoData(gc, size);
        return;
    }

    std::array<wxFont, 4> fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        // The fonts are indexed by the enumerator's value, here 0 to 3; a further ScatterFont
        // needs a larger array and its own case in ScatterUiFont.
        fonts[i] = ScatterUiFont(static_cast<ScatterFont>(i));
    }
    ScatterLayoutInput input;
    input.data = &data;
    input.width = size.x;
    input.height = size.y;
    input.metrics = ScatterMetrics{}.Scaled([this](int length) { return Dip(length); });
    // Holds references to gc and the local fonts, so it may be called only while this Draw runs.
    // Each call changes the context's font, which is why the drawing steps set theirs again. The
    // colour has no effect on the size.
    input.measure = [&gc, &fonts](ScatterFont font, const std::string& text) {
        gc.SetFont(fonts[static_cast<std::size_t>(font)], *wxBLACK);
        double width = 0.0;
        double height = 0.0;
        gc.GetTextExtent(ChartPage::ChartText(text), &width, &height);
        return ScatterTextSize{width, height};
    };
    picture = LayoutScatter(input);

    DrawAxes(gc, fonts);
    DrawBubbles(gc, fonts);
    // Searched again after each layout, because a resize can move bubbles under a pointer that
    // stays still.
    hoveredPoint = ScatterBubbleAt(picture, mouse.x, mouse.y);
    if (hoveredPoint >= 0) {
        const ScatterBubble& bubble = picture.bubbles[static_cast<std::size_t>(hoveredPoint)];
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.SetPen(wxPen(PaletteColour(ThemePalette::text), Dip(2), wxPENSTYLE_SOLID));
        // The ellipse is given by its bounding box: a centre of 50 and a radius of 10 start it at
        // 40 with a size of 20.
        gc.DrawEllipse(bubble.cx - bubble.r, bubble.cy - bubble.r, 2 * bubble.r, 2 * bubble.r);
        const ScatterPoint& point = data.points[static_cast<std::size_t>(hoveredPoint)];
        DrawHoverCard(gc, size, turnoverNotes.With(ScatterCardLines(point), point.classifier), mouse);
    }
}

// Runs before DrawBubbles, so the grid and the reference lines lie beneath the bubbles.
void ScatterPanel::DrawAxes(wxGraphicsContext& gc, const ScatterFonts& fonts) const
{
    const ScatterPlotBox& box = picture.box;
    const auto font = [&fonts](ScatterFont which) { return fonts[static_cast<std::size_t>(which)]; };

    // Grid with its decade labels.
    gc.SetPen(wxPen(PaletteColour(ThemePalette::gridLine), Dip(1), wxPENSTYLE_DOT));
    gc.SetFont(font(ScatterFont::Grid), PaletteColour(ThemePalette::mutedText));
    for (const double x : picture.gridX) {
        gc.StrokeLine(x, box.top, x, box.Bottom());
    }
    for (const double y : picture.gridY) {
        gc.StrokeLine(box.left, y, box.left + box.width, y);
    }
    for (const ScatterText& label : picture.gridLabels) {
        DrawText(gc, label);
    }

    // Axis titles; the vertical one reads upwards.
    gc.SetFont(font(ScatterFont::Title), PaletteColour(ThemePalette::text));
    DrawText(gc, picture.xTitle);
    // The saved state confines the shift and the turn to this title; without the matching PopState
    // the reference lines below would be drawn turned as well.
    gc.PushState();
    gc.Translate(picture.yTitleX, picture.yTitleBaseY);
    // As y grows downwards, a negative quarter turn makes the text run up the page from the
    // translated origin, which is where it begins.
    gc.Rotate(-std::numbers::pi / 2.0);
    gc.DrawText(ChartPage::ChartText(picture.yTitle), 0, 0);
    gc.PopState();

    // Lines of equal time per tick.
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), Dip(1), wxPENSTYLE_LONG_DASH));
    gc.SetFont(font(ScatterFont::Reference), PaletteColour(ThemePalette::mutedText));
    for (const ScatterSegment& line : picture.referenceLines) {
        gc.StrokeLine(line.x0, line.y0, line.x1, line.y1);
    }
    for (const ScatterText& label : picture.referenceLabels) {
        DrawText(gc, label);
    }
}

void ScatterPanel::DrawBubbles(wxGraphicsContext& gc, const ScatterFonts& fonts) const
{
    // Largest first so that smaller ones lie on top; the labels go over all
    // of them.
    const bool dark = IsDarkMode();
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), Dip(1), wxPENSTYLE_SOLID));
    for (std::size_t i = 0; i < picture.bubbles.size(); ++i) {
        const ScatterBubble& bubble = picture.bubbles[i];
        wxColour fill = ClassifierColour(data.points[i].classifier, dark);
        // An alpha of 180 out of 255, about 71 percent opaque, lets the grid and covered bubbles
        // show through.
        fill.Set(fill.Red(), fill.Green(), fill.Blue(), 180);
        gc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
        gc.DrawEllipse(bubble.cx - bubble.r, bubble.cy - bubble.r, 2 * bubble.r, 2 * bubble.r);
    }
    gc.SetFont(fonts[static_cast<std::size_t>(ScatterFont::Label)], PaletteColour(ThemePalette::text));
    for (const ScatterText& label : picture.labels) {
        DrawText(gc, label);
    }
}

void ScatterPanel::DrawText(wxGraphicsContext& gc, const ScatterText& text)
{
    gc.DrawText(ChartPage::ChartText(text.text), text.x, text.y);
}

// Relies on the picture of the last Draw, whose bubble index is also the index of the point.
std::optional<Classifier> ScatterPanel::ClassifierAt(const wxPoint& chartPoint)
{
    const int index = ScatterBubbleAt(picture, chartPoint.x, chartPoint.y);
    if (index < 0) {
        return std::nullopt;
    }
    return data.points[static_cast<std::size_t>(index)].classifier;
}

void ScatterPanel::OnMotion(wxMouseEvent& event)
{
    mouse = ChartPoint(event.GetPosition());
    const int index = ScatterBubbleAt(picture, mouse.x, mouse.y);
    // Over a bubble every motion repaints; from empty space to empty space, -1 to -1, none does.
    if (index != hoveredPoint || index >= 0) {
        hoveredPoint = index;
        Refresh();  // the card follows the mouse
    }
    event.Skip();
}

void ScatterPanel::OnLeave(wxMouseEvent& event)
{
    // Moved off the chart because Draw looks for the hovered bubble at this position: resetting
    // only hoveredPoint would let the next Draw bring the card back.
    mouse = wxPoint(-1, -1);
    if (hoveredPoint != -1) {
        hoveredPoint = -1;
        Refresh();
    }
    event.Skip();
}

}  // namespace Orvanta
