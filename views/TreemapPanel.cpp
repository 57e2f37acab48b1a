#include "views/TreemapPanel.h"

#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/HoverCard.h"
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"
#include "views/logic/HoverCard.h"
#include "views/logic/TreemapTexts.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>

namespace Orvanta {

TreemapPanel::TreemapPanel(wxWindow* parent) : ChartPanel(parent)
{
    Bind(wxEVT_MOTION, &TreemapPanel::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &TreemapPanel::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &TreemapPanel::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &TreemapPanel::OnKeyDown, this);
}

void TreemapPanel::SetReport(std::shared_ptr<const ProfileReport> report)
{
    if (report && (report == shown || report == pending)) {
        return;
    }
    // Nothing of the report shown before stays but the zoom: its tree, the
    // area under the mouse and its card.
    Unhover();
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
    // The report's leaders take their colours together, as on the other
    // pages; the rest as they are drawn.
    model = BuildTreemap(*shown, hasData);
    SessionClassifierColours().Assign(model.leaders);
    turnoverNotes.reset();
    // A zoom into what this report doesn't hold goes up to what it holds, and
    // stays there: the page doesn't jump back into the family when a later
    // report (the filter cleared, say) has it again.
    const TreemapZoom held = ZoomInModel(model, zoom);
    const std::string lost = TreemapZoomLostText(zoom, held);
    zoom = held;
    LayoutTreemap();
    if (!lost.empty() && zoomLost) {
        zoomLost(lost);
    }
}

void TreemapPanel::SetZoomLostListener(std::function<void(const std::string&)> listener)
{
    zoomLost = std::move(listener);
}

std::optional<Classifier> TreemapPanel::TileClassifierAt(const wxPoint& chartPoint)
{
    BuildPendingModel();
    if (CrumbAt(chartPoint) >= 0) {
        return std::nullopt;
    }
    const TreemapItem* under = TreemapAreaAt(model, chartPoint.x, chartPoint.y);
    if (under == nullptr || under->IsMerged() || under->row == nullptr) {
        return std::nullopt;
    }
    return under->row->classifier;
}

std::optional<Classifier> TreemapPanel::ClassifierAt(const wxPoint& chartPoint)
{
    std::optional<Classifier> classifier = TileClassifierAt(chartPoint);
    if (classifier && ZoomInAt(model, zoom, chartPoint.x, chartPoint.y) != Zoom()) {
        return std::nullopt;  // the click zooms in
    }
    return classifier;
}

std::optional<Classifier> TreemapPanel::MenuClassifierAt(const wxPoint& chartPoint)
{
    return TileClassifierAt(chartPoint);
}

TreemapZoom TreemapPanel::Zoom() const
{
    return pending ? zoom : ZoomInModel(model, zoom);
}

void TreemapPanel::ZoomTo(const TreemapZoom& wanted)
{
    BuildPendingModel();
    const TreemapZoom next = ZoomInModel(model, wanted);
    if (next == Zoom()) {
        return;
    }
    zoom = next;
    LayoutTreemap();
    Refresh();
}

int TreemapPanel::CrumbStripHeight() const
{
    return Dip(26);
}

void TreemapPanel::LayoutTreemap()
{
    if (!hasData || pending) {
        return;
    }
    // The rectangles change: so do the drawn page and what is under the mouse.
    DropDrawnPage();
    Unhover();
    const wxSize size = ChartSize();
    const int pad = Dip(6);
    const TreemapZoom shownZoom = Zoom();
    const int top = pad + (shownZoom.IsZoomed() ? CrumbStripHeight() : 0);
    // A classifier under 4 x 4 pixels shows as little more than its outline:
    // such ones go into one area of their genus (or family).
    const double minSide = Dip(4);
    LayoutTreemapIn(model, TreemapRect{pad, top, std::max(size.x - 2 * pad, 0), std::max(size.y - top - pad, 0)},
                    minSide * minSide, shownZoom);
    AssignTreemapColours(model, IsDarkMode());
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
        DrawBelowNote(*gc, size);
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

void TreemapPanel::RefreshChartRect(const wxRect& chartRect)
{
    wxRect inWindow = chartRect;
    inWindow.Offset(0, NoteHeight());
    RefreshRect(inWindow, false);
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
    if (hovered == nullptr || hovered->rect.IsEmpty()) {
        return;
    }
    // The outline of the rectangle under the mouse, inside its edge, and the
    // card: both in the chart's coordinates, below the part note.
    const int top = NoteHeight();
    const int width = Dip(2);
    const TreemapRect r{hovered->rect.x, hovered->rect.y + top, hovered->rect.width, hovered->rect.height};
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(PaletteColour(ThemePalette::text), width, wxPENSTYLE_SOLID));
    const int inset = width / 2;
    dc.DrawRectangle(r.x + inset, r.y + inset, std::max(r.width - 2 * inset, 1), std::max(r.height - 2 * inset, 1));
    if (!cardLines.empty()) {
        if (std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc)) {
            const HoverCardMetrics metrics = HoverCardMetrics{}.Scaled([this](int length) { return Dip(length); });
            const HoverCardContent content = MeasureHoverCard(*gc, cardLines, metrics);
            Orvanta::DrawHoverCard(*gc, content, cardBounds.x + 1, cardBounds.y + top + 1, metrics, Dip(1), Dip(4));
        }
    }
}

