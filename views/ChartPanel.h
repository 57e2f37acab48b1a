#pragma once

#include "report/Classifier.h"
#include "views/PageDrawing.h"

#include <wx/panel.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxGraphicsContext;
class wxMouseEvent;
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

    // The line at the top of the page that says the chart shows a part of
    // the report (UTF-8; "family 2: 14 of 43 classifiers"); the chart is
    // drawn below it. Empty: no line, the chart has the whole page.
    void SetPartNote(std::string note);
    const std::string& PartNote() const { return partNote; }

    // What a click on an item does: chosen (left button) and menu (right
    // button, with the point in the window) get the item's classifier. A
    // click beside every item, or on one without a classifier of its own
    // ("Other"), does nothing.
    using ItemChosen = std::function<void(const Classifier&)>;
    using ItemMenu = std::function<void(const Classifier&, const wxPoint&)>;
    void SetItemActions(ItemChosen chosen, ItemMenu menu);

    // The classifier of the item at a point of the chart (ChartPoint), if any:
    // the one a left click there chooses.
    virtual std::optional<Classifier> ClassifierAt(const wxPoint& chartPoint);
    // The classifier whose menu a right click there opens; by default the
    // one ClassifierAt gives.
    virtual std::optional<Classifier> MenuClassifierAt(const wxPoint& chartPoint);

    // A point of the window in the chart's own coordinates: below the part
    // note, when there is one.
    wxPoint ChartPoint(const wxPoint& windowPoint) const;

protected:
    int Dip(int length) const;

    // Runs before the refresh that follows a size change of the chart: of the
    // window, or of the part note's line above the chart coming or going.
    virtual void OnResized() {}
    // Runs before the refresh that follows a change of the part note's text.
    virtual void OnPartNoteChanged() {}

    // The height of the part note's line; 0 without one.
    int NoteHeight() const;
    // The size of the chart below the part note.
    wxSize ChartSize() const;
    // The part note's line, then Draw below it, for a page of the given size.
    void DrawBelowNote(wxGraphicsContext& gc, const wxSize& size);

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
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);

    std::string partNote;
    ItemChosen itemChosen;
    ItemMenu itemMenu;
};

}  // namespace Orvanta
