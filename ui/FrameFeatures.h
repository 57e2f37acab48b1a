#pragma once

#include "report/ProfileReport.h"
#include "report/ReportDiff.h"
#include "report/ReportHistory.h"
#include "ui/logic/RecentFiles.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxBitmap;
class wxCommandEvent;
class wxMenu;

namespace Orvanta {

class HistoryPanel;
class IPageDrawing;
class TableChanges;
class OrvantaFrame;

// What the main window offers beyond showing one report: a baseline report to
// compare with, the history of the runs captured since the program started
// (and its page), copying the table's rows, exporting the current page as an
// image, File > Open Recent and opening a CSV file dropped on the window. The
// frame owns one and calls it where a report arrives or is shown.
class FrameFeatures {
public:
    explicit FrameFeatures(OrvantaFrame& frame);
    ~FrameFeatures();

    FrameFeatures(const FrameFeatures&) = delete;
    FrameFeatures& operator=(const FrameFeatures&) = delete;

    // Adds the menu items, the History page and the drop targets; binds the
    // commands. Called once the frame's menus and pages exist.
    void Install();

    // The theme changed: the pages of the helper follow it.
    void ApplyTheme();
    // A capture arrived: it joins the history. True when it should be shown,
    // which it is unless the user picked an older run to look at.
    bool TakeCapture(std::shared_ptr<const ProfileReport> report);
    // The frame shows a new report: the comparison with the baseline follows.
    void ReportShown(const ProfileReport& report);
    // A CSV file was read and shown: it goes to the top of the recent files.
    void FileOpened(const wxString& path);

    // The baseline (the report compared with) and its name in the title.
    void SetBaseline(const ProfileReport& baseline, const std::string& name);
    void ClearBaseline();
    const std::optional<ProfileReport>& Baseline() const { return baseline; }
    const std::string& BaselineName() const { return baselineName; }

    const ReportHistory& History() const { return history; }
    HistoryPanel* HistoryPage() const { return historyPage; }
    // Writes every run into the folder as CSV files named by capture time.
    bool SaveHistoryInto(const wxString& folder);
    // Shows the run with that id on every page (from a click on the History page).
    void ChooseRun(std::uint64_t runId);

    // The table's selected rows (all rows shown when none is selected) with
    // the column headers, as tab-separated text or as a Markdown table; the
    // copy commands put it on the clipboard.
    std::string TableRowsText(bool markdown) const;
    bool CopyTableRows(bool markdown);

    // The summary strip above the current page, drawn at scale times the
    // on-screen size.
    wxBitmap RenderPageImage(double scale) const;
    bool ExportImage(const wxString& path, double scale);

    const RecentFiles& Recent() const { return recent; }
    // Opens entry index of Open Recent; one that no longer exists is dropped
    // with a message.
    void OpenRecent(std::size_t index);
    // Opens the first CSV file among paths dropped on the window.
    bool OpenDropped(const std::vector<wxString>& paths);

private:
    void AddMenuItems();
    void RebuildRecentMenu();
    void SaveRecent();
    void UpdateTitle();
    void ShowStatus(const wxString& text);

    void OnCompareWith(wxCommandEvent& event);
    void OnUseAsBaseline(wxCommandEvent& event);
    void OnClearBaseline(wxCommandEvent& event);
    void OnSaveHistory(wxCommandEvent& event);
    void OnExportImage(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);

    OrvantaFrame& frame;
    ReportHistory history;
    HistoryPanel* historyPage = nullptr;
    std::vector<IPageDrawing*> pageDrawings;
    std::optional<ProfileReport> baseline;
    BaselineIndex baselineIndex;  // of the baseline, for each report compared with it
    std::string baselineName;
    RecentFiles recent;
    wxMenu* recentMenu = nullptr;
    std::shared_ptr<TableChanges> tableChanges;
    // The table's report of the last comparison, refilled for the next one
    // once the table has let it go.
    std::shared_ptr<ProfileReport> tableReport;
    bool tableShowsChanges = false;
};

}  // namespace Orvanta
