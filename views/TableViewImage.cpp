// The table page drawn as a picture for export and the clipboard: the column
// headers and the rows from the first in view, every column (the change
// columns of a comparison too) however far the list is scrolled, in the
// theme's colours and in the font the chart pages draw with, which draws
// where the list's own font doesn't (Wine's graphics renderer in a prefix
// without registered fonts). The filter strip and the selection are left out.

#include "common/Theme.h"
#include "views/ChartPage.h"
#include "views/ChartStyle.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

namespace Orvanta {

std::vector<TableView::ColumnHeading> TableView::ColumnHeadings() const
{
    std::vector<ColumnHeading> headings;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        list->GetColumn(c, column);
        // The header's own words, without the room kept beside a sort arrow.
        headings.push_back({list->ColumnHeader(c), column.GetAlign() == wxLIST_FORMAT_RIGHT});
    }
    return headings;
}

wxSize TableView::PictureSize(const wxSize& shown) const
{
    int columnsWidth = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        columnsWidth += list->GetColumnWidth(c);
    }
    return wxSize(std::max({shown.x, list->GetSize().x, columnsWidth}), std::max(list->GetSize().y, 1));
}

void TableView::DrawPage(wxGraphicsContext& gc, const wxSize& size)
{
    const bool dark = IsDarkMode();
    const wxColour listBackground =
        dark ? PaletteColour(ThemePalette::windowBackground) : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    const wxColour textColour =
        dark ? PaletteColour(ThemePalette::text) : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(listBackground));
    gc.DrawRectangle(0, 0, size.x, size.y);

    // The list's size, with the face the chart pages found to draw.
    wxFont font = ScaledUiFont(1.0);
    if (const wxFont own = list->GetFont(); own.IsOk() && font.IsOk()) {
        font.SetFractionalPointSize(own.GetFractionalPointSize());
    }
    gc.SetFont(font, textColour);
    double w = 0.0;
    double lineHeight = 0.0;
    gc.GetTextExtent("Ag", &w, &lineHeight);
    const double rowHeight = lineHeight + DipScale(6, list);
    const double pad = DipScale(6, list);

    // Header.
    gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground)));
    gc.DrawRectangle(0, 0, size.x, rowHeight);
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), 1));
    gc.StrokeLine(0, rowHeight, size.x, rowHeight);
    const std::vector<ColumnHeading> headings = ColumnHeadings();
    const int columns = static_cast<int>(headings.size());
    std::vector<double> left(headings.size() + 1, 0.0);
    for (int c = 0; c < columns; ++c) {
        left[static_cast<std::size_t>(c) + 1] = left[static_cast<std::size_t>(c)] + list->GetColumnWidth(c);
    }
    gc.SetFont(font, PaletteColour(ThemePalette::text));
    const auto cell = [&](int c, double y, const wxString& text) {
        const double x0 = left[static_cast<std::size_t>(c)] + pad;
        const double x1 = left[static_cast<std::size_t>(c) + 1] - pad;
        if (x1 <= x0) {
            return;
        }
        const wxString shown = ChartPage::ChartText(text.utf8_string());
        double tw = 0.0;
        double th = 0.0;
        gc.GetTextExtent(shown, &tw, &th);
        gc.Clip(x0, y, x1 - x0, rowHeight);
        gc.DrawText(shown, headings[static_cast<std::size_t>(c)].rightAligned ? std::max(x0, x1 - tw) : x0,
                    y + (rowHeight - th) * 0.5);
        gc.ResetClip();
    };
    for (int c = 0; c < columns; ++c) {
        cell(c, 0, headings[static_cast<std::size_t>(c)].text);
    }

    // The rows from the first in view, as many as the picture holds.
    gc.SetFont(font, textColour);
    const long first = std::max(0L, list->GetTopItem());
    const long count = list->GetItemCount();
    double y = rowHeight;
    for (long row = first; row < count && y + rowHeight <= size.y; ++row) {
        for (int c = 0; c < columns; ++c) {
            cell(c, y, CellText(row, c));
        }
        y += rowHeight;
    }
}

}  // namespace Orvanta
