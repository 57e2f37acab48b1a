// The rows of the toolkit's own list (wxWidgets 3.2's generic list, as on
// GTK), painted as that list paints them in report view, pixel for pixel,
// but with the texts of each column laid out together in one Pango layout:
// the list itself makes two layouts per cell (one to measure the text, one
// to draw it), which is most of a paint's time.

#include "views/TableViewList.h"

#include "views/gtk/PangoLineSet.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

namespace Orvanta {

namespace {

// The list's own spacing: a row's texts start 2 pixels in, and each cell's
// text keeps 8 pixels clear at its right.
constexpr int rowTextOffset = 2;
constexpr int cellRightMargin = 8;

// Where a text of the given width starts in a cell of the given width, by
// the column's alignment.
int AlignedX(int left, int width, int textWidth, int align)
{
    if (align == wxLIST_FORMAT_RIGHT) {
        return left + width - textWidth;
    }
    if (align == wxLIST_FORMAT_CENTER) {
        return left + (width - textWidth) / 2;
    }
    return left;
}

// The list's own way with a text too wide for its cell: shortened character
// by character behind an ellipsis of up to three dots, measured and drawn
// through the DC (its text colour and clipping set), with its top at y.
void DrawShortened(wxDC& dc, const wxString& text, int x, int y, int width, wxCoord textWidth)
{
    wxString ellipsis("...");
    wxCoord ellipsisWidth = 0;
    wxCoord height = 0;
    dc.GetTextExtent(ellipsis, &ellipsisWidth, &height);
    // Each character is measured alone, as the list measures it; all of
    // them in one layout.
    std::vector<wxString> characters;
    characters.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        characters.emplace_back(1, *it);
    }
    const PangoLineSet characterWidths(dc, characters);
    wxString shown = text;
    while (shown.length() > 1) {
        const std::size_t last = shown.length() - 1;
        wxCoord lastWidth = 0;
        if (characterWidths.Holds(last)) {
            lastWidth = characterWidths.Extent(last).x;
        } else {
            dc.GetTextExtent(shown.Last(), &lastWidth, &height);
        }
        shown.RemoveLast();
        textWidth -= lastWidth;
        if (textWidth + ellipsisWidth <= width) {
            break;
        }
    }
    while (!ellipsis.empty() && textWidth + ellipsisWidth > width) {
        ellipsis.RemoveLast();
        dc.GetTextExtent(ellipsis, &ellipsisWidth, &height);
    }
    dc.DrawText(shown, x, y);
    dc.DrawText(ellipsis, x + textWidth, y);
}

}  // namespace

