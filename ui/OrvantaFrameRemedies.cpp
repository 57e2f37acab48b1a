// What a classifier runs and the changes that undo: the table's row actions
// beside the kills, the Agents menu that holds them for the selected row, the
// row menu from the keyboard, Edit > Undo and Edit > Changes made to this
// world, and the mark on a report taken before a change.
//
// The changes are short scripts in batches; they run on the GUI thread under
// the busy cursor, pinned to the engine the report came from, and each batch
// is in the record of changes before the next one is sent.

#include "capture/ChangesRecordLocation.h"
#include "capture/ClassifierScripts.h"
#include "capture/Remedies.h"
#include "report/KillEligibility.h"
#include "ui/FrameBaseline.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/ChangesDialog.h"
#include "ui/dialogs/ScriptsDialog.h"
#include "ui/dialogs/SlowTimerDialog.h"
#include "ui/logic/RemedyTexts.h"
#include "views/DisplayText.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <wx/infobar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>
#include <optional>
#include <utility>

namespace Orvanta {

namespace {

// One less than the id of the load notice's Details button, wxID_HIGHEST + 41; the frame shows
// both bars, so the two ids have to stay different.
constexpr int kCaptureAgainButton = wxID_HIGHEST + 40;

// "2 13 7 (Bee hive)", or the key alone.
std::string Named(const Classifier& classifier, const std::optional<ClassifierStats>& row)
{
    std::string text = classifier.ToString();
    if (row && !row->name.empty()) {
        text += " (" + row->name + ")";
    }
    return text;
}

// An empty selection counts as not eligible, so the caller can pass what SelectedClassifier
// returns without testing it first.
bool SingleEligible(const std::optional<Classifier>& classifier)
{
    return classifier && IsKillEligible(*classifier);
}

}  // namespace

// Call this once the table page exists, because its row actions, filter box and list are used
// here. A menu bar that isn't there is tolerated: the two refreshes at the end then return early.
void OrvantaFrame::BindRemedyCommands()
{
    // The same three methods serve the Agents menu further down, so a change started from a row
    // and one started from the menu bar go through the same checks.
    tablePage->SetRowActions(TableView::RowActions{
        [this](const Classifier& classifier) { ShowScripts(classifier); },
        [this](const Classifier& classifier) { PauseAgents(classifier); },
        [this](const Classifier& classifier) { SlowTimer(classifier); },
    });

    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            // Ctrl+Z in the filter box is the box's own undo, not the world's.
            wxTextCtrl* filter = tablePage->FilterBox();
            // Both conditions count: a command sent by the frame itself while the filter box has
            // the focus belongs to the box. It ends there even when the box has nothing to undo,
            // so a spare Ctrl+Z never reaches the world.
            if (event.GetEventObject() == this && wxWindow::FindFocus() == filter) {
                if (filter->CanUndo()) {
                    filter->Undo();
                }
                return;
            }
            UndoLastChange();
        },
        ID_UNDO_CHANGE);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowChanges(); }, ID_SHOW_CHANGES);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CaptureAgain(); }, ID_CAPTURE_AGAIN);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OpenRowMenuFromKeyboard(); }, ID_AGENTS_ROW_MENU);
    // The selection is read when the command runs, not when it is bound. With no row or several
    // rows selected the command does nothing.
    const auto onSelected = [this](int id, void (OrvantaFrame::*action)(const Classifier&)) {
        Bind(
            wxEVT_MENU,
            [this, action](wxCommandEvent&) {
                if (const std::optional<Classifier> classifier = SelectedClassifier()) {
                    (this->*action)(*classifier);
                }
            },
            id);
    };
    onSelected(ID_AGENTS_SHOW_SCRIPTS, &OrvantaFrame::ShowScripts);
    onSelected(ID_AGENTS_PAUSE, &OrvantaFrame::PauseAgents);
    onSelected(ID_AGENTS_SLOW_TIMER, &OrvantaFrame::SlowTimer);
    onSelected(ID_AGENTS_KILL_ALL, &OrvantaFrame::KillAll);
    onSelected(ID_AGENTS_KILL_PERCENTAGE, &OrvantaFrame::KillPercentage);

    // The menus say what they would act on when they open; the record may
    // have been changed by the command line meanwhile.
    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        RefreshUndoItem();
        RefreshAgentsMenu();
        event.Skip();
    });
    // Ctrl+Z works without a menu being opened, so the undo entry is also brought up to date when
    // the window becomes active.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive()) {
            RefreshUndoItem();
        }
        event.Skip();
    });

    // The menu key and Shift+F10 in the table open the row's menu; a right
    // click (a position given) is the table's own.
    tablePage->List()->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        if (event.GetPosition() != wxDefaultPosition) {
            event.Skip();
            return;
        }
        OpenRowMenuFromKeyboard();
    });

    RefreshUndoItem();
    RefreshAgentsMenu();
}

