#include "views/ChartPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/HoverCard.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

namespace Orvanta {

ChartPanel::ChartPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ChartPage::PageStyle(), ChartPage::PageName())
{
    ChartPage::SetUp(*this);
    Bind(wxEVT_PAINT, &ChartPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &ChartPanel::OnSize, this);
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
    Draw(gc, size);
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
    ChartPage::Paint(*this, [this](wxGraphicsContext& gc, const wxSize& size) { Draw(gc, size); });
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
    Orvanta::DrawHoverCard(gc, content, at.x, at.y, metrics, Dip(1), Dip(4));
}

}  // namespace Orvanta
