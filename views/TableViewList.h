#pragma once

#include "views/TableView.h"

#include <wx/listctrl.h>

class wxKeyEvent;
class wxListEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxStaticText;
class wxWindowDestroyEvent;

namespace Orvanta {

// The table page's list: report style, virtual, any number of rows selected
// (Ctrl+A selects them all). It holds no
// texts: each visible cell asks the page. Its column header shows a tooltip
// per column while the mouse rests on it. The "Name" column takes the width
// the other columns leave, and a note can stand in the empty list.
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

    // The window a note in the list is made in (the rows' window, where the
    // toolkit draws the list itself), and the note, placed below the header
    // in the middle of the rows' area.
    wxWindow* NoteParent() const { return rowsWindow != nullptr ? rowsWindow : const_cast<VirtualList*>(this); }
    void SetNote(wxStaticText* newNote) { note = newNote; }
    void PlaceNote();

    // Repaints the rows only (the header stays as it is), or, where the list
    // is native, the whole list.
    void RefreshRows();

    // The width a new column starts with: its usual width, or wider where its
    // header's text and the sort arrow beside it need more.
    int HeaderFitWidth(const wxString& headerText, int widthDip) const;

    // Marks the sorted column in the header (none for -1), with the arrow
    // the header itself draws.
    void ShowSortColumn(int column, bool ascending);

    // A column's header text, as it was given.
    wxString ColumnHeader(int column) const;

    // Scrolls the rows and the header back to the left edge.
    void ScrollToLeft();

    // Widens "Name" to fill the width the other columns leave (never below
    // its own width, as first made or as the user dragged it).
    void FitNameColumn();

    // Where the toolkit draws the list itself, its rows are painted by
    // OnRowsPaint, the same pixels in a fraction of the time; true leaves
    // them to the toolkit again (to compare the two).
    void SetToolkitPaintsRows(bool toolkit) { toolkitPaintsRows = toolkit; }

    // The pointer is at position (in the rows' window): the tooltip becomes
    // that row's tip (its classifier and name while they are scrolled out of
    // view, and its note), or goes for a row without one. What a hover does.
    void RowsMouseAt(const wxPoint& position);

    // How far the rows and the header are scrolled sideways, in pixels.
    int HorizontalOffset() const;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void TrackHeaderTooltips();
    void OnSize(wxSizeEvent& event);
    void OnColumnDragged(wxListEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnHeaderMotion(wxMouseEvent& event);
    void OnHeaderPress(wxMouseEvent& event);
    void OnHeaderDoubleClick(wxMouseEvent& event);
#if !defined(__WXMSW__)
    // The column whose header a press at x (header pixels) sorts by; -1 near
    // a column's border (where a press starts a resize) or past the last
    // column. The toolkit's own header only.
    int HeaderPressColumn(int x) const;
    void SendColumnClick(int column, const wxPoint& position);
#endif
    void OnHeaderDestroy(wxWindowDestroyEvent& event);
    void OnRowsPaint(wxPaintEvent& event);
    // The hovered row's note as the rows' tooltip.
    void OnRowsMotion(wxMouseEvent& event);
    void OnRowsLeave(wxMouseEvent& event);
    wxWindow* RowsWindow()
    {
        return rowsWindow != nullptr ? rowsWindow : this;
    }

    TableView* page;
    wxWindow* header = nullptr;
    int hoveredHeaderColumn = -1;
    long tippedRow = -1;          // the row whose tip is the rows' tooltip, or -1
    bool tippedScrolled = false;  // whether that tip names the row
    wxWindow* rowsWindow = nullptr;
    wxStaticText* note = nullptr;
    int nameWidth = 0;  // the least width of "Name"
    bool toolkitPaintsRows = false;
    int paddedColumn = -1;  // the column whose header text keeps clear of the sort arrow
};

}  // namespace Orvanta
