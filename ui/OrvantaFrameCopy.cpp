// Copying what the window shows: the table's rows as text, as Markdown and as
// forum code (the last two under the table's title line), from the table's
// context menu, its keys and the Edit menu; and the current page as a picture.

#include "common/WxUtf8.h"
#include "ui/EngineUnitsScope.h"
#include "ui/FrameBaseline.h"
#include "ui/MemoryGuard.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/logic/FrameTexts.h"
#include "views/TableView.h"
#include "views/TableViewList.h"
#include "views/logic/CopyText.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/datetime.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

namespace Orvanta {

using Orvanta::Wx::ToUtf8;

namespace {

// The table's copy commands, in the context menu and the Edit menu alike. The
// keys are the table's own (OrvantaFrame::BindCopyCommands): as menu
// accelerators they would take Ctrl+C from the filter box.
void AppendRowCopyCommands(wxMenu& menu, bool withKeys)
{
    menu.Append(ID_COPY_ROWS, withKeys ? "&Copy rows\tCtrl+C" : "&Copy rows");
    menu.Append(ID_COPY_ROWS_MARKDOWN, withKeys ? "Copy rows as &Markdown\tCtrl+Shift+C" : "Copy rows as &Markdown");
    menu.Append(ID_COPY_ROWS_FORUM, "Copy rows as &forum code");
}

// Puts data on the clipboard; false when the clipboard can't be opened.
bool PutOnClipboard(std::unique_ptr<wxDataObject> data)
{
    if (!wxTheClipboard->Open()) {
        return false;
    }
    // SetData takes ownership of the object, hence release(); keeping the pointer here would
    // delete it twice. On the early return above, the unique_ptr frees it instead.
    wxTheClipboard->SetData(data.release());
    wxTheClipboard->Close();
    return true;
}

}  // namespace

// Passes false so that the entries carry no key text, and adds the picture command, which the
// context menu extension below doesn't.
void OrvantaFrame::AppendEditCopyCommands(wxMenu& menu)
{
    AppendRowCopyCommands(menu, false);
    menu.AppendSeparator();
    menu.Append(ID_COPY_IMAGE, "Copy &image");
}

// Handlers are bound on the frame by command id, so one handler serves the same command from
// either menu. tablePage and its list must exist before this runs.
void OrvantaFrame::BindCopyCommands()
{
    // The table's context menu ends with the copy commands, whose events
    // reach the frame.
    tablePage->SetContextMenuExtension([](wxMenu& menu) {
        menu.AppendSeparator();
        AppendRowCopyCommands(menu, true);
    });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyTableRows(RowsFormat::Text); }, ID_COPY_ROWS);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyTableRows(RowsFormat::Markdown); }, ID_COPY_ROWS_MARKDOWN);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyTableRows(RowsFormat::ForumCode); }, ID_COPY_ROWS_FORUM);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyPageImage(); }, ID_COPY_IMAGE);

    // Ctrl+C in the table copies its rows, Ctrl+Shift+C as Markdown (the
    // filter box keeps its own copy).
    tablePage->List()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // The modifiers are compared for equality, not tested bit by bit: Ctrl+Shift+C falls
        // through to the next test, and Ctrl+Alt+C matches neither.
        if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL) {
            CopyTableRows(RowsFormat::Text);
            return;
        }
        if (event.GetKeyCode() == 'C' && event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
            CopyTableRows(RowsFormat::Markdown);
            return;
        }
        // Other keys go on to the list's own handling; without Skip() it would lose them. The two
        // copy keys return before this and so end here.
        event.Skip();
    });
}

// Collects the facts that say which rows these are, for the heading of Markdown and forum copies
// and for the title band in the page picture. A fact that doesn't apply (no capture time, no
// baseline report, no filter box) leaves its field as constructed.
std::string OrvantaFrame::TableTitleText() const
{
    TableTitle title;
    title.world = Report().source;
    title.pace = PaceStatusText(Report().averagePace);
    title.ticks = Report().profileTicks;
    if (Report().capturedAt) {
        // wxDateTime reads a wxLongLong as milliseconds since 1970 UTC, and the count goes in
        // unconverted, so capturedAt has to tick in milliseconds: a count of 60000 is one minute
        // past the epoch.
        const wxDateTime at(wxLongLong(Report().capturedAt->time_since_epoch().count()));
        title.captured = ToUtf8(
            at.Format(Report().capturedAtIsFileTime ? "file saved %Y-%m-%d %H:%M:%S" : "captured %Y-%m-%d %H:%M:%S",
                      wxDateTime::Local));
    }
    if (baseline->Report()) {
        title.comparedWith = baseline->Name();
    }
    if (const wxTextCtrl* filter = tablePage->FilterBox(); filter != nullptr) {
        title.filter = ToUtf8(filter->GetValue());
    }
    return TableTitleLine(title);
}

