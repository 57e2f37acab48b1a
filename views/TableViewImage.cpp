// The table page drawn as a picture: the filter strip's texts and the visible
// rows under the column headers, in the theme's colours.

#include "common/Theme.h"
#include "views/ChartStyle.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/listctrl.h>
#include <wx/pen.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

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
        headings.push_back({column.GetText(), column.GetAlign() == wxLIST_FORMAT_RIGHT});
    }
    return headings;
}

void TableView::DrawPage(wxGraphicsContext& gc, const wxSize& size)
{
    const bool dark = IsDarkMode();
    const wxColour pageBackground =
        dark ? PaletteColour(ThemePalette::panelBackground) : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour listBackground =
        dark ? PaletteColour(ThemePalette::windowBackground) : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    const wxColour textColour =
        dark ? PaletteColour(ThemePalette::text) : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(pageBackground));
    gc.DrawRectangle(0, 0, size.x, size.y);

    const wxFont font = list->GetFont();
    gc.SetFont(font, textColour);
    for (wxWindow* child : {static_cast<wxWindow*>(filterLabel), static_cast<wxWindow*>(filterBox)}) {
        if (child != nullptr) {
            const wxRect rect = child->GetRect();
            const wxString text = child == filterBox ? filterBox->GetValue() : child->GetLabel();
            double w = 0.0;
            double h = 0.0;
            gc.GetTextExtent(text.empty() ? wxString("Ag") : text, &w, &h);
            gc.DrawText(text, rect.x + (child == filterBox ? 4 : 0), rect.y + (rect.height - h) * 0.5);
        }
    }

    const wxRect area = list->GetRect();
    gc.SetBrush(wxBrush(listBackground));
    gc.DrawRectangle(area.x, area.y, area.width, area.height);
    double w = 0.0;
    double lineHeight = 0.0;
    gc.GetTextExtent("Ag", &w, &lineHeight);
    const double rowHeight = lineHeight + DipScale(6, list);
    const double pad = DipScale(6, list);

    // Header.
    gc.SetBrush(wxBrush(PaletteColour(ThemePalette::panelBackground)));
    gc.DrawRectangle(area.x, area.y, area.width, rowHeight);
    gc.SetPen(wxPen(PaletteColour(ThemePalette::border), 1));
    gc.StrokeLine(area.x, area.y + rowHeight, area.x + area.width, area.y + rowHeight);
    const std::vector<ColumnHeading> headings = ColumnHeadings();
    const int columns = static_cast<int>(headings.size());
    std::vector<double> left(headings.size() + 1, area.x);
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
        double tw = 0.0;
        double th = 0.0;
        gc.GetTextExtent(text, &tw, &th);
        gc.Clip(x0, y, x1 - x0, rowHeight);
        gc.DrawText(text, headings[static_cast<std::size_t>(c)].rightAligned ? std::max(x0, x1 - tw) : x0,
                    y + (rowHeight - th) * 0.5);
        gc.ResetClip();
    };
    for (int c = 0; c < columns; ++c) {
        cell(c, area.y, headings[static_cast<std::size_t>(c)].text);
    }

    // The rows the list shows now.
    gc.SetFont(font, textColour);
    const long first = std::max(0L, list->GetTopItem());
    const long count = list->GetItemCount();
    double y = area.y + rowHeight;
    for (long row = first; row < count && y + rowHeight <= area.y + area.height; ++row) {
        if (list->GetItemState(row, wxLIST_STATE_SELECTED) != 0) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(PaletteColour(ThemePalette::accent).ChangeLightness(dark ? 60 : 170)));
            gc.DrawRectangle(area.x, y, area.width, rowHeight);
        }
        for (int c = 0; c < columns; ++c) {
            cell(c, y, CellText(row, c));
        }
        y += rowHeight;
    }
}

}  // namespace Orvanta