void TreemapPanel::OnResized()
{
    LayoutTreemap();
}

void TreemapPanel::OnPartNoteChanged()
{
    // The drawn page holds the note's line.
    DropDrawnPage();
}

void TreemapPanel::Draw(wxGraphicsContext& gc, const wxSize& size)
{
    BuildPendingModel();
    crumbs.clear();
    if (!hasData || model.items.empty()) {
        ChartPage::DrawNoData(gc, size);
        return;
    }

    // Labels in black or white, whichever reads better on the item's colour;
    // the font is set again only when that changes.
    const wxFont labelFont = ScaledUiFont(0.8);
    Rgb labelColour{255, 255, 255};
    gc.SetFont(labelFont, ToColour(labelColour));
    double lineWidth = 0.0;
    double lineHeight = 0.0;
    gc.GetTextExtent("Ag", &lineWidth, &lineHeight);
    TreemapTileMetrics tile;
    tile.minWidth = Dip(60);
    tile.minHeight = Dip(18);
    tile.padX = Dip(3);
    tile.padY = Dip(2);
    tile.lineHeight = lineHeight;
    const int outlineWidth = Dip(1);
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
    ForEachTreemapArea(model, [&](const TreemapItem& item) {
        const TreemapRect& r = item.rect;
        gc.SetBrush(background);
        gc.DrawRectangle(r.x + bandStart, r.y + bandStart, r.width + outlineWidth, r.height + outlineWidth);
        const double width = r.width - outlineWidth;
        const double height = r.height - outlineWidth;
        if (width > 0.0 && height > 0.0) {
            gc.SetBrush(wxBrush(ToColour(item.colour), wxBRUSHSTYLE_SOLID));
            gc.DrawRectangle(r.x + bandStart + outlineWidth, r.y + bandStart + outlineWidth, width, height);
        }
        if (r.width <= tile.minWidth || r.height <= tile.minHeight) {
            return;
        }
        const Rgb wanted = ContrastingTextColour(item.colour);
        if (wanted != labelColour) {
            labelColour = wanted;
            gc.SetFont(labelFont, ToColour(labelColour));
        }
        const std::vector<std::string> lines = TreemapTileLines(item, r.width, r.height, tile, measure);
        double lineY = r.y + tile.padY;
        for (const std::string& line : lines) {
            gc.DrawText(ChartPage::ChartText(line), r.x + tile.padX, lineY);
            lineY += lineHeight;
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
    DrawCrumbs(gc, size);
}

void TreemapPanel::DrawCrumbs(wxGraphicsContext& gc, const wxSize& size)
{
    const TreemapZoom shownZoom = Zoom();
    if (!shownZoom.IsZoomed()) {
        return;
    }
    const wxFont font = ScaledUiFont(0.95);
    const wxFont current = font.Bold();
    gc.SetFont(font, PaletteColour(ThemePalette::accent));
    const TextWidthMeasure measure = [&gc](const std::string& text) {
        return ChartPage::TextWidth(gc, ChartPage::ChartText(text));
    };
    const double separator = measure("  /  ");
    crumbs = TreemapCrumbs(shownZoom, Dip(8), separator, measure);
    // The current step is bold, so it is measured in its own font.
    gc.SetFont(current, PaletteColour(ThemePalette::text));
    crumbs.back().width = measure(crumbs.back().text);

    double textWidth = 0.0;
    double textHeight = 0.0;
    gc.GetTextExtent("Ag", &textWidth, &textHeight);
    crumbHeight = static_cast<int>(textHeight) + Dip(4);
    crumbTop = Dip(6) + (CrumbStripHeight() - crumbHeight) / 2;
    const double textY = crumbTop + Dip(2);
    for (std::size_t i = 0; i < crumbs.size(); ++i) {
        const TreemapCrumb& crumb = crumbs[i];
        if (crumb.current) {
            gc.SetFont(current, PaletteColour(ThemePalette::text));
            gc.DrawText(ChartPage::ChartText(crumb.text), crumb.x, textY);
            continue;
        }
        // A step back reads as a link: in the accent colour, underlined.
        gc.SetFont(font, PaletteColour(ThemePalette::accent));
        gc.DrawText(ChartPage::ChartText(crumb.text), crumb.x, textY);
        gc.SetPen(wxPen(PaletteColour(ThemePalette::accent), 1, wxPENSTYLE_SOLID));
        const double underline = textY + textHeight - 1.5;
        gc.StrokeLine(crumb.x, underline, crumb.x + crumb.width, underline);
        gc.SetFont(font, PaletteColour(ThemePalette::mutedText));
        gc.DrawText("  /  ", crumb.x + crumb.width, textY);
    }
    gc.SetFont(font, PaletteColour(ThemePalette::mutedText));
    const std::string hint = "Backspace or Esc: back";
    const double hintWidth = measure(hint);
    const double hintX = size.x - Dip(8) - hintWidth;
    if (hintX > crumbs.back().x + crumbs.back().width + Dip(24)) {
        gc.DrawText(ChartPage::ChartText(hint), hintX, textY);
    }
}

int TreemapPanel::CrumbAt(const wxPoint& position) const
{
    if (crumbs.empty() || position.y < crumbTop || position.y >= crumbTop + crumbHeight) {
        return -1;
    }
    return TreemapCrumbAt(crumbs, position.x);
}

void TreemapPanel::Unhover()
{
    if (hovered != nullptr) {
        RefreshChartRect(OutlineBounds(hovered->rect));
        hovered = nullptr;
    }
    if (!cardLines.empty()) {
        RefreshChartRect(cardBounds);
        cardLines.clear();
    }
}

void TreemapPanel::Hover(const wxPoint& position)
{
    const TreemapItem* under = TreemapAreaAt(model, position.x, position.y);
    // The hand where a click leads somewhere.
    const bool leads =
        CrumbAt(position) >= 0 || (under != nullptr && ZoomInAt(model, zoom, position.x, position.y) != Zoom());
    if (leads != handCursor) {
        handCursor = leads;
        SetCursor(wxCursor(leads ? wxCURSOR_HAND : wxCURSOR_ARROW));
    }
    if (under == nullptr) {
        Unhover();
        return;
    }
    const HoverCardMetrics metrics = HoverCardMetrics{}.Scaled([this](int length) { return Dip(length); });
    if (under != hovered) {
        // Only the outlines and the card that go and come are painted again.
        Unhover();
        hovered = under;
        RefreshChartRect(OutlineBounds(under->rect));
        hoverTarget = ZoomInAt(model, zoom, position.x, position.y);
        if (!turnoverNotes) {
            turnoverNotes.emplace(*shown);
        }
        cardLines = TreemapCardLines(*under, Zoom(), hoverTarget, *turnoverNotes);
        if (!measureBitmap.IsOk()) {
            measureBitmap.Create(1, 1);
        }
        wxMemoryDC dc(measureBitmap);
        if (std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc)) {
            const HoverCardContent content = MeasureHoverCard(*gc, cardLines, metrics);
            cardSize = wxSize(static_cast<int>(content.width + 0.999), static_cast<int>(content.height + 0.999));
        }
        dc.SelectObject(wxNullBitmap);
    } else if (!cardLines.empty()) {
        RefreshChartRect(cardBounds);
    }
    // The card follows the pointer, as on the other pages; its bounds hold its
    // border, one pixel round the box.
    const wxSize size = ChartSize();
    const CardCorner at = PlaceCardBeside(position.x, position.y, cardSize.x, cardSize.y,
                                          CardBox{0.0, 0.0, static_cast<double>(size.x), static_cast<double>(size.y)},
                                          metrics.offset, metrics.margin);
    cardBounds = wxRect(static_cast<int>(at.x) - 1, static_cast<int>(at.y) - 1, cardSize.x + 3, cardSize.y + 3);
    RefreshChartRect(cardBounds);
}

void TreemapPanel::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    BuildPendingModel();
    Hover(ChartPoint(event.GetPosition()));
}

void TreemapPanel::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    Unhover();
}

void TreemapPanel::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    BuildPendingModel();
    const wxPoint position = ChartPoint(event.GetPosition());
    const int crumb = CrumbAt(position);
    const TreemapZoom before = Zoom();
    if (crumb >= 0) {
        ZoomTo(crumbs[static_cast<std::size_t>(crumb)].target);
    } else {
        ZoomTo(ZoomInAt(model, zoom, position.x, position.y));
    }
    // A click that zoomed has done its work; one that didn't goes on to the
    // page's item actions, which choose the classifier under it.
    if (Zoom() == before) {
        event.Skip();
    }
    Hover(position);
}

void TreemapPanel::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_BACK || key == WXK_ESCAPE) && Zoom().IsZoomed()) {
        ZoomTo(ZoomOut(Zoom()));
        return;
    }
    event.Skip();
}

}  // namespace Orvanta
