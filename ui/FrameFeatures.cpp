/*
 * Adds comparing, the capture history, recent files, row copying, image export and file drops to
 * the main window. Install comes first: it reads the stored recent list, binds the commands, adds
 * the history page and records how each notebook page draws itself. Captures enter through
 * TakeCapture, which says whether the history follows the newest run, and ReportShown brings the
 * summary and the table in line with a report and the baseline. SetBaseline and ClearBaseline
 * change the baseline state and then go through ReportShown too, so the comparison is put together
 * in one place.
 */
#include "ui/FrameFeatures.h"

#include "common/PngImage.h"
#include "common/ReplaceFile.h"
#include "common/WxUtf8.h"
#include "report/ReportReader.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/FrameTexts.h"
#include "views/ChartPage.h"
#include "views/HistoryPanel.h"
#include "views/PageDrawing.h"
#include "views/PieChartPanel.h"
#include "views/BarChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/TreemapPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TableViewList.h"
#include "views/logic/ChangeColumns.h"
#include "views/logic/CopyText.h"
#include "views/logic/SummaryBaseline.h"

#include <wx/bitmap.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/confbase.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/dirdlg.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace Orvanta {

namespace {

using Orvanta::Wx::ToUtf8;

const char* const productName = "Orvanta";
const char* const csvWildcard = "Orvanta CSV (*.csv)|*.csv|All files|*.*";

// Files dropped on a window of the frame go to one callback.
class CsvDropTarget final : public wxFileDropTarget {
public:
    explicit CsvDropTarget(std::function<bool(const std::vector<wxString>&)> dropped) : onDrop(std::move(dropped)) {}

    // The callback's result goes back to the toolkit as whether the drop was accepted.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        return onDrop(std::vector<wxString>(names.begin(), names.end()));
    }

private:
    std::function<bool(const std::vector<wxString>&)> onDrop;
};

// A missing configuration and a missing key both give nullopt, so the caller can keep its default.
// The leading slash makes the key an absolute one, as WriteSetting does, so both meet at the same
// entry.
std::optional<std::string> ReadSetting(const char* key)
{
    wxConfigBase* config = wxConfigBase::Get();
    if (config == nullptr) {
        return std::nullopt;
    }
    WxConfigSettingsStore store(*config);
    std::string value;
    if (!store.ReadString(std::string("/") + key, value)) {
        return std::nullopt;
    }
    return value;
}

// Without a configuration object the value is dropped, and the caller isn't told.
void WriteSetting(const char* key, const std::string& value)
{
    if (wxConfigBase* config = wxConfigBase::Get(); config != nullptr) {
        WxConfigSettingsStore store(*config);
        store.WriteString(std::string("/") + key, value);
        store.Flush();
    }
}

wxString LocalClock(const CaptureTime& time)
{
    // The count is taken as milliseconds since 1970 and shown in the local time zone.
    const wxDateTime at(wxLongLong(time.time_since_epoch().count()));
    return at.Format("%H:%M:%S", wxDateTime::Local);
}

// The name a report goes by as a baseline: where it came from, and when.
std::string BaselineNameOf(const ProfileReport& report)
{
    return BaselineName(report.source, report.capturedAt ? ToUtf8(LocalClock(*report.capturedAt)) : std::string());
}

bool IsCsvPath(const wxString& path)
{
    // Only the last extension counts, in either case: "RUN.CSV" passes, "run.csv.gz" doesn't.
    return wxFileName(path).GetExt().Lower() == "csv";
}

}  // namespace

FrameFeatures::FrameFeatures(OrvantaFrame& owner) : frame(owner) {}

FrameFeatures::~FrameFeatures() = default;