void TableView::VirtualList::OnRowsPaint(wxPaintEvent& event)
{
    if (toolkitPaintsRows) {
        event.Skip();
        return;
    }
    wxPaintDC dc(rowsWindow);
    const long count = GetItemCount();
    wxRect firstRow;
    // Asking for a row's place lays the list out first where that is due.
    if (count <= 0 || !GetItemRect(0, firstRow)) {
        return;
    }
    const int rowHeight = firstRow.height;
    PrepareDC(dc);
    dc.SetFont(GetFont());
    const int xOrigin = dc.LogicalToDeviceX(0);
    const int yOrigin = dc.LogicalToDeviceY(0);

    const int columnCount = GetColumnCount();
    std::vector<int> widths(static_cast<std::size_t>(columnCount));
    int rowWidth = 0;
    for (int column = 0; column < columnCount; ++column) {
        widths[static_cast<std::size_t>(column)] = GetColumnWidth(column);
        rowWidth += widths[static_cast<std::size_t>(column)];
    }

    // The rows the list counts as visible (one more than fit, for a row
    // partly shown), and of them the ones to paint.
    const auto rowRect = [rowHeight, rowWidth](long item) {
        return wxRect(0, static_cast<int>(item) * rowHeight, rowWidth, rowHeight);
    };
    struct Row {
        long item;
        wxRect rect;
        bool selected;
    };
    std::vector<Row> painted;
    const long first = GetTopItem();
    const long last = std::min(first + static_cast<long>(GetCountPerPage()), count - 1);
    long current = -1;
    bool currentSelected = false;
    for (long item = first; item <= last; ++item) {
        const int state = GetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        const bool selected = (state & wxLIST_STATE_SELECTED) != 0;
        if ((state & wxLIST_STATE_FOCUSED) != 0) {
            current = item;
            currentSelected = selected;
        }
        const wxRect rect = rowRect(item);
        if (rowsWindow->IsExposed(rect.x + xOrigin, rect.y + yOrigin, rect.width, rect.height)) {
            painted.push_back(Row{item, rect, selected});
        }
    }

    const bool focused = HasFocus();
    for (const Row& row : painted) {
        if (row.selected) {
            int flags = static_cast<int>(wxCONTROL_SELECTED);
            if (focused) {
                flags |= static_cast<int>(wxCONTROL_FOCUSED);
            }
            if (row.item == current) {
                flags |= static_cast<int>(wxCONTROL_CURRENT);
            }
            wxRendererNative::Get().DrawItemSelectionRect(rowsWindow, dc, row.rect, flags);
        }
    }
    const wxColour textColour = GetForegroundColour();
    const wxColour selectedTextColour =
        wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT);

    if (!painted.empty()) {
        const int top = painted.front().rect.y;
        const int bottom = painted.back().rect.GetBottom() + 1;
        std::vector<wxString> texts(painted.size());
        int x = rowTextOffset;
        for (int column = 0; column < columnCount; ++column) {
            const int left = x;
            x += widths[static_cast<std::size_t>(column)];
            const int width = widths[static_cast<std::size_t>(column)] - cellRightMargin;
            if (width <= 0 || !rowsWindow->IsExposed(left + xOrigin, top + yOrigin, width, bottom - top)) {
                continue;
            }
            wxListItem format;
            format.SetMask(wxLIST_MASK_FORMAT);
            GetColumn(column, format);
            const int align = format.GetAlign();
            for (std::size_t i = 0; i < painted.size(); ++i) {
                texts[i] = OnGetItemText(painted[i].item, column);
                // One line per cell: line breaks read as spaces.
                texts[i].Replace("\n", " ");
            }
            const PangoLineSet lines(dc, texts);
            for (std::size_t i = 0; i < painted.size(); ++i) {
                const wxRect& rect = painted[i].rect;
                const wxColour& colour = painted[i].selected ? selectedTextColour : textColour;
                // As the list does it: the text measured, centred on the
                // row, clipped to its cell and its own height.
                const bool held = lines.Holds(i);
                wxSize extent;
                if (held) {
                    extent = lines.Extent(i);
                } else {
                    dc.GetTextExtent(texts[i], &extent.x, &extent.y);
                }
                const int y = rect.y + rect.height / 2 - (extent.y + 1) / 2;
                const wxRect cell(left, rect.y, width, rect.height);
                const bool fits = extent.x <= width;
                if (held && fits) {
                    lines.Draw(i, AlignedX(left, width, extent.x, align), y, colour,
                               cell.Intersect(wxRect(left, y, width, extent.y)));
                    continue;
                }
                dc.SetTextForeground(colour);
                wxDCClipper cellClipper(dc, cell);
                wxDCClipper textClipper(dc, left, y, width, extent.y);
                if (fits) {
                    dc.DrawText(texts[i], AlignedX(left, width, extent.x, align), y);
                } else {
                    DrawShortened(dc, texts[i], left, y, width, extent.x);
                }
            }
        }
    }

    if (current >= 0) {
        wxRendererNative::Get().DrawFocusRect(rowsWindow, dc, rowRect(current),
                                              currentSelected ? static_cast<int>(wxCONTROL_SELECTED) : 0);
    }
}

}  // namespace Orvanta
