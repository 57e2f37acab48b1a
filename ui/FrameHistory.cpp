#include "ui/FrameHistory.h"

#include "common/WxUtf8.h"
#include "report/ReportHistoryStore.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/MemoryGuard.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/FrameTexts.h"
#include "views/HistoryPanel.h"

#include <wx/config.h>
#include <wx/datetime.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <set>
#include <utility>

namespace Orvanta {

namespace {

const char* const productName = "Orvanta";

// The program's note on a run for the changes it made to the world before it.
std::string ChangesBeforeRunNote(const std::vector<std::string>& changes)
{
    std::string note = "Changed before this run: ";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        note += (i == 0 ? "" : "; ") + changes[i];
    }
    return note;
}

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
    page->SetNoteRequested([this](std::uint64_t id) { frame.EditRunNote(id); });
    return page;
}

void FrameHistory::BindCommands()
{
    frame.Bind(wxEVT_MENU, &FrameHistory::OnSaveHistory, this, ID_SAVE_HISTORY);
    frame.Bind(wxEVT_MENU, &FrameHistory::OnOpenHistory, this, ID_OPEN_HISTORY);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!history.Empty()); }, ID_SAVE_HISTORY);
    frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (const std::optional<std::size_t> shown = history.ShownIndex()) {
                frame.EditRunNote(history.Id(*shown));
            }
        },
        ID_RUN_NOTE);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!history.Empty()); }, ID_RUN_NOTE);
}

bool FrameHistory::TakeCapture(std::shared_ptr<const ProfileReport> report)
{
    std::vector<std::string> changes;
    const std::string world = report ? report->source : std::string();
    for (auto it = queuedNotes.begin(); it != queuedNotes.end();) {
        if (it->first.empty() || it->first == world) {
            changes.push_back(std::move(it->second));
            it = queuedNotes.erase(it);
        } else {
            ++it;
        }
    }
    std::string note = report ? report->note : std::string();
    if (!changes.empty()) {
        note += (note.empty() ? "" : "\n") + ChangesBeforeRunNote(changes);
    }
    AddRun(std::move(report), {}, std::move(note));
    FollowInStore();
    if (page != nullptr) {
        page->SetHistory(history);
    }
    return history.FollowsNewest();
}

std::uint64_t FrameHistory::AddRun(std::shared_ptr<const ProfileReport> report, const std::string& keptName,
                                   std::string note)
{
    const std::shared_ptr<const ProfileReport> run = report;
    const std::uint64_t id = history.Add(std::move(report));
    if (!note.empty()) {
        history.SetNote(id, std::move(note));
    }
    const std::optional<std::size_t> at = history.IndexOf(id);
    if (store.empty() || !at) {
        return id;
    }
    if (!keptName.empty()) {
        keptFiles[id] = keptName;
        return id;
    }
    // A name no kept run has, nor any file there (one that couldn't be read
    // stays as it is).
    std::set<std::string> taken;
    for (const auto& [runId, name] : keptFiles) {
        taken.insert(name);
    }
    std::string name = NewHistoryFileName(*run, taken);
    for (int attempt = 0; attempt < 1000 && wxFileName::Exists(wxString::FromUTF8(store + "/" + name)); ++attempt) {
        taken.insert(name);
        name = NewHistoryFileName(*run, taken);
    }
    const FileResult written = WriteHistoryRun(store, name, *run, history.Note(*at));
    if (written.ok) {
        keptFiles[id] = name;
    } else {
        ShowStoreProblem("the capture couldn't be written there: " + written.reason);
    }
    return id;
}

void FrameHistory::FollowInStore()
{
    if (store.empty()) {
        return;
    }
    std::vector<HistoryIndexEntry> index;
    for (auto it = keptFiles.begin(); it != keptFiles.end();) {
        const std::optional<std::size_t> at = history.IndexOf(it->first);
        if (!at) {
            // Pushed out by the history's limits.
            RemoveHistoryRun(store, it->second);
            it = keptFiles.erase(it);
            continue;
        }
        const ProfileReport& run = history.Report(*at);
        index.push_back(HistoryIndexEntry{it->second, run.capturedAt, run.source, history.Note(*at)});
        ++it;
    }
    if (indexWritable) {
        if (const FileResult written = WriteHistoryIndex(store, index); !written.ok) {
            ShowStoreProblem("its list of runs couldn't be written: " + written.reason);
        }
    }
}

bool FrameHistory::SetNote(std::uint64_t runId, std::string note)
{
    if (!history.SetNote(runId, std::move(note))) {
        return false;
    }
    // The index holds the run's latest note; the run's own file keeps the
    // one it was written with, unless the index can't be written (one that
    // couldn't be read is left as it is): then the run's file is written
    // again with the note.
    FollowInStore();
    const auto kept = keptFiles.find(runId);
    if (!indexWritable && kept != keptFiles.end()) {
        const std::size_t at = *history.IndexOf(runId);
        if (const FileResult written = WriteHistoryRun(store, kept->second, history.Report(at), history.Note(at));
            !written.ok) {
            ShowStoreProblem("the run's note couldn't be written there: " + written.reason);
        }
    }
    if (page != nullptr) {
        page->SetHistory(history);
    }
    return true;
}

