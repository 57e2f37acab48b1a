#include "views/TreemapPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/DisplayText.h"
#include "views/logic/ChartColours.h"
#include "views/logic/LabelFit.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/tipwin.h>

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
    hoveredItem = -1;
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
    const wxSize size = GetClientSize();
    Orvanta::LayoutTreemap(model, size.x, size.y, Dip(6));
}

void TreemapPanel::ApplyTheme()
{
    // A tree still to be built takes the theme in force when it is built.
    AssignTreemapColours(model, IsDarkMode());
    ChartPanel::ApplyTheme();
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
            const Rgb wanted = ContrastingTextColour(item->colour);
            if (wanted != labelColour) {
                labelColour = wanted;
                gc.SetFont(labelFont, ToColour(labelColour));
            }
            const std::string label = FitLabel(item->Label(), r.width - labelInset, measure);
            gc.DrawText(ChartPage::ChartText(label), r.x + labelDx, r.y + labelDy);
        }
    }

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

}  // namespace Orvanta