// An empty path isn't final: RefreshUndoItem replaces it with the default location.
void OrvantaFrame::SetChangesRecordPath(std::string path)
{
    changesRecordPath = std::move(path);
    RefreshUndoItem();
}

// Exactly one selected row gives a classifier. Two selected rows give nothing, as none do, so the
// commands for a single classifier are disabled then.
std::optional<Classifier> OrvantaFrame::SelectedClassifier() const
{
    if (tablePage->SelectedRows().size() != 1) {
        return std::nullopt;
    }
    const long row = tablePage->SelectedRow();
    if (row < 0) {
        return std::nullopt;
    }
    return tablePage->RowAt(row).classifier;
}

// Searches the whole report on display, not the table's filtered rows. It returns a copy, which
// stays valid if another report is shown while a dialog is open.
std::optional<ClassifierStats> OrvantaFrame::ShownRow(const Classifier& classifier) const
{
    for (const ClassifierStats& row : report->classifiers) {
        if (row.classifier == classifier) {
            return row;
        }
    }
    return std::nullopt;
}

void OrvantaFrame::RefreshAgentsMenu()
{
    wxMenuBar* menuBar = GetMenuBar();
    if (menuBar == nullptr || tablePage == nullptr) {
        return;
    }
    const std::optional<Classifier> selected = SelectedClassifier();
    // Reading scripts asks for less than changing agents: family, genus and species only have to
    // be above zero. 2 13 7 passes and 2 13 0 doesn't, whereas pausing, slowing and killing need
    // IsKillEligible.
    const bool readable = selected && selected->family > 0 && selected->genus > 0 && selected->species > 0;
    const bool eligible = SingleEligible(selected);
    menuBar->Enable(ID_AGENTS_SHOW_SCRIPTS, readable);
    menuBar->Enable(ID_AGENTS_PAUSE, eligible);
    menuBar->Enable(ID_AGENTS_SLOW_TIMER, eligible);
    menuBar->Enable(ID_AGENTS_KILL_ALL, eligible);
    menuBar->Enable(ID_AGENTS_KILL_PERCENTAGE, eligible);
    // Follows SelectedRow alone, unlike the entries above, so it doesn't depend on exactly one row
    // being selected.
    menuBar->Enable(ID_AGENTS_ROW_MENU, tablePage->SelectedRow() >= 0);
    menuBar->Enable(ID_CAPTURE_AGAIN, !changeNotes.empty());
}

// Besides the menu entry this settles changesRecordPath, which is why the methods that use the
// path call it first. The path can still be empty afterwards, and they have to check for that. The
// record is loaded anew on each call, so changes written by another process are seen.
void OrvantaFrame::RefreshUndoItem()
{
    wxMenuBar* menuBar = GetMenuBar();
    if (menuBar == nullptr) {
        return;
    }
    if (changesRecordPath.empty()) {
        changesRecordPath = DefaultChangesRecordPath();
    }
    const ChangesRecordParse record =
        changesRecordPath.empty() ? ChangesRecordParse{} : LoadChangesRecord(changesRecordPath);
    // Points into the local record, so it must not be kept beyond this function. The entry at the
    // back is the one UndoLastChange takes, so the label names what Ctrl+Z would undo.
    const WorldChange* last = record.ok && !record.changes.empty() ? &record.changes.back() : nullptr;
    // The label carries its accelerator after the tab. Setting a label without it would take
    // Ctrl+Z away from the entry.
    menuBar->SetLabel(ID_UNDO_CHANGE, DisplayText(UndoMenuLabel(last)) + "\tCtrl+Z");
    menuBar->Enable(ID_UNDO_CHANGE, last != nullptr);
}

