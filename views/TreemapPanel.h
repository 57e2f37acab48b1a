#pragma once

#include "report/ProfileReport.h"
#include "views/ChartPanel.h"
#include "views/logic/HoverCard.h"
#include "views/logic/TreemapTree.h"
#include "views/logic/TreemapZoom.h"

#include <wx/bitmap.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxKeyEvent;
class wxMouseEvent;

namespace Orvanta {

// The "Treemap" page: every classifier with measurable time as a rectangle of
// area proportional to its time per tick, grouped by family and genus, each
// in the colour the classifier has on every page, with the figures of the
// rectangle under the mouse on a card as the other pages show it. A click on
// a family zooms into its genera, a click on a genus then into its
// classifiers; the way back is at the top of a zoomed page, and Backspace or
// Escape goes one level up. A click on a classifier where it zooms nowhere
// chooses it (ChartPanel's item actions), and a right click on a classifier
// opens its menu at any level.
//
// Like the other chart pages, it draws the part note's line at the top when
// it shows a part of the report; its rectangles, crumbs and card are in the
// chart's coordinates below that line (ChartPoint).
//
// The tree of a large report takes a while to build, and most opens never
// show this page, so SetReport only keeps the report: the tree is built and
// laid out when something first needs it (the page's first paint, the mouse
// over it, Model()), in the theme in force then.
//
// The window paints from a bitmap of the drawn page, made again only when the
// report, the zoom, the size, the theme or the scale changes; the outline of
// the rectangle under the mouse and the card are drawn over it, and a move of
// the mouse repaints only where the outline or the card comes or goes.
// Classifiers too small to see are merged into one grey area of their genus
// (or family) when laid out.
class TreemapPanel : public ChartPanel {
public:
    explicit TreemapPanel(wxWindow* parent);
    ~TreemapPanel() override = default;

    // Whether the report on display has at least one row.
    bool HasData() const { return hasData; }

    // Takes the report whose tree the page shows and repaints; the tree is
    // built (and laid out) when first needed. The zoom stays where the new
    // report has the same family or genus; where it doesn't, the page shows
    // the level above and tells the zoom-lost listener so. The report already
    // shown (the same object) changes nothing: its tree and drawing are kept.
    void SetReport(std::shared_ptr<const ProfileReport> report);
    // The same with a copy of the report.
    void SetReport(const ProfileReport& report);

    // Computes every rectangle again for the current client size and zoom (a
    // tree not built yet is laid out when it is built; a size change lays
    // out itself).
    void LayoutTreemap();

    void ApplyTheme() override;

    // Draws the page from the rectangles of the last layout (without the
    // outline of the hovered rectangle and its card, which only the window
    // shows).
    void Draw(wxGraphicsContext& gc, const wxSize& size) override;

    // What the page shows, as far as the report holds it.
    TreemapZoom Zoom() const;
    // Shows what zoom asks for (as a click or a key does).
    void ZoomTo(const TreemapZoom& zoom);
    // Told, with the text to show (TreemapZoomLostText), when a new report
    // doesn't hold the family or genus the page was zoomed into.
    void SetZoomLostListener(std::function<void(const std::string&)> listener);

    // A classifier's rectangle where a click zooms nowhere; MenuClassifierAt
    // a classifier's rectangle at any level.
    std::optional<Classifier> ClassifierAt(const wxPoint& chartPoint) override;
    std::optional<Classifier> MenuClassifierAt(const wxPoint& chartPoint) override;

    // The tree of the report on display, built and laid out first if that is
    // still to do.
    const TreemapModel& Model();
    // Whether the tree of the report on display is still to be built.
    bool BuildPending() const { return pending != nullptr; }
    // The place in Model().items of the classifier under the mouse, -1 for
    // none or for a merged area.
    int HoveredItem() const;
    // The item or merged area under the mouse, or null.
    const TreemapItem* HoveredArea() const { return hovered; }
    // The lines of the card on display; empty when none is.
    const std::vector<std::string>& CardLines() const { return cardLines; }
    // The way back at the top of a zoomed page, as last drawn.
    const std::vector<TreemapCrumb>& Crumbs() const { return crumbs; }
    // How often the page has been drawn in full (into its bitmap) and how
    // often the window has been painted.
    int FullDraws() const { return fullDraws; }
    int Paints() const { return paints; }

private:
    void OnResized() override;
    void OnPartNoteChanged() override;
    void PaintWindow() override;
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // Builds and lays out the tree of the pending report, if there is one.
    void BuildPendingModel();
    // The area under the pointer at position, its outline and its card.
    void Hover(const wxPoint& position);
    void Unhover();
    // The drawn page for the client size now, drawn again when out of date.
    const wxBitmap& DrawnPage();
    void DropDrawnPage();
    // The part of the window the hovered outline of r covers.
    wxRect OutlineBounds(const TreemapRect& r) const;
    // Repaints a rectangle given in the chart's coordinates.
    void RefreshChartRect(const wxRect& chartRect);
    // The classifier of the rectangle at a point of the chart, if any.
    std::optional<Classifier> TileClassifierAt(const wxPoint& chartPoint);
    // The height of the way back above a zoomed page.
    int CrumbStripHeight() const;
    void DrawCrumbs(wxGraphicsContext& gc, const wxSize& size);
    // The step of the way back under position, or -1.
    int CrumbAt(const wxPoint& position) const;

    // The tree's items point at the rows of shown, which the page keeps.
    std::shared_ptr<const ProfileReport> shown;
    // The cards' notes of classifiers whose agents came and went in shown,
    // taken at the first card (a look at every row, which the first show of
    // a large report doesn't wait for).
    std::optional<TurnoverCardNotes> turnoverNotes;
    std::function<void(const std::string&)> zoomLost;
    TreemapModel model;
    // The report whose tree is still to be built, else null.
    std::shared_ptr<const ProfileReport> pending;
    bool hasData = false;
    TreemapZoom zoom;
    const TreemapItem* hovered = nullptr;
    // Where a click on the hovered area zooms to.
    TreemapZoom hoverTarget;
    std::vector<std::string> cardLines;
    wxSize cardSize;
    wxRect cardBounds;  // where the card is (or was last) drawn, in the chart's coordinates
    std::vector<TreemapCrumb> crumbs;
    int crumbTop = 0;
    int crumbHeight = 0;
    bool handCursor = false;
    wxBitmap drawnPage;
    bool drawnPageValid = false;
    // A one-pixel bitmap for measuring the card's text away from a paint.
    wxBitmap measureBitmap;
    int fullDraws = 0;
    int paints = 0;
};

}  // namespace Orvanta