void FrameFeatures::Install()
{
    if (const std::optional<std::string> stored = ReadSetting(RecentFiles::settingsKey)) {
        recent = RecentFiles::FromSetting(*stored);
    }
    // Has to come before RebuildRecentMenu, which fills the submenu that AddMenuItems looks up and
    // does nothing while that pointer is null.
    AddMenuItems();
    RebuildRecentMenu();

    // The notebook is the page's parent and destroys it; historyPage only points to it.
    historyPage = new HistoryPanel(frame.Notebook(), [this](std::uint64_t id) { ChooseRun(id); });
    historyPage->ApplyTheme();
    historyPage->SetHistory(history);
    // Added behind the frame's own pages, to match its place at the end of pageDrawings.
    frame.Notebook()->AddPage(historyPage, "History");
    // How each page draws itself, in the notebook's order.
    pageDrawings = {frame.TablePage(),   frame.PiePage(),     frame.BarPage(),
                    frame.TreemapPage(), frame.ScatterPage(), historyPage};

    // Every window that covers the frame takes dropped files.
    const auto onDrop = [this](const std::vector<wxString>& paths) { return OpenDropped(paths); };
    std::vector<wxWindow*> targets = {&frame, frame.Summary(), frame.Notebook()};
    // The history page is in the notebook by now, so the loop takes it in as well.
    for (std::size_t i = 0; i < frame.Notebook()->GetPageCount(); ++i) {
        targets.push_back(frame.Notebook()->GetPage(i));
    }
    if (frame.TablePage() != nullptr) {
        targets.push_back(frame.TablePage()->List());
    }
    for (wxWindow* window : targets) {
        if (window != nullptr) {
            // A window owns its drop target and deletes it, so each one gets a target of its own;
            // they share only the callback's code.
            window->SetDropTarget(new CsvDropTarget(onDrop));
        }
    }

    // Ctrl+C in the table copies its rows, Ctrl+Shift+C as Markdown (the
    // filter box keeps its own copy).
    if (frame.TablePage() != nullptr) {
        frame.TablePage()->List()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == 'C' && event.GetModifiers() == wxMOD_CONTROL) {
                CopyTableRows(false);
                return;
            }
            if (event.GetKeyCode() == 'C' && event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
                CopyTableRows(true);
                return;
            }
            // Passes the other keys on, or the list would lose its own keyboard handling, such as
            // moving the selection.
            event.Skip();
        });
    }
}

void FrameFeatures::AddMenuItems()
{
    // The menu bar must already hold the ID_OPEN_RECENT item with its submenu when Install runs.
    recentMenu = frame.GetMenuBar()->FindItem(ID_OPEN_RECENT)->GetSubMenu();

    // The table's context menu ends with the copy commands, whose events
    // reach the frame.
    if (frame.TablePage() != nullptr) {
        frame.TablePage()->SetContextMenuExtension([](wxMenu& menu) {
            menu.AppendSeparator();
            menu.Append(ID_COPY_ROWS, "Copy rows\tCtrl-C");
            menu.Append(ID_COPY_ROWS_MARKDOWN, "Copy rows as Markdown\tCtrl-Shift-C");
        });
    }

    frame.Bind(wxEVT_MENU, &FrameFeatures::OnCompareWith, this, ID_COMPARE_WITH);
    frame.Bind(wxEVT_MENU, &FrameFeatures::OnUseAsBaseline, this, ID_USE_AS_BASELINE);
    frame.Bind(wxEVT_MENU, &FrameFeatures::OnClearBaseline, this, ID_CLEAR_BASELINE);
    frame.Bind(wxEVT_MENU, &FrameFeatures::OnSaveHistory, this, ID_SAVE_HISTORY);
    frame.Bind(wxEVT_MENU, &FrameFeatures::OnExportImage, this, ID_EXPORT_IMAGE);
    // One handler serves the whole id range, both ends included; OnRecentFile turns the id back
    // into a position in the list.
    frame.Bind(wxEVT_MENU, &FrameFeatures::OnRecentFile, this, ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST);
    frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            recent.Clear();
            SaveRecent();
            RebuildRecentMenu();
        },
        ID_CLEAR_RECENT_FILES);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyTableRows(false); }, ID_COPY_ROWS);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyTableRows(true); }, ID_COPY_ROWS_MARKDOWN);

    // The enabled states are worked out whenever the toolkit asks for them, so code that changes
    // the report, the baseline or the history needn't touch the menu.
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!frame.Report().classifiers.empty()); },
        ID_USE_AS_BASELINE);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(baseline.has_value()); }, ID_CLEAR_BASELINE);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!history.Empty()); }, ID_SAVE_HISTORY);
}

