#include "views/ChartPage.h"

#include "views/ChartStyle.h"

#include <wx/dcbuffer.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/panel.h>

namespace ChartPage {

long PageStyle()
{
    return wxTAB_TRAVERSAL | wxNO_BORDER;
}

const char* PageName()
{
    return "panel";
}

void SetUp(wxPanel& page)
{
    page.SetBackgroundStyle(wxBG_STYLE_PAINT);
    page.SetBackgroundColour(PaletteColour(ThemePalette::chartBackground));
}

void ApplyTheme(wxWindow& page)
{
    page.SetBackgroundColour(PaletteColour(ThemePalette::chartBackground));
    page.Refresh();
}

void ClearBackground(wxDC& dc)
{
    dc.SetBackground(wxBrush(PaletteColour(ThemePalette::chartBackground), wxBRUSHSTYLE_SOLID));
    dc.Clear();
}

std::unique_ptr<wxGraphicsContext> CreateGraphicsContext(const wxDC& dc)
{
#if wxUSE_GRAPHICS_DIRECT2D
    if (wxGraphicsRenderer* direct2d = wxGraphicsRenderer::GetDirect2DRenderer()) {
        if (wxGraphicsContext* gc = direct2d->CreateContextFromUnknownDC(dc)) {
            return std::unique_ptr<wxGraphicsContext>(gc);
        }
    }
#endif
    if (wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer()) {
        return std::unique_ptr<wxGraphicsContext>(renderer->CreateContextFromUnknownDC(dc));
    }
    return nullptr;
}

void Paint(wxWindow& page, const std::function<void(wxGraphicsContext&, const wxSize&)>& draw)
{
    wxAutoBufferedPaintDC dc(&page);
    ClearBackground(dc);
    std::unique_ptr<wxGraphicsContext> gc = CreateGraphicsContext(dc);
    if (!gc) {
        return;
    }
    draw(*gc, page.GetClientSize());
}

void DrawNoData(wxGraphicsContext& gc, const wxSize& size)
{
    const wxString text = "No data to plot.";
    gc.SetFont(ScaledUiFont(1.0), PaletteColour(ThemePalette::mutedText));
    double width = 0.0;
    double height = 0.0;
    gc.GetTextExtent(text, &width, &height);
    gc.DrawText(text, (size.x - width) * 0.5, (size.y - height) * 0.5);
}

double TextWidth(wxGraphicsContext& gc, const wxString& text)
{
    double width = 0.0;
    double height = 0.0;
    gc.GetTextExtent(text, &width, &height);
    return width;
}

}  // namespace ChartPage
