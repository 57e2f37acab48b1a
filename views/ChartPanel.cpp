#include "views/ChartPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/logic/PieLayout.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>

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

int ChartPanel::Dip(int length) const
{
    return DipScale(length, this);
}

void ChartPanel::OnPaint(wxPaintEvent&)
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
    const PieMetrics metrics = PieMetrics{}.Scaled([this](int length) { return Dip(length); });
    gc.SetFont(ScaledUiFont(0.95), PaletteColour(ThemePalette::text));
    std::vector<wxString> texts;
    std::vector<double> heights;
    double widest = 0.0;
    double total = 0.0;
    for (const std::string& line : lines) {
        texts.push_back(ChartPage::ChartText(line));
        double width = 0.0;
        double height = 0.0;
        gc.GetTextExtent(texts.back(), &width, &height);
        widest = std::max(widest, width);
        heights.push_back(height);
        total += height;
    }
    const double cardWidth = widest + 2 * metrics.cardPadX;
    const double cardHeight = total + 2 * metrics.cardPadY;
    const CardPosition at = PlaceHoverCard(mouse.x, mouse.y, cardWidth, cardHeight, size.x, size.y, metrics);

    gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), Dip(1), wxPENSTYLE_SOLID));
    gc.DrawRoundedRectangle(at.x, at.y, cardWidth, cardHeight, Dip(4));
    double y = at.y + metrics.cardPadY;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        gc.DrawText(texts[i], at.x + metrics.cardPadX, y);
        y += heights[i];
    }
}

}  // namespace Orvanta
