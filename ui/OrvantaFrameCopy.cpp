// Copying the table's rows: Copy rows and Copy rows as Markdown, from the
// table's context menu and its keys.

#include "common/WxUtf8.h"
#include "ui/MemoryGuard.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "views/TableView.h"
#include "views/TableViewList.h"
#include "views/logic/CopyText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>

namespace Orvanta {

using Orvanta::Wx::ToUtf8;

void OrvantaFrame::BindCopyCommands()
{
    // The table's context menu ends with the copy commands, whose events
    // reach the frame.
    tablePage->SetContextMenuExtension([](wxMenu& menu) {
        menu.AppendSeparator();
        menu.Append(ID_COPY_ROWS, "Copy rows\tCtrl+C");
        menu.Append(ID_COPY_ROWS_MARKDOWN, "Copy rows as Markdown\tCtrl+Shift+C");
    });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyTableRows(false); }, ID_COPY_ROWS);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyTableRows(true); }, ID_COPY_ROWS_MARKDOWN);

    // Ctrl+C in the table copies its rows, Ctrl+Shift+C as Markdown (the
    // filter box keeps its own copy).
    tablePage->List()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL) {
            CopyTableRows(false);
            return;
        }
        if (event.GetKeyCode() == 'C' && event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
            CopyTableRows(true);
            return;
        }
        event.Skip();
    });
}

std::string OrvantaFrame::TableRowsText(bool markdown) const
{
    std::vector<CopyColumn> columns;
    for (const TableView::ColumnHeading& heading : tablePage->ColumnHeadings()) {
        // The sorted column's header text keeps clear of the sort arrow
        // behind spaces that are no part of its name.
        columns.push_back(
            {ToUtf8(wxString(heading.text).Trim(true)), heading.rightAligned ? CopyAlign::Right : CopyAlign::Left});
    }
    std::vector<long> picked = tablePage->SelectedRows();
    if (picked.empty()) {
        for (long row = 0; row < static_cast<long>(tablePage->Rows().size()); ++row) {
            picked.push_back(row);
        }
    }
    std::vector<std::vector<std::string>> rows;
    rows.reserve(picked.size());
    for (const long row : picked) {
        std::vector<std::string> cells;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            cells.push_back(ToUtf8(tablePage->CellText(row, c)));
        }
        rows.push_back(std::move(cells));
    }
    return markdown ? FormatRowsMarkdown(columns, rows) : FormatRowsTsv(columns, rows);
}

bool OrvantaFrame::CopyTableRows(bool markdown)
{
    long lines = 0;
    const bool copied = RunWithinMemory(*this, "Couldn't copy the rows.", [this, markdown, &lines] {
        std::string text = TableRowsText(markdown);
        lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        auto data = std::make_unique<wxTextDataObject>(wxString::FromUTF8(text));
        text = std::string();
        if (!wxTheClipboard->Open()) {
            SetStatusText("Couldn't open the clipboard.", 0);
            return false;
        }
        wxTheClipboard->SetData(data.release());
        wxTheClipboard->Close();
        return true;
    });
    if (!copied) {
        return false;
    }
    const long rows = std::max(0L, lines - (markdown ? 2 : 1));
    const wxString what = rows == 1 ? wxString("1 row") : wxString::Format("%ld rows", rows);
    SetStatusText("Copied " + what + (markdown ? " as a Markdown table." : "."), 0);
    return true;
}

}  // namespace Orvanta