void OrvantaFrame::OpenRowMenuFromKeyboard()
{
    TableView::VirtualList* list = tablePage->List();
    long row = tablePage->SelectedRow();
    if (row < 0) {
        return;
    }
    std::unique_ptr<wxMenu> menu = tablePage->CreateContextMenu(row);
    if (!menu) {
        return;
    }
    // Below the row's first cell, as a keyboard's menu opens.
    wxRect rect;
    // Used as it is when the list can't give the row's rectangle: the menu then opens at the
    // list's corner. Otherwise it is indented by one row height: a row at left 0, top 40 and 20
    // high puts it at (20, 59).
    wxPoint where(0, 0);
    if (list->GetItemRect(row, rect)) {
        where = wxPoint(rect.GetLeft() + rect.GetHeight(), rect.GetBottom());
    }
    list->PopupMenu(menu.get(), where);
}

void OrvantaFrame::ShowScripts(const Classifier& classifier)
{
    const EngineOrigin target = KillTarget();
    const std::optional<ClassifierStats> row = ShownRow(classifier);
    GameConnection* game = connection.get();
    // What the loader read, handed back once the dialog has waited for it.
    auto read = std::make_shared<std::optional<ClassifierScripts>>();
    int answer = wxID_CANCEL;
    {
        // The loader holds copies of the target and classifier, and shares ownership of the
        // result. The enclosing block destroys the dialog before that result is looked at and
        // before a chosen fix starts.
        ScriptsDialog dialog(this, classifier, row ? row->name : std::string(), target.gameName, row,
                             [game, target, classifier, read](ClassifierScripts& scripts) {
                                 const CommandResult result = game->RunScripts(target, [&](const ScriptRunner& run) {
                                     return ReadClassifierScripts(run, classifier, scripts);
                                 });
                                 // A failed read leaves the shared result empty, so no timer rates
                                 // are remembered from incomplete scripts.
                                 if (result.IsOk()) {
                                     *read = scripts;
                                 }
                                 return result;
                             });
        dialog.OfferFixes(IsKillEligible(classifier));
        answer = Prompts().ShowModal(dialog);
    }
    if (*read) {
        RememberTimerRates(**read, row ? row->name : std::string());
    }
    if (answer == ScriptsDialog::ID_PAUSE_AGENTS) {
        PauseAgents(classifier);
    } else if (answer == ScriptsDialog::ID_SLOW_TIMER) {
        SlowTimer(classifier);
    }
}

// The factor has no range check for a pause; 1 only fills the parameter.
void OrvantaFrame::PauseAgents(const Classifier& classifier)
{
    ApplyWorldChange(classifier, WorldChangeKind::Pause, 1);
}

void OrvantaFrame::SlowTimer(const Classifier& classifier)
{
    SlowTimerDialog dialog(this, Named(classifier, ShownRow(classifier)), lastSlowFactor);
    if (Prompts().ShowModal(dialog) != wxID_OK) {
        return;
    }
    // Kept before the change is tried, so the dialog offers this factor again even if the change
    // fails.
    lastSlowFactor = dialog.Factor();
    ApplyWorldChange(classifier, WorldChangeKind::Slow, lastSlowFactor);
}

