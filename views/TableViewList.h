#pragma once

#include "views/TableView.h"

#include <wx/listctrl.h>

class wxMouseEvent;
class wxWindowDestroyEvent;

// The table page's list: report style, virtual, single selection. It holds no
// texts: each visible cell asks the page. Its column header shows a tooltip
// per column while the mouse rests on it.
class TableView::VirtualList : public wxListCtrl {
public:
    explicit VirtualList(TableView* page);
    ~VirtualList() override;

    int HoveredHeaderColumn() const { return hoveredHeaderColumn; }

    // The header window whose tooltip follows the mouse (the toolkit's own
    // header child on platforms where the list is drawn by the toolkit); null
    // where the header is native or gone.
    wxWindow* HeaderWindow() const { return header; }

    // The header tooltip rule at x in header pixels.
    void HeaderMouseAt(int x);

    // Gives the list back the colours a new list has (the light theme).
    void UseDefaultColours();

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void TrackHeaderTooltips();
    void OnHeaderMotion(wxMouseEvent& event);
    void OnHeaderDestroy(wxWindowDestroyEvent& event);

    TableView* page;
    wxWindow* header = nullptr;
    int hoveredHeaderColumn = -1;
};