void FrameFeatures::RebuildRecentMenu()
{
    if (recentMenu == nullptr) {
        return;
    }
    // Destroy deletes the item as well as taking it out. Working from position 0 until none is
    // left avoids skipping items as the rest move up.
    while (recentMenu->GetMenuItemCount() > 0) {
        recentMenu->Destroy(recentMenu->FindItemByPosition(0));
    }
    const std::vector<std::string>& paths = recent.Paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // The id carries the position: the third path, i = 2, gets 6122. The list must not grow
        // past ten paths, since an eleventh would get 6130, which is ID_CLEAR_RECENT_FILES.
        recentMenu->Append(ID_RECENT_FILE_FIRST + static_cast<int>(i),
                           wxString::FromUTF8(RecentFileMenuLabel(i, paths[i])));
    }
    if (paths.empty()) {
        // Borrows the first entry's id but is disabled, and OpenRecent turns index 0 away while
        // the list is empty.
        recentMenu->Append(ID_RECENT_FILE_FIRST, "(none)")->Enable(false);
    } else {
        recentMenu->AppendSeparator();
        recentMenu->Append(ID_CLEAR_RECENT_FILES, "&Clear the list");
    }
}

void FrameFeatures::SaveRecent()
{
    WriteSetting(RecentFiles::settingsKey, recent.ToSetting());
}

void FrameFeatures::ShowStatus(const wxString& text)
{
    frame.SetStatusText(text, 0);
}

// Reads baseline and baselineName, so both must be up to date before the call.
void FrameFeatures::UpdateTitle()
{
    // The title bar draws the name as the pages do (under Wine, without the
    // direction marks its font would show as boxes).
    frame.SetTitle(baseline ? wxString(productName) + " - compared with " + ChartPage::ChartText(baselineName)
                            : wxString(productName));
}

void FrameFeatures::ApplyTheme()
{
    if (historyPage != nullptr) {
        historyPage->ApplyTheme();
    }
}

// The run joins the history and its page in either case. The result is false while an older run is
// picked, so that a caller can leave that run on display.
bool FrameFeatures::TakeCapture(std::shared_ptr<const ProfileReport> report)
{
    history.Add(std::move(report));
    if (historyPage != nullptr) {
        historyPage->SetHistory(history);
    }
    return history.FollowsNewest();
}

// With a baseline, the comparison is worked out anew for this report. Without one, the summary and
// the table are touched only if they still show an earlier comparison; otherwise just the history
// page is refreshed.
void FrameFeatures::ReportShown(const ProfileReport& report)
{
    if (historyPage != nullptr) {
        historyPage->SetHistory(history);
    }
    // The summary shows the baseline's figures beside the report's, and the
    // table its change columns, with the gone classifiers as rows of their own.
    SummaryPanel* summary = frame.Summary();
    TableView* table = frame.TablePage();
    if (baseline) {
        summary->SetBaseline(ComputeSummaryBaseline(*baseline, report, baselineName));
        summary->SetReport(report);
        auto changes = std::make_shared<TableChanges>();
        // The index belongs to the baseline and is built once when that is set, so each further
        // report is compared without indexing the baseline again.
        changes->Set(baselineIndex, *baseline, report);
        // The table is handed a shared pointer to this report. While anyone but this member holds
        // it, refilling would change rows in use, so a new report is made; once it is free again,
        // the old object is reused.
        if (!tableReport || tableReport.use_count() > 1) {
            tableReport = std::make_shared<ProfileReport>();
        }
        FillTableReportWithGone(*tableReport, report, *baseline, changes->Diff());
        table->SetColumnProvider(changes);
        table->SetReport(std::shared_ptr<const ProfileReport>(tableReport));
        tableChanges = std::move(changes);
        tableShowsChanges = true;
    } else if (tableShowsChanges) {
        // Runs once after the baseline has gone: it takes the figures and change columns away,
        // puts the plain report back and resets the flag.
        summary->SetBaseline(std::nullopt);
        summary->SetReport(report);
        table->SetColumnProvider(nullptr);
        table->SetReport(report);
        tableChanges.reset();
        tableReport.reset();
        tableShowsChanges = false;
    }
}

// The callers here come only after LoadCsvFile has succeeded, so a file that can't be read doesn't
// enter the list. The list is stored at once, not at exit.
void FrameFeatures::FileOpened(const wxString& path)
{
    recent.Add(ToUtf8(path));
    SaveRecent();
    RebuildRecentMenu();
}

