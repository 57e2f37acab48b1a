#include "views/TableViewList.h"

#include "views/ChartStyle.h"
#include "views/TableViewHeaderTips.h"
#include "views/logic/TableColumns.h"

#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

// The rows painter is made for wxWidgets 3.2's own list (built where the
// toolkit draws the list itself); other versions paint their rows alone.
#if defined(ORVANTA_OWN_LIST_ROWS) && wxCHECK_VERSION(3, 2, 0) && !wxCHECK_VERSION(3, 3, 0)
#define ORVANTA_PAINT_LIST_ROWS 1
#endif

namespace Orvanta {

namespace {

constexpr int nameColumn = 1;
// A header's margins beside its text.
constexpr int headerMarginsDip = 16;
#if !defined(__WXMSW__)
// The toolkit's own header draws a right-aligned text up to the right edge
// of its column, where the sort arrow goes too: the sorted column's text
// keeps clear of the arrow behind these spaces.
const wxString sortArrowRoom = "   ";
#endif

}  // namespace

TableView::VirtualList::VirtualList(TableView* owner)
    : wxListCtrl(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator,
                 "listCtrl"),
      page(owner)
{
    long index = 0;
    for (const TableColumn& column : TableColumns()) {
        InsertColumn(index++, column.header,
                     column.align == TableAlign::Left ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT,
                     HeaderFitWidth(column.header, column.widthDip));
    }
    nameWidth = GetColumnWidth(nameColumn);
#if !defined(__WXMSW__)
    // The rows' window of the toolkit's own list, found by identity as the
    // header is.
    const void* rowsObject = m_mainWin;
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == rowsObject) {
            rowsWindow = child;
            break;
        }
    }
#if defined(ORVANTA_PAINT_LIST_ROWS)
    // Bound handlers come before the window's own: this one paints the rows
    // unless it leaves them to the toolkit.
    if (rowsWindow != nullptr) {
        rowsWindow->Bind(wxEVT_PAINT, &VirtualList::OnRowsPaint, this);
    }
#endif
#endif
    TrackHeaderTooltips();
    RowsWindow()->Bind(wxEVT_MOTION, &VirtualList::OnRowsMotion, this);
    RowsWindow()->Bind(wxEVT_LEAVE_WINDOW, &VirtualList::OnRowsLeave, this);
    Bind(wxEVT_SIZE, &VirtualList::OnSize, this);
    Bind(wxEVT_LIST_COL_END_DRAG, &VirtualList::OnColumnDragged, this);
    Bind(wxEVT_KEY_DOWN, &VirtualList::OnKeyDown, this);
}

TableView::VirtualList::~VirtualList()
{
    RowsWindow()->Unbind(wxEVT_MOTION, &VirtualList::OnRowsMotion, this);
    RowsWindow()->Unbind(wxEVT_LEAVE_WINDOW, &VirtualList::OnRowsLeave, this);
#if defined(ORVANTA_PAINT_LIST_ROWS)
    if (rowsWindow != nullptr) {
        rowsWindow->Unbind(wxEVT_PAINT, &VirtualList::OnRowsPaint, this);
    }
#endif
    if (header != nullptr) {
        header->Unbind(wxEVT_MOTION, &VirtualList::OnHeaderMotion, this);
        header->Unbind(wxEVT_LEFT_DOWN, &VirtualList::OnHeaderPress, this);
        header->Unbind(wxEVT_LEFT_DCLICK, &VirtualList::OnHeaderDoubleClick, this);
        header->Unbind(wxEVT_DESTROY, &VirtualList::OnHeaderDestroy, this);
    }
}

void TableView::VirtualList::OnRowsMotion(wxMouseEvent& event)
{
    RowsMouseAt(event.GetPosition());
    event.Skip();
}

void TableView::VirtualList::OnRowsLeave(wxMouseEvent& event)
{
    tippedRow = -1;
    event.Skip();
}

void TableView::VirtualList::RowsMouseAt(const wxPoint& position)
{
    int flags = 0;
    const long row = HitTest(position, flags);
    // Scrolled sideways, the classifier and the name are out of view: the tip
    // says whose row is under the pointer.
    const bool scrolled = HorizontalOffset() > 0;
    if (row == tippedRow && scrolled == tippedScrolled) {
        return;
    }
    tippedRow = row;
    tippedScrolled = scrolled;
    const wxString tip = page->RowTip(row, scrolled);
    if (tip.empty()) {
        RowsWindow()->UnsetToolTip();
    } else {
        RowsWindow()->SetToolTip(tip);
    }
}

int TableView::VirtualList::HorizontalOffset() const
{
#if defined(__WXMSW__)
    // The native list in report view scrolls sideways in pixels.
    return GetScrollPos(wxHORIZONTAL);
#else
    return CalcUnscrolledPosition(wxPoint(0, 0)).x;
#endif
}