void FrameHistory::QueueChangeNote(const std::string& world, const std::string& note)
{
    // A world that is never captured again keeps its notes; a bound keeps
    // them from growing without end.
    constexpr std::size_t kQueuedAtMost = 200;
    if (queuedNotes.size() == kQueuedAtMost) {
        queuedNotes.erase(queuedNotes.begin());
    }
    queuedNotes.emplace_back(world, note);
}

void FrameHistory::ShowStoreProblem(const std::string& problem)
{
    if (!storeProblemShown) {
        frame.SetStatusText(wxString::FromUTF8("The history isn't kept in " + store + ": " + problem), 0);
        storeProblemShown = true;
    }
}

void FrameHistory::ReopenKept()
{
    const wxConfigBase* config = wxConfigBase::Get(false);
    const std::optional<std::string> settings = config != nullptr ? FileStorePath(*config) : std::nullopt;
    if (!settings) {
        return;
    }
    const wxFileName folder(wxString::FromUTF8(*settings));
    KeepIn(Orvanta::Wx::ToUtf8(folder.GetPath() + wxFileName::GetPathSeparator() + "history"));
}

void FrameHistory::KeepIn(const std::string& folderUtf8)
{
    store = folderUtf8;
    keptFiles.clear();
    indexWritable = true;
    storeProblemShown = false;
    if (store.empty() || !wxFileName::DirExists(wxString::FromUTF8(store))) {
        return;
    }
    HistoryFolderRead read = ReadHistoryFolder(store);
    if (!read.ok) {
        ShowStoreProblem(read.message);
        return;
    }
    // An index that couldn't be read is kept as it is.
    indexWritable = !read.indexDamaged;
    for (HistoryFolderRun& run : read.runs) {
        AddRun(std::make_shared<const ProfileReport>(std::move(run.report)), run.fileName);
    }
    FollowInStore();
    if (page != nullptr) {
        page->SetHistory(history);
    }
    if (!read.failures.empty()) {
        frame.SetStatusText(
            wxString::FromUTF8(std::to_string(read.failures.size()) + (read.failures.size() == 1 ? " file" : " files") +
                               " of the kept history couldn't be read and " +
                               (read.failures.size() == 1 ? "is left as it is" : "are left as they are") + " (" +
                               read.failures.front() + ")."),
            0);
    } else if (!read.runs.empty()) {
        frame.SetStatusText(wxString::Format("Reopened %zu runs of the history.", history.Size()), 0);
    }
}

bool FrameHistory::OpenFolder(const wxString& folder)
{
    HistoryFolderRead read = ReadHistoryFolder(Orvanta::Wx::ToUtf8(folder));
    if (!read.ok) {
        Prompts().ShowMessage(&frame, wxString::FromUTF8(read.message), productName, wxOK | wxICON_ERROR);
        return false;
    }
    if (read.runs.empty() && read.failures.empty()) {
        Prompts().ShowMessage(&frame,
                              "\"" + folder +
                                  "\" holds no saved runs (files named capture-....csv, as Save history writes them).",
                              productName, wxOK | wxICON_ERROR);
        return false;
    }
    for (HistoryFolderRun& run : read.runs) {
        AddRun(std::make_shared<const ProfileReport>(std::move(run.report)));
    }
    FollowInStore();
    if (page != nullptr) {
        page->SetHistory(history);
    }
    frame.SetStatusText(wxString::Format("Opened %zu runs from %s", read.runs.size(), folder), 0);
    if (!read.failures.empty()) {
        std::string text = read.runs.empty() ? "Couldn't read the history in \"" : "Some files of the history in \"";
        text += Orvanta::Wx::ToUtf8(folder) + (read.runs.empty() ? "\":" : "\" couldn't be read:");
        for (std::size_t i = 0; i < read.failures.size() && i < 10; ++i) {
            text += "\n" + read.failures[i];
        }
        if (read.failures.size() > 10) {
            text += "\n...and " + std::to_string(read.failures.size() - 10) + " more.";
        }
        Prompts().ShowMessage(&frame, wxString::FromUTF8(text), productName, wxOK | wxICON_ERROR);
    }
    return !read.runs.empty();
}

void FrameHistory::OnOpenHistory(wxCommandEvent&)
{
    wxDirDialog dialog(&frame, "Open a saved history (a folder of captures)", frame.LastSaveDir(),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (Prompts().ShowModal(dialog) != wxID_OK || dialog.GetPath().empty()) {
        return;
    }
    const wxString folder = dialog.GetPath();
    RunWithinMemory(frame, "Couldn't open the history in \"" + folder + "\".",
                    [this, &folder] { return OpenFolder(folder); });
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