void FrameFeatures::SetBaseline(const ProfileReport& report, const std::string& name)
{
    // A copy, because the report may be the frame's own, and the baseline has to stay as it is
    // when another one is shown.
    baseline = report;
    // Indexes the stored copy rather than the parameter. The report, index and name must all be in
    // place before ReportShown uses them.
    baselineIndex = BaselineIndex(*baseline);
    baselineName = name;
    UpdateTitle();
    ReportShown(frame.Report());
    ShowStatus("Comparing with " + wxString::FromUTF8(name) + ".");
}

void FrameFeatures::ClearBaseline()
{
    if (!baseline) {
        return;
    }
    baseline.reset();
    baselineIndex = BaselineIndex();
    baselineName.clear();
    UpdateTitle();
    // Finds no baseline but tableShowsChanges still set, which is what makes it remove the change
    // columns.
    ReportShown(frame.Report());
    ShowStatus("Baseline cleared.");
}

void FrameFeatures::ChooseRun(std::uint64_t runId)
{
    // When the history doesn't take the pick, the display and the status line stay as they are.
    // After a successful pick there is a shown index to read.
    if (!history.Pick(runId)) {
        return;
    }
    const std::size_t index = *history.ShownIndex();
    frame.ShowReport(history.SharedReport(index));
    // Asked after the pick, which may have changed the answer. The same state decides what
    // TakeCapture returns for later captures.
    if (history.FollowsNewest()) {
        ShowStatus("Showing the newest capture; new captures are shown as they arrive.");
    } else {
        const std::optional<CaptureTime>& at = history.Report(index).capturedAt;
        ShowStatus("Showing the capture of " + (at ? LocalClock(*at) : wxString("an earlier run")) +
                   ". Pick the newest run on the History page to follow new captures.");
    }
}

// Takes headings and cells as the table shows them, so the text follows its current columns, row
// order and units. Without a table the text is empty.
std::string FrameFeatures::TableRowsText(bool markdown) const
{
    TableView* table = frame.TablePage();
    if (table == nullptr) {
        return {};
    }
    std::vector<CopyColumn> columns;
    for (const TableView::ColumnHeading& heading : table->ColumnHeadings()) {
        columns.push_back({ToUtf8(heading.text), heading.rightAligned ? CopyAlign::Right : CopyAlign::Left});
    }
    std::vector<long> picked = table->SelectedRows();
    // No selection means every row in the table.
    if (picked.empty()) {
        for (long row = 0; row < static_cast<long>(table->Rows().size()); ++row) {
            picked.push_back(row);
        }
    }
    std::vector<std::vector<std::string>> rows;
    rows.reserve(picked.size());
    for (const long row : picked) {
        std::vector<std::string> cells;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            cells.push_back(ToUtf8(table->CellText(row, c)));
        }
        rows.push_back(std::move(cells));
    }
    return markdown ? FormatRowsMarkdown(columns, rows) : FormatRowsTsv(columns, rows);
}

bool FrameFeatures::CopyTableRows(bool markdown)
{
    const std::string text = TableRowsText(markdown);
    // The clipboard is shared with other programs, so it is held only between Open and Close. The
    // text is built beforehand to keep that time short.
    if (!wxTheClipboard->Open()) {
        ShowStatus("Couldn't open the clipboard.");
        return false;
    }
    // The clipboard takes ownership of the data object, so it isn't deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    // Takes the heading lines off the number of line ends: one for tab-separated text, two for
    // Markdown, whose heading has a rule under it. Five line ends are thus 4 rows or 3. Empty text
    // would give a negative number, hence the lower bound of 0.
    const long rows = std::max(0L, lines - (markdown ? 2 : 1));
    const wxString what = rows == 1 ? wxString("1 row") : wxString::Format("%ld rows", rows);
    ShowStatus("Copied " + what + (markdown ? " as a Markdown table." : "."));
    return true;
}

