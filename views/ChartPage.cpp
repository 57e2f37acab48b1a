#include "views/ChartPage.h"

#include "views/ChartStyle.h"
#include "views/DisplayText.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/fontenum.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Orvanta {

namespace {

// Whether text in font really appears on gc: some renderers accept a face they
// cannot draw (a null graphics font, or strings measured 0 x 0 and drawn as
// nothing), as Wine's GDI+ and DirectWrite do for the system face when the
// prefix lacks its font files.
bool FontDraws(wxGraphicsContext& gc, const wxFont& font)
{
    if (!font.IsOk()) {
        return false;
    }
    const wxGraphicsFont graphicsFont = gc.CreateFont(font, *wxBLACK);
    if (graphicsFont.IsNull()) {
        return false;
    }
    gc.SetFont(graphicsFont);
    double width = 0.0;
    double height = 0.0;
    gc.GetTextExtent("Ag", &width, &height);
    return width > 0.0 && height > 0.0;
}

// The first face that draws on gc: the system's own, then common sans-serif
// faces, then any installed face. Empty when none does.
bool FindDrawingFace(wxGraphicsContext& gc, wxString& face)
{
    const wxFont system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (FontDraws(gc, system)) {
        face.clear();
        return true;
    }
    std::vector<wxString> candidates{"Tahoma",          "Segoe UI",    "Arial",    "Verdana", "Microsoft Sans Serif",
                                     "Liberation Sans", "DejaVu Sans", "Noto Sans"};
    const wxArrayString installed = wxFontEnumerator::GetFacenames();
    // Probing stops after a bounded number of installed faces: a face that
    // works is normally among the first.
    constexpr std::size_t maxInstalledProbes = 40;
    for (std::size_t i = 0; i < installed.size() && i < maxInstalledProbes; ++i) {
        if (!installed[i].StartsWith("@")) {  // vertical-writing variants
            candidates.push_back(installed[i]);
        }
    }
    for (const wxString& candidate : candidates) {
        wxFont font = system.IsOk() ? system : wxFont(wxFontInfo(9));
        if (font.SetFaceName(candidate) && FontDraws(gc, font)) {
            face = candidate;
            return true;
        }
    }
    return false;
}

// The direction marks and isolates that report texts carry around names.
bool IsDirectionControl(wxUniChar c)
{
    const auto code = c.GetValue();
    return code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// Whether the renderer leaves ink for direction controls, which a text engine
// that knows them never shows: drawn alone on a white image in the chart font.
bool DirectionControlsShow(wxGraphicsRenderer& renderer)
{
    wxImage image(48, 32);
    image.SetRGB(wxRect(0, 0, 48, 32), 255, 255, 255);
    {
        const std::unique_ptr<wxGraphicsContext> gc(renderer.CreateContextFromImage(image));
        if (!gc) {
            return false;
        }
        gc->SetFont(ScaledUiFont(1.0), *wxBLACK);
        gc->DrawText(wxString::FromUTF8("\xE2\x81\xA8\xE2\x81\xA9\xE2\x80\x8E"), 4, 4);
    }
    const unsigned char* data = image.GetData();
    for (int i = 0; i < 48 * 32 * 3; ++i) {
        if (data[i] < 160) {
            return true;
        }
    }
    return false;
}

// Whether the renderer chart pages draw with shows direction controls.
bool& ShowsDirectionControls()
{
    static bool shows = false;
    return shows;
}

// Whether text can be drawn on gc, checked once per renderer; when the system
// face draws nothing there, the chart font switches to one that does.
bool TextDraws(wxGraphicsContext& gc)
{
    struct Checked {
        const wxGraphicsRenderer* renderer;
        bool draws;
        wxString face;
        bool showsDirectionControls;
    };
    static std::vector<Checked> checked;
    const wxGraphicsRenderer* renderer = gc.GetRenderer();
    auto known = std::find_if(checked.begin(), checked.end(),
                              [renderer](const Checked& entry) { return entry.renderer == renderer; });
    if (known == checked.end()) {
        Checked entry{renderer, false, wxString(), false};
        entry.draws = FindDrawingFace(gc, entry.face);
        if (entry.draws && renderer != nullptr) {
            UseUiFontFace(entry.face);
            entry.showsDirectionControls = DirectionControlsShow(*gc.GetRenderer());
        }
        checked.push_back(entry);
        known = std::prev(checked.end());
    }
    if (known->draws) {
        UseUiFontFace(known->face);
        ShowsDirectionControls() = known->showsDirectionControls;
    }
    return known->draws;
}

std::unique_ptr<wxGraphicsContext> ContextOn(wxGraphicsRenderer* renderer, const wxDC& dc)
{
    if (renderer == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<wxGraphicsContext>(renderer->CreateContextFromUnknownDC(dc));
}

}  // namespace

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
    // Wine's Direct2D turns what the DC drew before black and loses shapes, so
    // there the default renderer draws; so it does wherever Direct2D has no
    // face that draws text.
    if (!RunningUnderWine()) {
        if (std::unique_ptr<wxGraphicsContext> gc = ContextOn(wxGraphicsRenderer::GetDirect2DRenderer(), dc)) {
            if (TextDraws(*gc)) {
                return gc;
            }
        }
    }
#endif
    std::unique_ptr<wxGraphicsContext> gc = ContextOn(wxGraphicsRenderer::GetDefaultRenderer(), dc);
    if (gc) {
        TextDraws(*gc);
    }
    return gc;
}

void FillBackground(wxGraphicsContext& gc, const wxSize& size, const wxColour& colour)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    gc.DrawRectangle(0.0, 0.0, size.x, size.y);
}

void Paint(wxWindow& page, const std::function<void(wxGraphicsContext&, const wxSize&)>& draw)
{
    wxAutoBufferedPaintDC dc(&page);
    ClearBackground(dc);
    std::unique_ptr<wxGraphicsContext> gc = CreateGraphicsContext(dc);
    if (!gc) {
        return;
    }
    const wxSize size = page.GetClientSize();
    FillBackground(*gc, size, PaletteColour(ThemePalette::chartBackground));
    draw(*gc, size);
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

wxString ChartText(const std::string& text)
{
    wxString shown = DisplayText(text);
    if (ShowsDirectionControls()) {
        wxString kept;
        kept.reserve(shown.length());
        for (const wxUniChar c : shown) {
            if (!IsDirectionControl(c)) {
                kept += c;
            }
        }
        shown = std::move(kept);
    }
    return shown;
}

}  // namespace ChartPage

}  // namespace Orvanta