// Everything that can refuse the change is checked before a script is sent: eligibility, factor,
// and a record that has a path and can be read. Then the scripts run, storing the change as they
// go, and the outcome is reported last, because a failure may come after some agents were already
// changed.
void OrvantaFrame::ApplyWorldChange(const Classifier& classifier, WorldChangeKind kind, std::int32_t factor)
{
    const char* caption = kind == WorldChangeKind::Pause ? "Pause Agents" : "Slow Timer";
    const std::string key = classifier.ToString();
    const auto fail = [&](const std::string& message) {
        Prompts().ShowMessage(this, DisplayText(RemedyFailureMessage(kind, key, message)), caption,
                              wxOK | wxICON_ERROR);
    };
    // Checked here too, since the table's row actions don't depend on the Agents menu's disabled
    // entries.
    if (!IsKillEligible(classifier)) {
        fail(kRemedyNotEligibleText);
        return;
    }
    // Both ends are allowed: 1 and kMaxSlowFactor pass, 0 is refused.
    if (kind == WorldChangeKind::Slow && (factor < 1 || factor > kMaxSlowFactor)) {
        fail(kSlowFactorRangeText);
        return;
    }
    RefreshUndoItem();
    const std::string path = changesRecordPath;
    if (path.empty()) {
        fail("No folder for the record of changes was found, so nothing was changed.");
        return;
    }
    // A record that can't be read now is never overwritten later.
    if (const ChangesRecordParse record = LoadChangesRecord(path); !record.ok) {
        fail("The record of changes " + path + " can't be read: " + record.error +
             "\nIt was left as it is, and nothing was changed.");
        return;
    }

    const EngineOrigin target = KillTarget();
    const std::optional<ClassifierStats> row = ShownRow(classifier);
    RemedyRequest request;
    request.classifier = classifier;
    request.classifierName = row ? row->name : std::string();
    request.game = target.gameName;
    request.kind = kind;
    request.factor = factor;

    // Filled in by ApplyRemedy and read after a failure as well: its agents tell whether anything
    // in the world was changed.
    WorldChange change;
    std::string recordProblem;
    CommandResult result;
    {
        wxBusyCursor busy;
        result = connection->RunScripts(target, [&](const ScriptRunner& run) {
            return ApplyRemedy(
                run, request,
                [&](const WorldChange& soFar) {
                    if (soFar.agents.empty()) {
                        return true;  // nothing to undo yet
                    }
                    // The result decides whether the change goes on: false stops it, so that no
                    // further agents are changed without a stored way back. The reason is kept
                    // outside the callback for the message below.
                    const FileResult stored = StoreChange(path, soFar);
                    recordProblem = stored.reason;
                    return stored.ok;
                },
                change);
        });
    }
    // Done before any failure is reported, because a change that stopped halfway can still be in
    // the record and be undone.
    RefreshUndoItem();
    if (!change.agents.empty()) {
        NoteWorldChange(ChangeNote(change));
    }
    // Looked at before the result of the scripts, so that the user reads about the record that
    // couldn't be written rather than about the stop it caused.
    if (!recordProblem.empty()) {
        fail("The record of changes " + path + " couldn't be written: " + recordProblem +
             "\nThe change stopped before the agents it couldn't keep.");
        return;
    }
    if (!result.IsOk()) {
        std::string message = result.message;
        // The blank line is added only after an existing message; an empty one becomes the note
        // about the partial change alone.
        if (!change.agents.empty()) {
            message += std::string(message.empty() ? "" : "\n\n") + kPartlyChangedText;
        }
        fail(message);
        return;
    }
    std::string done = RemedyDoneText(change);
    if (!change.agents.empty()) {
        done += " Edit > Undo restores them.";
    }
    SetStatusText(DisplayText(done), 0);
}

// Used by Edit > Undo and by the changes dialog, so it shows no message itself: outcome is set on
// success and on failure, and the caller displays it.
bool OrvantaFrame::UndoRecordedChange(const WorldChange& change, std::string& outcome)
{
    // The change's own game, by its name; the undo itself refuses another
    // world of that name.
    const EngineOrigin target{change.game, 0, connection->GetSettings().port};
    UndoOutcome undone;
    CommandResult result;
    {
        wxBusyCursor busy;
        result =
            connection->RunScripts(target, [&](const ScriptRunner& run) { return UndoChange(run, change, undone); });
    }
    if (!result.IsOk()) {
        outcome = UndoFailureMessage(change, result.message);
        return false;
    }
    outcome = UndoDoneText(change, undone);
    // The change is forgotten only after the undo succeeded; a failed undo stays in the record and
    // can be tried again. Trouble writing the record is added to outcome, but the return value
    // stays true because the world was restored.
    if (const FileResult forgot = ForgetChange(changesRecordPath, change.id); !forgot.ok) {
        outcome += "\n\nThe record of changes " + changesRecordPath + " couldn't be written: " + forgot.reason;
    }
    NoteWorldChange(UndoNote(change, undone.restored));
    RefreshUndoItem();
    return true;
}

void OrvantaFrame::UndoLastChange()
{
    RefreshUndoItem();
    if (changesRecordPath.empty()) {
        SetStatusText("No folder for the record of changes was found: nothing to undo.", 0);
        return;
    }
    // Loaded again for the undo itself, so it works from the record's present contents and not
    // from the menu's label.
    const ChangesRecordParse record = LoadChangesRecord(changesRecordPath);
    if (!record.ok) {
        Prompts().ShowMessage(this, DisplayText("The record of changes can't be read: " + record.error), "Undo",
                              wxOK | wxICON_ERROR);
        return;
    }
    if (record.changes.empty()) {
        SetStatusText("Nothing to undo.", 0);
        return;
    }
    std::string outcome;
    if (UndoRecordedChange(record.changes.back(), outcome)) {
        // The status line gets the first line only, and a message box follows if there are more.
        // "Restored 12.\n\nThe record..." gives "Restored 12." in the status line and the whole
        // text in the box; text without a line break is used whole.
        SetStatusText(DisplayText(outcome.substr(0, outcome.find('\n'))), 0);
        if (outcome.find('\n') != std::string::npos) {
            Prompts().ShowMessage(this, DisplayText(outcome), "Undo", wxOK | wxICON_WARNING);
        }
    } else {
        Prompts().ShowMessage(this, DisplayText(outcome), "Undo", wxOK | wxICON_ERROR);
    }
}