// Draws the summary and the selected page one above the other, at their on-screen sizes, into a
// new bitmap. It calls their drawing code instead of copying the screen, so a larger scale gives
// finer output and not enlarged pixels.
wxBitmap FrameFeatures::RenderPageImage(double scale) const
{
    SummaryPanel* summary = frame.Summary();
    // A hidden summary counts as having no height, which moves the page up to the top edge.
    const wxSize summarySize = summary->IsShown() ? summary->GetClientSize() : wxSize(0, 0);
    const int selection = frame.Notebook()->GetSelection();
    wxWindow* page =
        selection == wxNOT_FOUND ? nullptr : frame.Notebook()->GetPage(static_cast<std::size_t>(selection));
    const wxSize pageSize = page != nullptr ? page->GetClientSize() : wxSize(0, 0);
    // At least 1 each way, since a bitmap can't be created with a zero size.
    const int width = std::max({summarySize.x, pageSize.x, 1});
    const int height = std::max(summarySize.y + pageSize.y, 1);

    // Adding 0.5 before the cast rounds to the nearest pixel: 801 at scale 1.5 is 1201.5 and
    // becomes 1202.
    wxBitmap bitmap(static_cast<int>(width * scale + 0.5), static_cast<int>(height * scale + 0.5), 24);
    wxMemoryDC dc(bitmap);
    // A new bitmap's pixels are undefined, and the narrower of the two parts leaves a strip that
    // neither draws on.
    ChartPage::ClearBackground(dc);
    std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
    if (!gc) {
        return bitmap;
    }
    // From here on the panels draw in on-screen units, and the context enlarges the result.
    gc->Scale(scale, scale);
    if (summarySize.y > 0) {
        // Saving and restoring the state keeps the summary's clip from cutting off the page, which
        // is drawn below it.
        gc->PushState();
        gc->Clip(0, 0, summarySize.x, summarySize.y);
        summary->Render(*gc, summarySize);
        gc->PopState();
    }
    if (page != nullptr) {
        gc->PushState();
        gc->Translate(0, summarySize.y);
        gc->Clip(0, 0, pageSize.x, pageSize.y);
        // The notebook's selection is the index, so pageDrawings must keep the order of the pages;
        // a page added or moved in the notebook needs the same change there.
        pageDrawings[static_cast<std::size_t>(selection)]->DrawPage(*gc, pageSize);
        gc->PopState();
    }
    gc->Flush();
    // The context draws through the DC, so it has to go before the bitmap is taken out. The bitmap
    // must be out of the DC before the caller converts it.
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

bool FrameFeatures::ExportImage(const wxString& path, double scale)
{
    const wxImage image = RenderPageImage(scale).ConvertToImage();
    std::string png;
    if (image.IsOk()) {
        png = EncodePng(static_cast<std::size_t>(image.GetWidth()), static_cast<std::size_t>(image.GetHeight()),
                        image.GetData());
    }
    // Without PNG data nothing is written, so a failed conversion leaves an existing file at this
    // path alone.
    ReplaceFileResult written;
    if (!png.empty()) {
        written = ReplaceFileContents(ToUtf8(path), png);
    }
    if (!written.ok) {
        wxString message = "Couldn't save the image to \"" + path + "\".";
        if (!written.reason.empty()) {
            message += "\n\n" + wxString::FromUTF8(written.reason);
        }
        Prompts().ShowMessage(&frame, message, productName, wxOK | wxICON_ERROR);
        return false;
    }
    ShowStatus("Exported " + path);
    return true;
}

void FrameFeatures::OpenRecent(std::size_t index)
{
    if (index >= recent.Paths().size()) {
        return;
    }
    // A copy, because Remove changes the list while the path is still needed for the message.
    const std::string path = recent.Paths()[index];
    const wxString shown = wxString::FromUTF8(path);
    if (!wxFileName::FileExists(shown)) {
        recent.Remove(path);
        SaveRecent();
        RebuildRecentMenu();
        Prompts().ShowMessage(&frame, wxString::FromUTF8(RecentFileMissingMessage(path)), productName,
                              wxOK | wxICON_INFORMATION);
        return;
    }
    // A file that exists but can't be loaded stays in the list; only a missing one is taken out
    // above.
    if (frame.LoadCsvFile(shown)) {
        FileOpened(shown);
    }
}

// Opens the first CSV among the files and ignores the rest: of notes.txt, a.csv and b.csv it opens
// a.csv. True means that a file was accepted, not that it has loaded, because loading happens
// later.
bool FrameFeatures::OpenDropped(const std::vector<wxString>& paths)
{
    for (const wxString& path : paths) {
        if (IsCsvPath(path)) {
            // The drop ends before the file is read, so that an error box
            // doesn't hold up the drag source.
            frame.CallAfter([this, path] {
                // Works on its own copy of the path, since the dropped list may be gone when this
                // runs.
                if (frame.LoadCsvFile(path)) {
                    FileOpened(path);
                }
            });
            return true;
        }
    }
    if (!paths.empty()) {
        ShowStatus("Only CSV reports can be opened by dropping them on the window.");
    }
    return false;
}

void FrameFeatures::OnCompareWith(wxCommandEvent&)
{
    const std::optional<wxString> path =
        Prompts().ChooseFile(&frame, "Compare with an Orvanta CSV", frame.LastOpenDir(), wxString(), csvWildcard,
                             wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path) {
        return;
    }
    // The file is read in full before any state changes, so an earlier baseline stays when reading
    // fails.
    ReportParseResult result = ReadProfileReportFile(ToUtf8(*path));
    if (!result.ok) {
        Prompts().ShowMessage(&frame, wxString::FromUTF8(CsvReadErrorMessage(result.errors)), productName,
                              wxOK | wxICON_ERROR);
        return;
    }
    // The file name without its folder becomes the report's source and also the name shown for the
    // baseline.
    result.report.source = ToUtf8(wxFileName(*path).GetFullName());
    SetBaseline(result.report, result.report.source);
}

void FrameFeatures::OnUseAsBaseline(wxCommandEvent&)
{
    // The menu item is disabled in this state too; the check covers a command that arrives before
    // the item has been updated.
    if (frame.Report().classifiers.empty()) {
        Prompts().ShowMessage(&frame, "Open a profile or capture one before using it as the baseline.", productName,
                              wxOK | wxICON_INFORMATION);
        return;
    }
    // The name includes the capture time, if there is one, because runs from the same source would
    // otherwise look alike.
    SetBaseline(frame.Report(), BaselineNameOf(frame.Report()));
}

void FrameFeatures::OnClearBaseline(wxCommandEvent&)
{
    ClearBaseline();
}

void FrameFeatures::OnSaveHistory(wxCommandEvent&)
{
    if (history.Empty()) {
        Prompts().ShowMessage(&frame, "Capture a profile before saving the history.", productName,
                              wxOK | wxICON_INFORMATION);
        return;
    }
    wxDirDialog dialog(&frame, "Save every captured run into a folder", frame.LastSaveDir(), wxDD_DEFAULT_STYLE);
    if (Prompts().ShowModal(dialog) != wxID_OK) {
        return;
    }
    if (!dialog.GetPath().empty()) {
        SaveHistoryInto(dialog.GetPath());
    }
}

// Returns false after showing the reason when the save fails; the status line reports the number
// of runs written only on success.
bool FrameFeatures::SaveHistoryInto(const wxString& folder)
{
    const HistorySaveResult saved = SaveHistoryFiles(history, ToUtf8(folder));
    if (!saved.ok) {
        Prompts().ShowMessage(&frame, wxString::FromUTF8(saved.message), productName, wxOK | wxICON_ERROR);
        return false;
    }
    ShowStatus(wxString::Format("Saved %zu runs in %s", saved.written, folder));
    return true;
}

void FrameFeatures::OnExportImage(wxCommandEvent&)
{
    // Draws the page once just to learn its size, so the sizes offered are those the export will
    // have. At scale 1 these are whole numbers, and doubling them matches the rounding at scale 2.
    const wxSize size = RenderPageImage(1.0).GetSize();
    const wxString choices[] = {wxString::Format("On-screen size (%d x %d)", size.x, size.y),
                                wxString::Format("Twice the on-screen size (%d x %d)", 2 * size.x, 2 * size.y)};
    wxSingleChoiceDialog sizeDialog(&frame, "Size of the image:", "Export image", 2, choices);
    if (Prompts().ShowModal(sizeDialog) != wxID_OK) {
        return;
    }
    // The second choice is the doubled size.
    const double scale = sizeDialog.GetSelection() == 1 ? 2.0 : 1.0;
    const std::optional<wxString> path =
        Prompts().ChooseFile(&frame, "Export the page as an image", frame.LastSaveDir(), "orvanta.png",
                             "PNG image (*.png)|*.png", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path) {
        return;
    }
    ExportImage(*path, scale);
}

void FrameFeatures::OnRecentFile(wxCommandEvent& event)
{
    // The reverse of the numbering in RebuildRecentMenu: id 6123 is index 3. OpenRecent checks the
    // range.
    OpenRecent(static_cast<std::size_t>(event.GetId() - ID_RECENT_FILE_FIRST));
}

}  // namespace Orvanta
