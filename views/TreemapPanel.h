#pragma once

#include "report/ProfileReport.h"
#include "views/ChartPanel.h"
#include "views/logic/TreemapTree.h"

class wxMouseEvent;
class wxTipWindow;

namespace Orvanta {

// The "Treemap" page: every classifier with measurable time as a rectangle of
// area proportional to its time per tick, grouped by family and genus, with a
// tip window for the rectangle under the mouse.
//
// For a new report the owner calls SetHasData, SetReport, LayoutTreemap and
// Refresh, in this order.
class TreemapPanel : public ChartPanel {
public:
    explicit TreemapPanel(wxWindow* parent);
    ~TreemapPanel() override;

    // Whether the next report has at least one row.
    void SetHasData(bool value) { hasData = value; }
    bool HasData() const { return hasData; }

    // Rebuilds the tree, the item list and the colours; neither lays out nor
    // refreshes.
    void SetReport(const ProfileReport& report);

    // Computes every rectangle for the current client size.
    void LayoutTreemap();

    void ApplyTheme() override;

    // Draws the page from the rectangles of the last layout.
    void Draw(wxGraphicsContext& gc, const wxSize& size) override;

    const TreemapModel& Model() const { return model; }
    int HoveredItem() const { return hoveredItem; }
    // The open tip window, or null.
    wxTipWindow* TipWindow() const { return tipWindow; }

private:
    void OnResized() override;
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    void CloseTipWindow();
    void OpenTipWindow(const TreemapItem& item);

    TreemapModel model;
    bool hasData = false;
    int hoveredItem = -1;
    // Cleared by the tip window itself when it closes.
    wxTipWindow* tipWindow = nullptr;
};

}  // namespace Orvanta