// A selection wins; with none, the whole table is meant. In a table of three rows with nothing
// selected this gives 0, 1, 2, and with an empty table an empty list. The numbers are row
// positions as CellText takes them.
std::vector<long> OrvantaFrame::RowsToCopy() const
{
    std::vector<long> picked = tablePage->SelectedRows();
    if (picked.empty()) {
        for (long row = 0; row < static_cast<long>(tablePage->Rows().size()); ++row) {
            picked.push_back(row);
        }
    }
    return picked;
}

std::string OrvantaFrame::TableRowsText(RowsFormat format) const
{
    // Held until the function returns, so that the headings and the cells are read under the same
    // scope.
    const EngineUnitsScope engineUnits(tablePage);
    std::vector<CopyColumn> columns;
    for (const TableView::ColumnHeading& heading : tablePage->ColumnHeadings()) {
        columns.push_back({ToUtf8(heading.text), heading.rightAligned ? CopyAlign::Right : CopyAlign::Left});
    }
    const std::vector<long> picked = RowsToCopy();
    std::vector<std::vector<std::string>> rows;
    rows.reserve(picked.size());
    for (const long row : picked) {
        std::vector<std::string> cells;
        // The column count comes from the headings, so a row has exactly one cell per heading, in
        // the same order.
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            cells.push_back(ToUtf8(tablePage->CellText(row, c)));
        }
        rows.push_back(std::move(cells));
    }
    // Text leaves the switch for the plain return at the end, the one format that gets no title
    // line.
    switch (format) {
    case RowsFormat::Markdown:
        return FormatRowsMarkdown(columns, rows, TableTitleText());
    case RowsFormat::ForumCode:
        return FormatRowsForumCode(columns, rows, TableTitleText());
    case RowsFormat::Text:
        break;
    }
    return FormatRowsTsv(columns, rows);
}

bool OrvantaFrame::CopyTableRows(RowsFormat format)
{
    // Filled in by the lambda and read after it for the status message, so it has to live outside.
    std::size_t rows = 0;
    // The text of a large table can take a lot of memory, so building it and handing it over both
    // happen inside the guard.
    const bool copied = RunWithinMemory(*this, "Couldn't copy the rows.", [this, format, &rows] {
        rows = RowsToCopy().size();
        if (!PutOnClipboard(std::make_unique<wxTextDataObject>(wxString::FromUTF8(TableRowsText(format))))) {
            SetStatusText("Couldn't open the clipboard.", 0);
            return false;
        }
        return true;
    });
    if (!copied) {
        return false;
    }
    const wxString what = rows == 1 ? wxString("1 row") : wxString::Format("%zu rows", rows);
    // The suffix carries the full stop: three rows as Markdown read "Copied 3 rows as a Markdown
    // table.", one row as text "Copied 1 row."
    const char* as = format == RowsFormat::Markdown    ? " as a Markdown table."
                     : format == RowsFormat::ForumCode ? " as forum code."
                                                       : ".";
    SetStatusText("Copied " + what + as, 0);
    return true;
}

bool OrvantaFrame::CopyPageImage()
{
    const bool copied = RunWithinMemory(*this, "Couldn't copy the picture.", [this] {
        // Scale 1.0 gives the picture one pixel per window pixel; other scales come in through
        // ExportImage.
        const wxBitmap picture = RenderPageImage(1.0);
        if (!picture.IsOk() || !PutOnClipboard(std::make_unique<wxBitmapDataObject>(picture))) {
            SetStatusText("Couldn't open the clipboard.", 0);
            return false;
        }
        return true;
    });
    if (copied) {
        const int page = notebook->GetSelection();
        const wxString name =
            page == wxNOT_FOUND ? wxString("page") : notebook->GetPageText(static_cast<std::size_t>(page));
        SetStatusText("Copied a picture of the " + name + " page.", 0);
    }
    return copied;
}

}  // namespace Orvanta
