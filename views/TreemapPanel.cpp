#include "views/TreemapPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"
#include "views/logic/ChartColours.h"
#include "views/logic/LabelFit.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/tipwin.h>

#include <algorithm>

namespace Orvanta {

TreemapPanel::TreemapPanel(wxWindow* parent) : ChartPanel(parent)
{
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

void TreemapPanel::SetReport(std::shared_ptr<const ProfileReport> report)
{
    // Nothing of the report shown before stays: its tree, the item under the
    // mouse and its tip.
    CloseTipWindow();
    hovered = nullptr;
    DropDrawnPage();
    model = TreemapModel();
    shown.reset();
    pending = report ? std::move(report) : std::make_shared<const ProfileReport>();
    hasData = !pending->classifiers.empty();
    Refresh();
}

void TreemapPanel::SetReport(const ProfileReport& report)
{
    SetReport(std::make_shared<const ProfileReport>(report));
}

const TreemapModel& TreemapPanel::Model()
{
    BuildPendingModel();
    return model;
}

void TreemapPanel::BuildPendingModel()
{
    if (!pending) {
        return;
    }
    shown = std::move(pending);
    pending.reset();
    model = BuildTreemap(*shown, hasData, IsDarkMode());
    LayoutTreemap();
}

void TreemapPanel::LayoutTreemap()
{
    if (!hasData || pending) {
        return;
    }
    // The rectangles change: so do the drawn page and what is under the mouse.
    DropDrawnPage();
    if (hovered != nullptr) {
        hovered = nullptr;
        CloseTipWindow();
    }
    const wxSize size = GetClientSize();
    // A classifier under 4 x 4 pixels shows as little more than its outline:
    // such ones go into one area of their genus (or family).
    const double minSide = Dip(4);
    Orvanta::LayoutTreemap(model, size.x, size.y, Dip(6), minSide * minSide);
}

void TreemapPanel::ApplyTheme()
{
    // A tree still to be built takes the theme in force when it is built.
    AssignTreemapColours(model, IsDarkMode());
    DropDrawnPage();
    ChartPanel::ApplyTheme();
}

int TreemapPanel::HoveredItem() const
{
    if (hovered == nullptr || hovered->IsMerged()) {
        return -1;
    }
    const auto at = std::find(model.items.begin(), model.items.end(), hovered);
    return at == model.items.end() ? -1 : static_cast<int>(at - model.items.begin());
}

void TreemapPanel::DropDrawnPage()
{
    drawnPageValid = false;
}

const wxBitmap& TreemapPanel::DrawnPage()
{
    BuildPendingModel();
    const wxSize size = GetClientSize();
    const double scale = GetContentScaleFactor();
    if (drawnPageValid && drawnPage.IsOk() && drawnPage.GetLogicalSize() == size &&
        drawnPage.GetScaleFactor() == scale) {
        return drawnPage;
    }
    drawnPageValid = false;
    if (size.x <= 0 || size.y <= 0) {
        drawnPage = wxBitmap();
        return drawnPage;
    }
    if (!drawnPage.IsOk() || drawnPage.GetLogicalSize() != size || drawnPage.GetScaleFactor() != scale) {
        drawnPage = wxBitmap();
        drawnPage.CreateWithDIPSize(size, scale);
    }
    wxMemoryDC dc(drawnPage);
    ChartPage::ClearBackground(dc);
    if (std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc)) {
        ChartPage::FillBackground(*gc, size, PaletteColour(ThemePalette::chartBackground));
        Draw(*gc, size);
    }
    dc.SelectObject(wxNullBitmap);
    ++fullDraws;
    drawnPageValid = true;
    return drawnPage;
}

wxRect TreemapPanel::OutlineBounds(const TreemapRect& r) const
{
    const int reach = Dip(2);
    return wxRect(r.x, r.y, r.width, r.height).Inflate(reach, reach);
}

void TreemapPanel::PaintWindow()
{
    ++paints;
    wxAutoBufferedPaintDC dc(this);
    const wxBitmap& page = DrawnPage();
    if (!page.IsOk()) {
        ChartPage::ClearBackground(dc);
        return;
    }
    dc.DrawBitmap(page, 0, 0, false);
    if (hovered != nullptr && !hovered->rect.IsEmpty()) {
        // The outline of the rectangle under the mouse, inside its edge.
        const int width = Dip(2);
        const TreemapRect& r = hovered->rect;
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(PaletteColour(ThemePalette::text), width, wxPENSTYLE_SOLID));
        const int inset = width / 2;
        dc.DrawRectangle(r.x + inset, r.y + inset, std::max(r.width - 2 * inset, 1), std::max(r.height - 2 * inset, 1));
    }
}

