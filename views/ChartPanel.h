#pragma once

#include "views/PageDrawing.h"

#include <wx/panel.h>

#include <string>
#include <vector>

class wxGraphicsContext;
class wxPaintEvent;
class wxSizeEvent;

namespace Orvanta {

// A chart notebook page: the window the pie, bar, treemap and scatter pages
// share. It is made as every chart page is made, paints through Draw with a
// graphics context and the client size (so a test can render it into a
// bitmap), refreshes on every size change and follows the theme.
class ChartPanel : public wxPanel, public IPageDrawing {
public:
    explicit ChartPanel(wxWindow* parent);
    ~ChartPanel() override = default;

    // Draws the whole page for a client area of the given size.
    virtual void Draw(wxGraphicsContext& gc, const wxSize& size) = 0;

    // The chart background, then Draw.
    void DrawPage(wxGraphicsContext& gc, const wxSize& size) final;

    // The chart background of the theme now in force, then a refresh.
    virtual void ApplyTheme();

protected:
    int Dip(int length) const;

    // Runs before the refresh that follows a size change.
    virtual void OnResized() {}

    // Paints the window from its paint handler: by default the chart
    // background, then Draw.
    virtual void PaintWindow();

    // The card with the lines of the item under the mouse: beside the
    // pointer at mouse, flipped to its other side at the page's edges.
    void DrawHoverCard(wxGraphicsContext& gc, const wxSize& size, const std::vector<std::string>& lines,
                       const wxPoint& mouse) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
};

}  // namespace Orvanta
