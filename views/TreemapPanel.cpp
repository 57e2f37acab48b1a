#include "views/TreemapPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"
#include "views/logic/TreemapLabel.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/tipwin.h>

TreemapPanel::TreemapPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, ChartPage::PageStyle(), ChartPage::PageName())
{
    ChartPage::SetUp(*this);
    Bind(wxEVT_PAINT, &TreemapPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &TreemapPanel::OnSize, this);
    Bind(wxEVT_MOTION, &TreemapPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &TreemapPanel::OnLeave, this);
}

TreemapPanel::~TreemapPanel()
{
    // The tip window outlives this object by a moment; it must not clear a
    // pointer that no longer exists.
    if (tipWindow != nullptr) {
        tipWindow->SetTipWindowPtr(nullptr);
        tipWindow->Close();
        tipWindow = nullptr;
    }
}

void TreemapPanel::SetReport(const ProfileReport& report)
{
    model = BuildTreemap(report, hasData, IsDarkMode());
}

void TreemapPanel::LayoutTreemap()
{
    if (!hasData) {
        return;
    }
    const wxSize size = GetClientSize();
    ::LayoutTreemap(model, size.x, size.y, DipScale(6, this));
}

void TreemapPanel::ApplyTheme()
{
    AssignTreemapColours(model, IsDarkMode());
    ChartPage::ApplyTheme(*this);
}

void TreemapPanel::OnPaint(wxPaintEvent&)
{
    ChartPage::Paint(*this, [this](wxGraphicsContext& gc, const wxSize& size) { Draw(gc, size); });
}

void TreemapPanel::OnSize(wxSizeEvent& event)
{
    LayoutTreemap();
    Refresh();
    event.Skip();
}

void TreemapPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    if (!hasData || model.items.empty()) {
        ChartPage::DrawNoData(gc, size);
        return;
    }

    gc.SetFont(ScaledUiFont(0.8), wxColour(255, 255, 255));
    const int outlineWidth = DipScale(1, this);
    const int labelMinWidth = DipScale(60, this);
    const int labelMinHeight = DipScale(18, this);
    const int labelInset = DipScale(6, this);
    const int labelDx = DipScale(3, this);
    const int labelDy = DipScale(2, this);
    const TextWidthMeasure measure = [&gc](const std::string& text) {
        return ChartPage::TextWidth(gc, DisplayText(text));
    };

    // Every rectangle is filled and outlined in the chart background with a
    // solid pen. Stroking a rectangle costs several times as much as filling
    // one, and with thousands of rectangles the strokes are most of a paint,
    // so the outline is filled instead: the band that the pen covers
    // (its width centred on the edges, moved by the half pixel that the
    // context adds to align odd widths with the pixel grid) in the background,
    // then the inside of the band in the item's colour. Drawn in item order,
    // as the strokes would be, this gives the same picture.
    gc.SetPen(wxPen(PaletteColour(ThemePalette::chartBackground), outlineWidth, wxPENSTYLE_SOLID));
    const double bandStart = (gc.ShouldOffset() ? 0.5 : 0.0) - outlineWidth * 0.5;
    const wxBrush background(PaletteColour(ThemePalette::chartBackground), wxBRUSHSTYLE_SOLID);
    gc.SetPen(*wxTRANSPARENT_PEN);
    for (const TreemapItem* item : model.items) {
        const TreemapRect& r = item->rect;
        if (r.IsEmpty()) {
            continue;
        }
        gc.SetBrush(background);
        gc.DrawRectangle(r.x + bandStart, r.y + bandStart, r.width + outlineWidth, r.height + outlineWidth);
        const double width = r.width - outlineWidth;
        const double height = r.height - outlineWidth;
        if (width > 0.0 && height > 0.0) {
            gc.SetBrush(wxBrush(ToColour(item->colour), wxBRUSHSTYLE_SOLID));
            gc.DrawRectangle(r.x + bandStart + outlineWidth, r.y + bandStart + outlineWidth, width, height);
        }
        if (r.width > labelMinWidth && r.height > labelMinHeight) {
            const std::string label = FitTreemapLabel(item->label, r.width - labelInset, measure);
            gc.DrawText(DisplayText(label), r.x + labelDx, r.y + labelDy);
        }
    }

    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), DipScale(2, this), wxPENSTYLE_SOLID));
    for (const TreemapNode& family : model.root.children) {
        const TreemapRect& r = family.rect;
        if (!r.IsEmpty()) {
            gc.DrawRectangle(r.x, r.y, r.width, r.height);
        }
    }
}

void TreemapPanel::CloseTipWindow()
{
    if (tipWindow != nullptr) {
        wxTipWindow* closing = tipWindow;
        tipWindow = nullptr;
        closing->SetTipWindowPtr(nullptr);
        closing->Close();
    }
}

void TreemapPanel::OpenTipWindow(const TreemapItem& item)
{
    // Bounded by the item's rectangle, so that the tip closes as soon as the
    // mouse leaves it even where the tip holds the mouse while it is open.
    wxRect bound(ClientToScreen(wxPoint(item.rect.x, item.rect.y)), wxSize(item.rect.width, item.rect.height));
    tipWindow = new wxTipWindow(this, DisplayText(item.tooltip), 400, &tipWindow, &bound);
}

void TreemapPanel::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    const wxPoint position = event.GetPosition();
    const int index = TreemapItemAt(model, position.x, position.y);
    if (index == hoveredItem) {
        return;
    }
    hoveredItem = index;
    CloseTipWindow();
    if (index >= 0) {
        OpenTipWindow(*model.items[static_cast<std::size_t>(index)]);
    }
}

void TreemapPanel::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    hoveredItem = -1;
    CloseTipWindow();
}
