#include "views/HoverCardPopup.h"

#include "views/ChartPage.h"
#include "views/ChartPanel.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

namespace Orvanta {

HoverCardPopup::HoverCardPopup(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_NONE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &HoverCardPopup::OnPaint, this);
}

HoverCardMetrics HoverCardPopup::Metrics() const
{
    // Lengths for the window the card belongs to (the popup's own scale
    // follows it only once shown).
    const wxWindow* owner = GetParent() != nullptr ? GetParent() : this;
    return HoverCardMetrics{}.Scaled([owner](int length) { return DipScale(length, owner); });
}

void HoverCardPopup::ShowText(const std::string& text, const wxPoint& screenPointer)
{
    const HoverCardMetrics metrics = Metrics();
    if (!measured || text != shownText) {
        // Measured in the renderer the paint uses, on a scratch bitmap.
        wxBitmap scratch(8, 8, 24);
        wxMemoryDC dc(scratch);
        std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
        if (!gc) {
            HideCard();
            return;
        }
        lines = WrapHoverCardText(*gc, text, metrics);
        const HoverCardContent content = MeasureHoverCard(*gc, lines, metrics);
        cardSize = wxSize(static_cast<int>(std::ceil(content.width)), static_cast<int>(std::ceil(content.height)));
        shownText = text;
        measured = true;
        // The window's text is what screen readers announce for it (on
        // Windows, its accessible name), as they did for the tooltip.
        SetLabel(DisplayText(text));
        Refresh();
    }

    int display = wxDisplay::GetFromPoint(screenPointer);
    if (display == wxNOT_FOUND) {
        display = 0;
    }
    const wxRect work = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    const CardBox area{static_cast<double>(work.x), static_cast<double>(work.y), static_cast<double>(work.width),
                       static_cast<double>(work.height)};
    // Close to the work area's edges: the margin of a page would push a
    // card off a pointer near the screen's edge for no gain.
    const CardCorner at =
        PlaceCardBeside(screenPointer.x, screenPointer.y, cardSize.x, cardSize.y, area, metrics.offset, metrics.padX);
    const wxRect placed(wxPoint(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))), cardSize);
    if (GetScreenRect() != placed) {
        SetSize(placed);
    }
    if (!IsShown()) {
        Show();
    }
}

void HoverCardPopup::HideCard()
{
    measured = false;
    shownText.clear();
    lines.clear();
    if (IsShown()) {
        Hide();
    }
}

void HoverCardPopup::Render(wxGraphicsContext& gc, const wxSize& size) const
{
    const HoverCardMetrics metrics = Metrics();
    HoverCardContent content = MeasureHoverCard(gc, lines, metrics);
    content.width = size.x;
    content.height = size.y;
    DrawHoverCard(gc, content, 0.0, 0.0, metrics, DipScale(1, GetParent() != nullptr ? GetParent() : this), 0.0);
}

void HoverCardPopup::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(PaletteColour(ThemePalette::panelBackground), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
    if (!gc) {
        return;
    }
    const wxSize size = GetClientSize();
    ChartPage::FillBackground(*gc, size, PaletteColour(ThemePalette::panelBackground));
    Render(*gc, size);
}

void CloseHoverCards(wxWindow& window)
{
    if (auto* popup = dynamic_cast<HoverCardPopup*>(&window)) {
        popup->HideCard();
        return;
    }
    if (dynamic_cast<ChartPanel*>(&window) != nullptr) {
        // Every chart page forgets the item under the pointer when the pointer
        // leaves; the same event closes its card without knowing its kind.
        wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
        leave.SetEventObject(&window);
        leave.SetId(window.GetId());
        window.GetEventHandler()->ProcessEvent(leave);
    }
    for (wxWindow* child : window.GetChildren()) {
        if (child != nullptr) {
            CloseHoverCards(*child);
        }
    }
}

}  // namespace Orvanta
