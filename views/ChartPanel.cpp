/*
 * Gives the chart pages their window, mouse handling and optional note line, leaving the picture
 * to Draw. A paint goes through PaintWindow and DrawBelowNote, which shifts the origin so that
 * Draw works in chart coordinates starting at 0 below the note. Clicks go the opposite way:
 * ChartPoint subtracts the note's height before the classifier is looked up. NoteHeight feeds both
 * directions, so picture and hit tests stay in step.
 */
#include "views/ChartPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/HoverCard.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <utility>

namespace Orvanta {

ChartPanel::ChartPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ChartPage::PageStyle(), ChartPage::PageName())
{
    ChartPage::SetUp(*this);
    Bind(wxEVT_PAINT, &ChartPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &ChartPanel::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &ChartPanel::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &ChartPanel::OnRightDown, this);
}

void ChartPanel::SetPartNote(std::string note)
{
    if (note != partNote) {
        // Compared before the move overwrites partNote. Going from no note to "family 2" changes
        // the chart's height; going from "family 2" to "family 3" doesn't, so OnResized is
        // skipped.
        const bool resized = note.empty() != partNote.empty();
        partNote = std::move(note);
        if (resized) {
            OnResized();
        }
        OnPartNoteChanged();
        Refresh();
    }
}

void ChartPanel::SetItemActions(ItemChosen chosen, ItemMenu menu)
{
    itemChosen = std::move(chosen);
    itemMenu = std::move(menu);
}

std::optional<Classifier> ChartPanel::ClassifierAt(const wxPoint&)
{
    return std::nullopt;
}

std::optional<Classifier> ChartPanel::MenuClassifierAt(const wxPoint& chartPoint)
{
    return ClassifierAt(chartPoint);
}

int ChartPanel::NoteHeight() const
{
    return partNote.empty() ? 0 : Dip(24);
}

wxSize ChartPanel::ChartSize() const
{
    const wxSize size = GetClientSize();
    // A window 20 high under a note of 24 gives a height of 0, not -4.
    return wxSize(size.x, std::max(size.y - NoteHeight(), 0));
}

wxPoint ChartPanel::ChartPoint(const wxPoint& windowPoint) const
{
    // With a note 24 high, window y 30 becomes 6; a point on the note itself gets a negative y.
    return wxPoint(windowPoint.x, windowPoint.y - NoteHeight());
}

void ChartPanel::OnLeftDown(wxMouseEvent& event)
{
    if (itemChosen) {
        if (const std::optional<Classifier> classifier = ClassifierAt(ChartPoint(event.GetPosition()))) {
            itemChosen(*classifier);
        }
    }
    event.Skip();
}

void ChartPanel::OnRightDown(wxMouseEvent& event)
{
    if (itemMenu) {
        if (const std::optional<Classifier> classifier = MenuClassifierAt(ChartPoint(event.GetPosition()))) {
            // The menu gets the window point, not the chart point used for the lookup. Returning
            // without Skip ends the event here.
            itemMenu(*classifier, event.GetPosition());
            return;
        }
    }
    event.Skip();
}

void ChartPanel::DrawBelowNote(wxGraphicsContext& gc, const wxSize& size)
{
    const int height = NoteHeight();
    if (height == 0) {
        Draw(gc, size);
        return;
    }
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground)));
    gc.DrawRectangle(0, 0, size.x, height);
    gc.SetFont(ScaledUiFont(0.9), PaletteColour(ThemePalette::text));
    const wxString text = ChartPage::ChartText("Filtered by the table: " + partNote);
    double width = 0.0;
    double textHeight = 0.0;
    gc.GetTextExtent(text, &width, &textHeight);
    gc.DrawText(text, Dip(8), (height - textHeight) * 0.5);
    // Saves the clip and the origin for PopState to restore. The clip is set before the shift, so
    // it is in page coordinates: on a page of 400 x 300 with a note of 24 it covers y 24 to 300,
    // and Draw gets 400 x 276.
    gc.PushState();
    gc.Clip(0, height, size.x, size.y - height);
    gc.Translate(0, height);
    Draw(gc, wxSize(size.x, std::max(size.y - height, 0)));
    gc.PopState();
}

void ChartPanel::ApplyTheme()
{
    ChartPage::ApplyTheme(*this);
}

void ChartPanel::DrawPage(wxGraphicsContext& gc, const wxSize& size)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(PaletteColour(ThemePalette::chartBackground)));
    gc.DrawRectangle(0, 0, size.x, size.y);
    DrawBelowNote(gc, size);
}

int ChartPanel::Dip(int length) const
{
    return DipScale(length, this);
}

void ChartPanel::OnPaint(wxPaintEvent&)
{
    PaintWindow();
}

void ChartPanel::PaintWindow()
{
    // No background fill is needed here: ChartPage::Paint has done it before it calls back.
    ChartPage::Paint(*this, [this](wxGraphicsContext& gc, const wxSize& size) { DrawBelowNote(gc, size); });
}

void ChartPanel::OnSize(wxSizeEvent& event)
{
    OnResized();
    Refresh();
    event.Skip();
}

void ChartPanel::DrawHoverCard(wxGraphicsContext& gc, const wxSize& size, const std::vector<std::string>& lines,
                               const wxPoint& mouse) const
{
    const HoverCardMetrics metrics = HoverCardMetrics{}.Scaled([this](int length) { return Dip(length); });
    const HoverCardContent content = MeasureHoverCard(gc, lines, metrics);
    const CardCorner at = PlaceCardBeside(mouse.x, mouse.y, content.width, content.height,
                                          CardBox{0.0, 0.0, static_cast<double>(size.x), static_cast<double>(size.y)},
                                          metrics.offset, metrics.margin);
    // Qualified because the member of the same name hides the free function.
    Orvanta::DrawHoverCard(gc, content, at.x, at.y, metrics, Dip(1), Dip(4));
}

}  // namespace Orvanta
