#pragma once

#include "report/ProfileReport.h"
#include "views/ChartPanel.h"
#include "views/logic/TreemapTree.h"

#include <wx/bitmap.h>

#include <memory>

class wxMouseEvent;
class wxTipWindow;

namespace Orvanta {

// The "Treemap" page: every classifier with measurable time as a rectangle of
// area proportional to its time per tick, grouped by family and genus, with a
// tip window for the rectangle under the mouse.
//
// The tree of a large report takes a while to build, and most opens never
// show this page, so SetReport only keeps the report: the tree is built and
// laid out when something first needs it (the page's first paint, the mouse
// over it, Model()), in the theme in force then.
//
// The window paints from a bitmap of the drawn page, made again only when the
// report, the size, the theme or the scale changes; the outline of the
// rectangle under the mouse is drawn over it, and a move of the mouse repaints
// only the rectangles whose outline comes or goes. Classifiers too small to see
// are merged into one area of their genus (or family) when laid out.
class TreemapPanel : public ChartPanel {
public:
    explicit TreemapPanel(wxWindow* parent);
    ~TreemapPanel() override;

    // Whether the report on display has at least one row.
    bool HasData() const { return hasData; }

    // Takes the report whose tree the page shows and repaints; the tree, the
    // item list and the colours are built (and laid out) when first needed.
    void SetReport(std::shared_ptr<const ProfileReport> report);
    // The same with a copy of the report.
    void SetReport(const ProfileReport& report);

    // Computes every rectangle again for the current client size (a tree not
    // built yet is laid out when it is built; a size change lays out itself).
    void LayoutTreemap();

    void ApplyTheme() override;

    // Draws the page from the rectangles of the last layout (without the
    // outline of the hovered rectangle, which only the window shows).
    void Draw(wxGraphicsContext& gc, const wxSize& size) override;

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
    // How often the page has been drawn in full (into its bitmap) and how
    // often the window has been painted.
    int FullDraws() const { return fullDraws; }
    int Paints() const { return paints; }
    // The open tip window, or null.
    wxTipWindow* TipWindow() const { return tipWindow; }

private:
    void OnResized() override;
    void PaintWindow() override;
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    // Builds and lays out the tree of the pending report, if there is one.
    void BuildPendingModel();
    void CloseTipWindow();
    void OpenTipWindow(const TreemapItem& item);
    // The drawn page for the client size now, drawn again when out of date.
    const wxBitmap& DrawnPage();
    void DropDrawnPage();
    // The part of the window the hovered outline of r covers.
    wxRect OutlineBounds(const TreemapRect& r) const;

    // The tree's items point at the rows of shown, which the page keeps.
    std::shared_ptr<const ProfileReport> shown;
    TreemapModel model;
    // The report whose tree is still to be built, else null.
    std::shared_ptr<const ProfileReport> pending;
    bool hasData = false;
    const TreemapItem* hovered = nullptr;
    wxBitmap drawnPage;
    bool drawnPageValid = false;
    int fullDraws = 0;
    int paints = 0;
    // Cleared by the tip window itself when it closes.
    wxTipWindow* tipWindow = nullptr;
};

}  // namespace Orvanta