void TreemapPanel::OnResized()
{
    LayoutTreemap();
}

void TreemapPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    BuildPendingModel();
    if (!hasData || model.items.empty()) {
        ChartPage::DrawNoData(gc, size);
        return;
    }

    // Labels in black or white, whichever reads better on the item's colour;
    // the font is set again only when that changes.
    const wxFont labelFont = ScaledUiFont(0.8);
    Rgb labelColour{255, 255, 255};
    gc.SetFont(labelFont, ToColour(labelColour));
    const int outlineWidth = Dip(1);
    const int labelMinWidth = Dip(60);
    const int labelMinHeight = Dip(18);
    const int labelInset = Dip(6);
    const int labelDx = Dip(3);
    const int labelDy = Dip(2);
    const TextWidthMeasure measure = [&gc](const std::string& text) {
        return ChartPage::TextWidth(gc, ChartPage::ChartText(text));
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
    // The background brush is made once: a million items would otherwise
    // make a million of them.
    const wxGraphicsBrush background =
        gc.CreateBrush(wxBrush(PaletteColour(ThemePalette::chartBackground), wxBRUSHSTYLE_SOLID));
    gc.SetPen(*wxTRANSPARENT_PEN);
    // Only what the layout gave a rectangle is visited: at a million
    // classifiers most are merged into their genus's area.
    ForEachTreemapArea(model, [&](const TreemapItem& area) {
        const TreemapItem* item = &area;
        const TreemapRect& r = item->rect;
        gc.SetBrush(background);
        gc.DrawRectangle(r.x + bandStart, r.y + bandStart, r.width + outlineWidth, r.height + outlineWidth);
        const double width = r.width - outlineWidth;
        const double height = r.height - outlineWidth;
        if (width > 0.0 && height > 0.0) {
            gc.SetBrush(wxBrush(ToColour(item->colour), wxBRUSHSTYLE_SOLID));
            gc.DrawRectangle(r.x + bandStart + outlineWidth, r.y + bandStart + outlineWidth, width, height);
        }
        if (r.width > labelMinWidth && r.height > labelMinHeight) {
            const Rgb wanted = ContrastingTextColour(item->colour);
            if (wanted != labelColour) {
                labelColour = wanted;
                gc.SetFont(labelFont, ToColour(labelColour));
            }
            const std::string label = FitLabel(item->Label(), r.width - labelInset, measure);
            gc.DrawText(ChartPage::ChartText(label), r.x + labelDx, r.y + labelDy);
        }
    });

    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), Dip(2), wxPENSTYLE_SOLID));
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
    tipWindow = new wxTipWindow(this, ChartPage::ChartText(TreemapTooltip(item)), 400, &tipWindow, &bound);
}

void TreemapPanel::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    BuildPendingModel();
    const wxPoint position = event.GetPosition();
    const TreemapItem* under = TreemapAreaAt(model, position.x, position.y);
    if (under == hovered) {
        return;
    }
    // Only the outlines that go and come are painted again.
    if (hovered != nullptr) {
        RefreshRect(OutlineBounds(hovered->rect), false);
    }
    hovered = under;
    CloseTipWindow();
    if (under != nullptr) {
        RefreshRect(OutlineBounds(under->rect), false);
        OpenTipWindow(*under);
    }
}

void TreemapPanel::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    if (hovered != nullptr) {
        RefreshRect(OutlineBounds(hovered->rect), false);
        hovered = nullptr;
    }
    CloseTipWindow();
}

}  // namespace Orvanta