wxString TableView::VirtualList::OnGetItemText(long item, long column) const
{
    return page->CellText(item, column);
}

void TableView::VirtualList::HeaderMouseAt(int x)
{
#if defined(__WXMSW__)
    // The native header reports positions in its own item coordinates.
    const int logicalX = x;
#else
    // The toolkit's header scrolls with the rows: add the horizontal scroll offset.
    const int logicalX = CalcUnscrolledPosition(wxPoint(x, 0)).x;
#endif
    std::vector<int> widths;
    const int count = GetColumnCount();
    widths.reserve(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column) {
        widths.push_back(GetColumnWidth(column));
    }
    const int column = TableHeaderColumnAt(widths, logicalX);
    if (column == hoveredHeaderColumn) {
        return;
    }
    hoveredHeaderColumn = column;
    if (header == nullptr) {
        return;
    }
    const wxString tip = wxString::FromUTF8(page->HeaderTooltip(column));
    if (tip.empty()) {
        header->UnsetToolTip();
    } else {
        header->SetToolTip(tip);
    }
}

void TableView::VirtualList::UseDefaultColours()
{
    // A new list is not without colours: its rows start in the list's own
    // default colours (the list-box colours), and a list with no colour set
    // at all would show the plain window colours instead (grey rows under
    // GTK), or, as the native Windows list, can't take an unset colour. So
    // the defaults are set back as such.
    const wxVisualAttributes defaults = GetDefaultAttributes();
    SetBackgroundColour(defaults.colBg);
    SetForegroundColour(defaults.colFg);
    if (header != nullptr) {
        // The foreground reaches the toolkit's header too, which starts with
        // none of its own.
        header->SetForegroundColour(wxNullColour);
    }
}

void TableView::VirtualList::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The list lays out its header and rows in its own size handler: fit the
    // columns once that has run.
    CallAfter([this] {
        FitNameColumn();
        PlaceNote();
    });
}

void TableView::VirtualList::OnKeyDown(wxKeyEvent& event)
{
    // Ctrl+A selects every row (in one step, however many there are).
    if (event.GetKeyCode() == 'A' && event.GetModifiers() == wxMOD_CONTROL) {
        if (GetItemCount() > 0) {
            SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        }
        return;
    }
    event.Skip();
}

void TableView::VirtualList::OnColumnDragged(wxListEvent& event)
{
    event.Skip();
    const int column = event.GetColumn();
    CallAfter([this, column] {
        if (column == nameColumn) {
            nameWidth = GetColumnWidth(nameColumn);
        }
        FitNameColumn();
    });
}

int TableView::VirtualList::HeaderFitWidth(const wxString& headerText, int widthDip) const
{
    const int textWidth = GetTextExtent(headerText).x;
    return std::max(DipScale(widthDip, this), textWidth + DipScale(headerMarginsDip, this));
}

wxString TableView::VirtualList::ColumnHeader(int column) const
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    GetColumn(column, item);
    wxString text = item.GetText();
#if !defined(__WXMSW__)
    if (column == paddedColumn && text.EndsWith(sortArrowRoom)) {
        text.RemoveLast(sortArrowRoom.length());
    }
#endif
    return text;
}

void TableView::VirtualList::ShowSortColumn(int column, bool ascending)
{
#if !defined(__WXMSW__)
    const auto setText = [this](int at, const wxString& text) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        item.SetText(text);
        SetColumn(at, item);
    };
    if (paddedColumn != column) {
        if (paddedColumn >= 0 && paddedColumn < GetColumnCount()) {
            const int padded = paddedColumn;
            const wxString plain = ColumnHeader(padded);
            setText(padded, plain);
        }
        paddedColumn = -1;
        if (column >= 0 && column < GetColumnCount()) {
            wxListItem format;
            format.SetMask(wxLIST_MASK_FORMAT);
            GetColumn(column, format);
            if (format.GetAlign() == wxLIST_FORMAT_RIGHT) {
                setText(column, ColumnHeader(column) + sortArrowRoom);
                paddedColumn = column;
            }
        }
    }
#endif
    if (column < 0) {
        RemoveSortIndicator();
    } else {
        ShowSortIndicator(column, ascending);
    }
#if defined(__WXMSW__)
    // The toolkit asks the list view for the arrow, which Wine's list view
    // doesn't pass on to its header: the header is told itself.
    ShowNativeHeaderSortArrow(GetHWND(), column, ascending);
#endif
}

void TableView::VirtualList::ScrollToLeft()
{
#if defined(__WXMSW__)
    const int x = GetScrollPos(wxHORIZONTAL);
    if (x != 0) {
        ScrollList(-x, 0);
    }
#else
    int y = 0;
    GetViewStart(nullptr, &y);
    Scroll(0, y);
#endif
}

