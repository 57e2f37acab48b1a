/*
 * Keeps one report as the baseline and works out what the summary and the table show when the
 * report on display is compared with it. Both commands that set a baseline run inside
 * RunWithinMemory and end in Set, which stores the report, its index and its name before it asks
 * the frame to show the comparison. SummaryFor and TableFor read that state, and TableFor also
 * keeps its last results for the next call. Drop is the callback for a comparison that gave up and
 * empties all of it.
 */
#include "ui/FrameBaseline.h"

#include "common/WxUtf8.h"
#include "report/ReportReader.h"
#include "ui/MemoryGuard.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/FrameTexts.h"
#include "ui/logic/ReportNotices.h"
#include "views/logic/ChangeColumns.h"

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

namespace Orvanta {

namespace {

using Orvanta::Wx::ToUtf8;

const char* const productName = "Orvanta";

// The name a report goes by as a baseline: where it came from, and when.
std::string BaselineNameOf(const ProfileReport& report)
{
    std::string clock;
    if (report.capturedAt) {
        // wxDateTime reads this number as milliseconds since 1970, so the capture time has to
        // count in milliseconds. Without a capture time the clock stays empty.
        const wxDateTime at(wxLongLong(report.capturedAt->time_since_epoch().count()));
        clock = ToUtf8(at.Format("%H:%M:%S", wxDateTime::Local));
    }
    return BaselineName(report.source, clock);
}

}  // namespace

FrameBaseline::FrameBaseline(OrvantaFrame& owner) : frame(owner) {}

FrameBaseline::~FrameBaseline() = default;

void FrameBaseline::BindCommands()
{
    frame.Bind(wxEVT_MENU, &FrameBaseline::OnCompareWith, this, ID_COMPARE_WITH);
    frame.Bind(wxEVT_MENU, &FrameBaseline::OnUseAsBaseline, this, ID_USE_AS_BASELINE);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Clear(); }, ID_CLEAR_BASELINE);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!frame.Report().classifiers.empty()); },
        ID_USE_AS_BASELINE);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(baseline.has_value()); }, ID_CLEAR_BASELINE);
}

std::optional<SummaryBaselineTexts> FrameBaseline::SummaryFor(const ProfileReport& report) const
{
    if (!baseline) {
        return std::nullopt;
    }
    return ComputeSummaryBaseline(*baseline, report, name);
}

FrameBaseline::TableContent FrameBaseline::TableFor(const std::shared_ptr<const ProfileReport>& report)
{
    if (!baseline) {
        tableChanges.reset();
        tableReport.reset();
        return TableContent{nullptr, report};
    }
    auto changes = std::make_shared<TableChanges>();
    changes->Set(baselineIndex, *baseline, *report);
    // A use count above one means that a TableContent handed out earlier is still held, and
    // refilling its report would change rows under the holder, so a new one is made. At one, only
    // this member is left and the object is reused.
    if (!tableReport || tableReport.use_count() > 1) {
        tableReport = std::make_shared<ProfileReport>();
    }
    FillTableReportWithGone(*tableReport, *report, *baseline, changes->Diff());
    tableChanges = changes;
    return TableContent{std::move(changes), std::shared_ptr<const ProfileReport>(tableReport)};
}

void FrameBaseline::Set(ProfileReport report, const std::string& baselineName)
{
    baseline = std::move(report);
    // Built from the stored baseline, because the parameter has been moved from by now.
    baselineIndex = BaselineIndex(*baseline);
    name = baselineName;
    frame.ShowComparison();
    frame.SetStatusText("Comparing with " + wxString::FromUTF8(name) + ".", 0);
}

void FrameBaseline::Clear()
{
    if (!baseline) {
        return;
    }
    baseline.reset();
    baselineIndex = BaselineIndex();
    name.clear();
    frame.ShowComparison();
    frame.SetStatusText("Baseline cleared.", 0);
}

// Doesn't check for a baseline as Clear does, since Set may have stopped halfway, with the report
// stored but not yet its index or name. It also lets go of the table's objects at once to free
// their memory.
void FrameBaseline::Drop()
{
    baseline.reset();
    baselineIndex = BaselineIndex();
    name.clear();
    tableChanges.reset();
    tableReport.reset();
    frame.ShowComparison();
}

void FrameBaseline::OnCompareWith(wxCommandEvent&)
{
    const std::optional<wxString> path =
        Prompts().ChooseFile(&frame, "Compare with an Orvanta CSV", frame.LastOpenDir(), wxString(),
                             "Orvanta CSV (*.csv)|*.csv|All files|*.*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path) {
        CompareWithFile(*path);
    }
}

bool FrameBaseline::CompareWithFile(const wxString& path)
{
    std::vector<std::string> warnings;
    const bool set = RunWithinMemory(
        frame, "Couldn't compare with \"" + path + "\".",
        [&] {
            ReportParseResult result = ReadProfileReportFile(ToUtf8(path));
            if (!result.ok) {
                Prompts().ShowMessage(&frame, wxString::FromUTF8(CsvReadErrorSummary(ToUtf8(path), result)),
                                      productName, wxOK | wxICON_ERROR);
                return false;
            }
            result.report.source = ToUtf8(wxFileName(path).GetFullName());
            // Copied before the call because arguments are evaluated in no fixed order: read from
            // result.report beside the move, the name could already be empty.
            const std::string source = result.report.source;
            Set(std::move(result.report), source);
            warnings = std::move(result.warnings);
            return true;
        },
        [this] { Drop(); });
    if (set && !warnings.empty()) {
        frame.SetStatusText("Comparing with " + wxString::FromUTF8(name), 0);
        frame.ShowLoadWarnings(warnings);
    }
    return set;
}

void FrameBaseline::OnUseAsBaseline(wxCommandEvent&)
{
    if (frame.Report().classifiers.empty()) {
        Prompts().ShowMessage(&frame, "Open a profile or capture one before using it as the baseline.", productName,
                              wxOK | wxICON_INFORMATION);
        return;
    }
    RunWithinMemory(
        frame, "Couldn't use the report on display as the baseline.",
        [this] {
            // Set takes its report by value, so the baseline is a copy that stays the same when
            // another report is shown.
            Set(frame.Report(), BaselineNameOf(frame.Report()));
            return true;
        },
        [this] { Drop(); });
}

}  // namespace Orvanta
