// The report on display: taking a new one, and reading one from a CSV file.

#include "common/WxUtf8.h"
#include "report/ReportReader.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "ui/FrameRecentFiles.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/FrameTexts.h"
#include "ui/logic/ReportNotices.h"
#include "views/BarChartPanel.h"
#include "views/ChartPage.h"
#include "views/DisplayText.h"
#include "views/PieChartPanel.h"
#include "views/ScatterPanel.h"
#include "views/SummaryPanel.h"
#include "views/TableView.h"
#include "views/TreemapPanel.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

#include <chrono>
#include <memory>
#include <utility>

namespace Orvanta {

namespace {

using Orvanta::Wx::ToUtf8;

CaptureTime ToCaptureTime(const wxDateTime& time)
{
    return CaptureTime(std::chrono::milliseconds(time.GetValue().GetValue()));
}

// When the report itself says nothing: the file's modification time, when
// it can be read.
std::optional<CaptureTime> FileSavedTime(const wxString& path)
{
    const wxFileName file(path);
    if (file.FileExists()) {
        const wxDateTime modified = file.GetModificationTime();
        if (modified.IsValid()) {
            return ToCaptureTime(modified);
        }
    }
    return std::nullopt;
}

wxString CapturedStatusText(const ProfileReport& report)
{
    if (!report.capturedAt) {
        return wxString();
    }
    const wxDateTime captured(wxLongLong(report.capturedAt->time_since_epoch().count()));
    return captured.Format(report.capturedAtIsFileTime ? "File saved %H:%M:%S" : "Captured %H:%M:%S",
                           wxDateTime::Local);
}

}  // namespace

void OrvantaFrame::ShowReport(const ProfileReport& newReport)
{
    if (&newReport == report.get()) {
        ShowReport(report);
        return;
    }
    ShowReport(std::make_shared<const ProfileReport>(newReport));
}

void OrvantaFrame::ShowReport(std::shared_ptr<const ProfileReport> newReport)
{
    if (!newReport) {
        newReport = std::make_shared<const ProfileReport>();
    }
    // The table and the treemap share the report (or the part of it that the
    // table's filters leave); the other views keep what they draw from it.
    // The treemap builds its tree when it is first shown.
    report = std::move(newReport);
    const ProfileReport& shown = *report;
    // A notice about the file shown before doesn't outlive it.
    ClearLoadNotice();
    UpdateChangeNotice();

    // Each page takes the report once; the summary and the table show it
    // beside the baseline, when one is set.
    ShowComparison();
    ShowChartPages();
    history->ReportShown();

    HideProgressStrip();

    SetStatusText(wxString::FromUTF8(PaceStatusText(shown.averagePace)), 2);
    SetStatusText(CapturedStatusText(shown), 3);
    ShowTimeUnit();
}

void OrvantaFrame::ShowComparison()
{
    summaryPanel->SetBaseline(baseline->SummaryFor(*report));
    summaryPanel->SetReport(*report);
    FrameBaseline::TableContent table = baseline->TableFor(report);
    if (table.columns.get() != tablePage->ColumnProvider()) {
        tablePage->SetColumnProvider(std::move(table.columns));
    }
    ShowTableRuns();
    tablePage->SetReport(std::move(table.report));
    ShowFindings();
    UpdateTitle();
}

void OrvantaFrame::UpdateTitle()
{
    // The title bar draws names as the pages do (under Wine, without the
    // direction marks its font would show as boxes).
    wxString title = "Orvanta";
    if (baseline->Report()) {
        title += " - compared with " + ChartPage::ChartText(baseline->Name());
    } else if (!report->source.empty()) {
        title += " - " + ChartPage::ChartText(report->source);
    }
    SetTitle(NativeControlText(title));
}

bool OrvantaFrame::LoadCsvFile(const wxString& path)
{
    ReportParseResult result = ReadProfileReportFile(ToUtf8(path));
    if (!result.ok) {
        Prompts().ShowMessage(this, wxString::FromUTF8(CsvReadErrorSummary(ToUtf8(path), result)), "Orvanta",
                              wxOK | wxICON_ERROR);
        return false;
    }

    ProfileReport& loaded = result.report;
    loaded.source = ToUtf8(wxFileName(path).GetFullName());
    if (!loaded.capturedAt) {
        loaded.capturedAt = FileSavedTime(path);
        loaded.capturedAtIsFileTime = loaded.capturedAt.has_value();
    }
    const std::size_t rows = loaded.classifiers.size();
    ShowReport(std::make_shared<const ProfileReport>(std::move(loaded)));
    SetStatusText(wxString::Format("Loaded %s (%zu classifiers)", path, rows), 0);
    ShowLoadWarnings(result.warnings);
    recentFiles->FileOpened(path);
    return true;
}

}  // namespace Orvanta