void TableView::VirtualList::RefreshRows()
{
    if (rowsWindow != nullptr) {
        rowsWindow->Refresh();
    } else {
        Refresh();
    }
}

void TableView::VirtualList::FitNameColumn()
{
    // The rows' window leaves out the vertical scroll bar.
    const int available = (rowsWindow != nullptr ? rowsWindow : static_cast<wxWindow*>(this))->GetClientSize().x;
    int others = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (column != nameColumn) {
            others += GetColumnWidth(column);
        }
    }
    int width = std::max(nameWidth, available - others);
#if !defined(__WXMSW__)
    // The toolkit's own list scrolls sideways in steps of 15 pixels and
    // leaves out a last part shorter than a step: wider than the view, the
    // columns end on a whole step, so the last column can be scrolled to.
    constexpr int scrollStep = 15;
    if (others + width > available) {
        width += (scrollStep - (others + width) % scrollStep) % scrollStep;
    }
#endif
    if (width != GetColumnWidth(nameColumn)) {
        SetColumnWidth(nameColumn, width);
    }
}

void TableView::VirtualList::PlaceNote()
{
    if (note == nullptr || !note->IsShown()) {
        return;
    }
    const wxWindow* area = NoteParent();
    const wxSize size = note->GetBestSize();
#if defined(__WXMSW__)
    // The native list holds its header inside its own client area.
    const int top = DipScale(24, this);
#else
    const int top = 0;
#endif
    const int x = std::max(0, (area->GetClientSize().x - size.x) / 2);
    note->SetSize(x, top + DipScale(24, this), size.x, size.y);
}

void TableView::VirtualList::TrackHeaderTooltips()
{
#if defined(__WXMSW__)
    // The list is the native control: its header window is subclassed.
    AttachNativeHeaderTips(GetHWND(), [this](int column) { return page->HeaderTooltip(column); });
#else
    // The toolkit draws the list itself, with the column header as a child
    // window of its own above the rows. Its class is private to the toolkit,
    // so the child is found by identity among the list's children.
    const void* headerObject = m_headerWin;
    for (wxWindow* child : GetChildren()) {
        if (static_cast<const void*>(child) == headerObject) {
            header = child;
            break;
        }
    }
    if (header != nullptr) {
        header->Bind(wxEVT_MOTION, &VirtualList::OnHeaderMotion, this);
        header->Bind(wxEVT_LEFT_DOWN, &VirtualList::OnHeaderPress, this);
        header->Bind(wxEVT_LEFT_DCLICK, &VirtualList::OnHeaderDoubleClick, this);
        header->Bind(wxEVT_DESTROY, &VirtualList::OnHeaderDestroy, this);
    }
#endif
}

void TableView::VirtualList::OnHeaderMotion(wxMouseEvent& event)
{
    HeaderMouseAt(event.GetX());
    event.Skip();
}

void TableView::VirtualList::OnHeaderPress(wxMouseEvent& event)
{
#if !defined(__WXMSW__)
    // Only the toolkit's own header (not the native one) gets here.
    // The toolkit's header marks every column as changed before it reports a
    // click on one, which makes the rows' window lay itself out again and
    // paint twice after the sort: once to find that out, then once more. The
    // click is reported here instead; a press near a border or past the
    // last column goes on to the toolkit (a resize, or a click on no column).
    const int column = HeaderPressColumn(event.GetX());
    if (column >= 0) {
        SendColumnClick(column, event.GetPosition());
        return;
    }
#endif
    event.Skip();
}

void TableView::VirtualList::OnHeaderDoubleClick(wxMouseEvent& event)
{
    event.Skip();
#if !defined(__WXMSW__)
    // The toolkit's header sorts on a press, but the second press of a quick
    // pair comes as a double click, which it drops: two quick clicks on a
    // header would flip the order once. The second press is a click on its
    // column too, except near a column's border, where the toolkit fits the
    // column to its texts.
    const int column = HeaderPressColumn(event.GetX());
    if (column >= 0) {
        SendColumnClick(column, event.GetPosition());
    }
#endif
}

#if !defined(__WXMSW__)
int TableView::VirtualList::HeaderPressColumn(int x) const
{
    const int logicalX = CalcUnscrolledPosition(wxPoint(x, 0)).x;
    int end = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        end += GetColumnWidth(column);
        if (std::abs(logicalX - end) < 3) {
            return -1;
        }
        if (logicalX < end) {
            return column;
        }
    }
    return -1;
}

void TableView::VirtualList::SendColumnClick(int column, const wxPoint& position)
{
    wxListEvent click(wxEVT_LIST_COL_CLICK, GetId());
    click.SetEventObject(this);
    click.m_col = column;
    click.m_pointDrag = position;
    GetEventHandler()->ProcessEvent(click);
}
#endif

void TableView::VirtualList::OnHeaderDestroy(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == header) {
        header = nullptr;
    }
    event.Skip();
}

}  // namespace Orvanta
