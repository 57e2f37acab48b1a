#include "ui/FrameHistory.h"

#include "common/WxUtf8.h"
#include "ui/MemoryGuard.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/FrameTexts.h"
#include "views/HistoryPanel.h"

#include <wx/datetime.h>
#include <wx/dirdlg.h>
#include <wx/menu.h>

namespace Orvanta {

namespace {

const char* const productName = "Orvanta";

wxString LocalClock(const CaptureTime& time)
{
    const wxDateTime at(wxLongLong(time.time_since_epoch().count()));
    return at.Format("%H:%M:%S", wxDateTime::Local);
}

}  // namespace

FrameHistory::FrameHistory(OrvantaFrame& owner) : frame(owner) {}

FrameHistory::~FrameHistory() = default;

HistoryPanel* FrameHistory::CreatePage(wxWindow* parent)
{
    page = new HistoryPanel(parent, [this](std::uint64_t id) { ChooseRun(id); });
    page->ApplyTheme();
    page->SetHistory(history);
    return page;
}

void FrameHistory::BindCommands()
{
    frame.Bind(wxEVT_MENU, &FrameHistory::OnSaveHistory, this, ID_SAVE_HISTORY);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!history.Empty()); }, ID_SAVE_HISTORY);
}

bool FrameHistory::TakeCapture(std::shared_ptr<const ProfileReport> report)
{
    history.Add(std::move(report));
    if (page != nullptr) {
        page->SetHistory(history);
    }
    return history.FollowsNewest();
}

void FrameHistory::ReportShown()
{
    if (page != nullptr) {
        page->SetHistory(history);
    }
}

void FrameHistory::ChooseRun(std::uint64_t runId)
{
    // A run too large to show puts back the one shown before.
    const std::shared_ptr<const ProfileReport> before = frame.SharedReport();
    const std::optional<std::size_t> shownBefore = history.ShownIndex();
    RunWithinMemory(
        frame, "Couldn't show the run.",
        [this, runId] {
            ShowRun(runId);
            return true;
        },
        [this, before, shownBefore] {
            if (shownBefore) {
                history.Pick(history.Id(*shownBefore));
            }
            frame.ShowReport(before);
        });
}

void FrameHistory::ShowRun(std::uint64_t runId)
{
    if (!history.Pick(runId)) {
        return;
    }
    const std::size_t index = *history.ShownIndex();
    frame.ShowReport(history.SharedReport(index));
    if (history.FollowsNewest()) {
        frame.SetStatusText("Showing the newest capture; new captures are shown as they arrive.", 0);
    } else {
        const std::optional<CaptureTime>& at = history.Report(index).capturedAt;
        frame.SetStatusText("Showing the capture of " + (at ? LocalClock(*at) : wxString("an earlier run")) +
                                ". Pick the newest run on the History page to follow new captures.",
                            0);
    }
}

void FrameHistory::OnSaveHistory(wxCommandEvent&)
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
        SaveInto(dialog.GetPath());
    }
}

bool FrameHistory::SaveInto(const wxString& folder)
{
    return RunWithinMemory(frame, "Couldn't save the history in \"" + folder + "\".",
                           [this, &folder] { return SaveIntoFolder(folder); });
}

bool FrameHistory::SaveIntoFolder(const wxString& folder)
{
    // Files of an earlier save in the same folder are replaced only when the
    // user says so; No is the default.
    const std::vector<std::string> taken = ExistingHistoryFiles(history, Orvanta::Wx::ToUtf8(folder));
    if (!taken.empty()) {
        const wxString question = wxString::FromUTF8(ReplaceHistoryFilesQuestion(taken, Orvanta::Wx::ToUtf8(folder)));
        if (Prompts().ShowMessage(&frame, question, "Save history", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING) !=
            wxYES) {
            frame.SetStatusText("History not saved.", 0);
            return false;
        }
    }
    const HistorySaveResult saved = SaveHistoryFiles(history, Orvanta::Wx::ToUtf8(folder));
    if (!saved.ok) {
        Prompts().ShowMessage(&frame, wxString::FromUTF8(saved.message), productName, wxOK | wxICON_ERROR);
        return false;
    }
    frame.SetStatusText(wxString::Format("Saved %zu runs in %s", saved.written, folder), 0);
    return true;
}

}  // namespace Orvanta