void OrvantaFrame::ShowChanges()
{
    RefreshUndoItem();
    const std::string path = changesRecordPath;
    // The dialog gets a function rather than a list, so it can load the record again after an
    // undo. A missing folder is passed as a failed load with its own reason.
    ChangesDialog dialog(
        this,
        [path] {
            return path.empty() ? ChangesRecordParse{false, {}, "no folder for it was found"} : LoadChangesRecord(path);
        },
        [this](const WorldChange& change, std::string& outcome) { return UndoRecordedChange(change, outcome); });
    Prompts().ShowModal(dialog);
    RefreshUndoItem();
}

std::string OrvantaFrame::TakenBeforeText() const
{
    return Orvanta::TakenBeforeText(changeNotes);
}

void OrvantaFrame::NoteWorldChange(const std::string& note)
{
    // Comes before the early return, so the next run learns of the change even when no report is
    // on display.
    NoteChangeForNextRun(note);
    // With no report on display there is nothing to mark.
    if (report->classifiers.empty() && report->source.empty()) {
        return;
    }
    // The notes belong to one report, compared by pointer. Two changes under the same report give
    // two notes; a change after another report was shown drops the old notes and starts with one.
    // A report that no longer exists locks to null and counts as different.
    if (changedReport.lock() != report) {
        changeNotes.clear();
        changedReport = report;
    }
    changeNotes.push_back(note);
    // Built at the first change and reused after that; the shown text is replaced each time.
    if (changeNotice == nullptr) {
        changeNotice = new wxInfoBar(this);
        changeNotice->AddButton(kCaptureAgainButton, "Capture again");
        changeNotice->Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { CaptureAgain(); }, kCaptureAgainButton);
        // Under the notice of a file's warnings, above the summary.
        wxSizer* sizer = GetSizer();
        // Ends one past the load notice: if that is item 0, the new bar goes in at 1. If it isn't
        // found, index reaches the item count and the bar is added at the end.
        std::size_t index = 0;
        for (; index < sizer->GetItemCount(); ++index) {
            if (sizer->GetItem(index)->GetWindow() == loadNotice) {
                ++index;
                break;
            }
        }
        sizer->Insert(std::min(index, sizer->GetItemCount()), changeNotice, 0, wxEXPAND);
    }
    changeNotice->ShowMessage(DisplayText(TakenBeforeText() + "."), wxICON_INFORMATION);
    RefreshAgentsMenu();
}

// Meant for after the report on display was replaced. While the noted report is still shown
// nothing happens; otherwise the notes, the bar and the Capture again entry, which depends on the
// notes, are cleared together.
void OrvantaFrame::UpdateChangeNotice()
{
    if (changeNotes.empty() || changedReport.lock() == report) {
        return;
    }
    changeNotes.clear();
    changedReport.reset();
    if (changeNotice != nullptr && changeNotice->IsShown()) {
        changeNotice->Dismiss();
    }
    RefreshAgentsMenu();
}

void OrvantaFrame::CaptureAgain()
{
    if (worker.joinable()) {
        Prompts().ShowMessage(this, "Profiling is already running.", "Orvanta", wxOK | wxICON_INFORMATION);
        return;
    }
    // The capture on display is what the new one is compared with.
    const bool shown = !report->classifiers.empty() || !report->source.empty();
    // Has to happen before the run starts, because the new capture may replace the report on
    // display.
    if (shown) {
        baseline->Set(*report, "the capture before the change");
    }
    if (lastRun) {
        // A copy with repeat off: the comparison needs one capture, with the same ticks and delay
        // as the last run.
        RunSettings once = *lastRun;
        once.repeat = false;
        StartProfiling(once);
        return;
    }
    // Without an earlier run there are no settings to reuse, so the Run profile dialog asks for
    // them.
    wxCommandEvent event(wxEVT_MENU, ID_RUN_PROFILE);
    OnRunProfile(event);
}

}  // namespace Orvanta
