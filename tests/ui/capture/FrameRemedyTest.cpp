// What a classifier runs and the changes that undo, from the table's rows and
// the Agents and Edit menus, against the stand-in engine running as a
// separate process.

#include "CaptureFrameTest.h"

#include "capture/ChangesRecord.h"
#include "common/WxUtf8.h"
#include "diagnosis/Findings.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "views/HistoryPanel.h"
#include "ui/MenuIds.h"
#include "ui/dialogs/ChangesDialog.h"
#include "ui/dialogs/ScriptsDialog.h"
#include "ui/dialogs/SlowTimerDialog.h"
#include "views/FindingsPanel.h"
#include "views/TableView.h"
#include "views/TableViewList.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <memory>

namespace Orvanta {

namespace {

// 2 13 7 runs a timer script every 5 ticks and every tick; 2 14 1 has no timer.
const char* const kWorld = "world-name Orchard\n"
                           "agents 2 1 1 1 pointer 3\n"
                           "agents 2 13 7 3 simple 50 tick=5 timer=20 name=Bee hive\n"
                           "agents 2 13 7 2 simple 50 tick=1 timer=20 name=Bee hive\n"
                           "agents 2 14 1 4 simple 5\n"
                           "script 2 13 0 9 addv va00 1\n";

class FrameRemedy : public CaptureFrameTest {
protected:
    void CaptureWorld()
    {
        MakeCaptureFrame(10);
        ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "1000"}));
        RunProfile(60);
        ASSERT_TRUE(WaitForIdle());
        ASSERT_EQ(frame->Report().classifiers.size(), 3u);
        prompts.records.clear();
    }

    long RowOf(const Classifier& classifier) const
    {
        const TableView& table = *frame->TablePage();
        for (std::size_t i = 0; i < table.Rows().size(); ++i) {
            if (table.Rows()[i].classifier == classifier) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }

    void ChooseFromRow(const Classifier& classifier, int entry)
    {
        const long row = RowOf(classifier);
        ASSERT_GE(row, 0) << classifier.ToString();
        const std::unique_ptr<wxMenu> menu = frame->TablePage()->CreateContextMenu(row);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->FindItem(entry), nullptr);
        ASSERT_TRUE(menu->IsEnabled(entry));
        wxCommandEvent event(wxEVT_MENU, entry);
        event.SetEventObject(menu.get());
        menu->ProcessEvent(event);
    }

    void Select(const Classifier& classifier)
    {
        const long row = RowOf(classifier);
        ASSERT_GE(row, 0);
        for (long other = 0; other < static_cast<long>(frame->TablePage()->Rows().size()); ++other) {
            frame->TablePage()->List()->SetItemState(other, 0, wxLIST_STATE_SELECTED);
        }
        frame->TablePage()->List()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }

    // Timer rate and paused flag of each agent, in ENUM order.
    std::string States(const std::string& key)
    {
        return Query("enum " + key + " outv tick outs \":\" outv paus outs \" \" next");
    }

    std::vector<WorldChange> Record() const { return LoadChangesRecord(frame->ChangesRecordPath()).changes; }

    // A menu bar item chosen with the mouse: the event comes from its menu
    // (the frame's own keys send it from the frame).
    void ClickMenuItem(int id)
    {
        wxMenu* menu = nullptr;
        ASSERT_NE(frame->GetMenuBar()->FindItem(id, &menu), nullptr);
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(menu);
        frame->ProcessWindowEvent(event);
    }

    wxString UndoLabel() const { return frame->GetMenuBar()->GetLabel(ID_UNDO_CHANGE); }

    TextFile world{kWorld};
};

TEST_F(FrameRemedy, WhatARowRunsIsReadInTheBackgroundAndShown)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    bool seen = false;
    prompts.modalHandler = [&](wxDialog& dialog) {
        auto* scripts = dynamic_cast<ScriptsDialog*>(&dialog);
        if (scripts == nullptr) {
            ADD_FAILURE() << "expected the scripts dialog";
            return static_cast<int>(wxID_CANCEL);
        }
        EXPECT_TRUE(WaitUntil([&] { return !scripts->Loading(); }));
        EXPECT_EQ(scripts->EventsText()->GetLabel(), "9  Timer");
        EXPECT_EQ(scripts->RatesText()->GetLabel(), "every tick: 2 agents\nevery 5 ticks: 3 agents");
        EXPECT_EQ(scripts->PausedText()->GetLabel(), "None of its 5 agents is paused.");
        EXPECT_TRUE(scripts->Callouts()->GetLabel().StartsWith("2 agents run their timer script every tick."))
            << scripts->Callouts()->GetLabel();
        EXPECT_EQ(scripts->SourceHeading()->GetLabel(), "Timer script (installed for the genus, 2 13 0):");
        EXPECT_EQ(scripts->SourceText()->GetValue(), "addv va00 1");
        EXPECT_FALSE(scripts->SourceText()->IsEditable());
        EXPECT_TRUE(scripts->CopyButton()->IsEnabled());
        seen = true;
        // Pause agents from the dialog.
        return static_cast<int>(ScriptsDialog::ID_PAUSE_AGENTS);
    };
    ChooseFromRow({2, 13, 7}, TableView::ID_SHOW_SCRIPTS);
    EXPECT_TRUE(seen);
    EXPECT_EQ(States("2 13 7"), "5:1 5:1 5:1 1:1 1:1 ");
}

// The timer rates read for the scripts dialog join the findings of the
// report on display: 30 agents running their timer every tick.
TEST_F(FrameRemedy, TimerRatesSeenInTheScriptsDialogJoinTheFindings)
{
    MakeCaptureFrame(10);
    const TextFile timed("world-name Orchard\n"
                         "agents 2 1 1 1 pointer 3\n"
                         "agents 2 13 7 30 simple 50 tick=1 timer=20 name=Bee hive\n"
                         "script 2 13 7 9 addv va00 1\n");
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", timed.Path(), "--tick-rate", "1000"}));
    RunProfile(60);
    ASSERT_TRUE(WaitForIdle());
    const auto everyTick = [this] {
        const std::vector<Finding>& findings = frame->FindingsPage()->Findings();
        return std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
            return finding.kind == FindingKind::TimerEveryTick &&
                   finding.classifiers == std::vector<Classifier>{Classifier{2, 13, 7}};
        });
    };
    EXPECT_FALSE(everyTick());
    prompts.modalHandler = [&](wxDialog& dialog) {
        auto* scripts = dynamic_cast<ScriptsDialog*>(&dialog);
        EXPECT_NE(scripts, nullptr);
        if (scripts != nullptr) {
            EXPECT_TRUE(WaitUntil([&] { return !scripts->Loading(); }));
        }
        return static_cast<int>(wxID_CANCEL);
    };
    ChooseFromRow({2, 13, 7}, TableView::ID_SHOW_SCRIPTS);
    EXPECT_TRUE(everyTick());
}

// Slow timer keeps each agent's old rate in the record; Undo, from a frame
// made afresh as after a restart, gives exactly those back.
TEST_F(FrameRemedy, SlowTimerIsRecordedAndUndoneAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    const std::string before = States("2 13 7");
    ASSERT_EQ(before, "5:0 5:0 5:0 1:0 1:0 ");
    EXPECT_EQ(UndoLabel(), "&Undo\tCtrl+Z");
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_UNDO_CHANGE));

    prompts.modalHandler = [](wxDialog& dialog) {
        auto* slow = dynamic_cast<SlowTimerDialog*>(&dialog);
        if (slow == nullptr) {
            ADD_FAILURE() << "expected the slow timer dialog";
            return static_cast<int>(wxID_CANCEL);
        }
        EXPECT_EQ(slow->Factor(), 2);
        slow->FactorControl()->SetValue(4);
        return static_cast<int>(wxID_OK);
    };
    ChooseFromRow({2, 13, 7}, TableView::ID_SLOW_TIMER);
    prompts.modalHandler = nullptr;

    EXPECT_EQ(States("2 13 7"), "20:0 20:0 20:0 4:0 4:0 ");
    EXPECT_TRUE(prompts.Of(RecordingUserPrompts::Kind::Message).empty());
    EXPECT_EQ(Status(0), "Slowed the timers of 5 agents of 2 13 7 by 4. Edit > Undo restores them.");
    EXPECT_EQ(frame->TakenBeforeText(), "Taken before: slowed 2 13 7 by 4 (5 agents)");
    ASSERT_NE(frame->ChangeNotice(), nullptr);
    EXPECT_TRUE(frame->ChangeNotice()->IsShown());
    const std::vector<WorldChange> record = Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].game, sim->GameName());
    EXPECT_EQ(record[0].world, "Orchard");
    EXPECT_EQ(record[0].name, "Bee hive");
    EXPECT_EQ(UndoLabel(), "&Undo Slow 2 13 7 (Bee hive) by 4\tCtrl+Z");
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_UNDO_CHANGE));

    // Capture again: the capture before is the baseline of the new one, and
    // the new one is no longer marked.
    const std::shared_ptr<const ProfileReport> slowed = frame->SharedReport();
    Command(ID_CAPTURE_AGAIN);
    ASSERT_TRUE(WaitForIdle());
    ASSERT_NE(frame->SharedReport(), slowed);
    ASSERT_TRUE(frame->Baseline().Report().has_value());
    EXPECT_EQ(frame->Baseline().Report()->source, slowed->source);
    EXPECT_EQ(frame->TakenBeforeText(), "");

    // A new frame, as after closing and starting the program again.
    MakeCaptureFrame(10);
    PointAt(sim->GameName());
    EXPECT_EQ(UndoLabel(), "&Undo Slow 2 13 7 (Bee hive) by 4\tCtrl+Z");
    ClickMenuItem(ID_UNDO_CHANGE);
    EXPECT_EQ(States("2 13 7"), before);
    EXPECT_EQ(Status(0), "Undid Slow 2 13 7 (Bee hive) by 4: 5 restored.");
    EXPECT_TRUE(Record().empty());
    EXPECT_EQ(UndoLabel(), "&Undo\tCtrl+Z");
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_UNDO_CHANGE));
}

// The Agents menu acts on the selected row; the changes list undoes any
// change it shows.
TEST_F(FrameRemedy, PauseFromTheAgentsMenuAndUndoFromTheChangesList)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    ASSERT_NO_FATAL_FAILURE(Select({2, 14, 1}));
    Command(ID_AGENTS_PAUSE);
    EXPECT_EQ(States("2 14 1"), "0:1 0:1 0:1 0:1 ");
    EXPECT_EQ(Status(0), "Paused 4 agents of 2 14 1. Edit > Undo restores them.");

    bool undone = false;
    prompts.modalHandler = [&](wxDialog& dialog) {
        auto* changes = dynamic_cast<ChangesDialog*>(&dialog);
        if (changes == nullptr) {
            ADD_FAILURE() << "expected the changes dialog";
            return static_cast<int>(wxID_CANCEL);
        }
        EXPECT_EQ(changes->List()->GetItemCount(), 1);
        EXPECT_EQ(changes->List()->GetItemText(0, 2), "Pause 2 14 1");
        undone = changes->UndoSelected();
        EXPECT_EQ(changes->Outcome()->GetLabel(), "Undid Pause 2 14 1: 4 restored.");
        EXPECT_EQ(changes->List()->GetItemCount(), 0);
        EXPECT_FALSE(changes->UndoButton()->IsEnabled());
        return static_cast<int>(wxID_CLOSE);
    };
    Command(ID_SHOW_CHANGES);
    EXPECT_TRUE(undone);
    EXPECT_EQ(States("2 14 1"), "0:0 0:0 0:0 0:0 ");
    EXPECT_EQ(frame->TakenBeforeText(), "Taken before: paused 2 14 1 (4 agents); undid pause 2 14 1 (4 agents)");

    // Neither the pointer nor a row that isn't selected gets a change.
    ASSERT_NO_FATAL_FAILURE(Select({2, 1, 1}));
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, nullptr);
    frame->ProcessWindowEvent(open);
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_AGENTS_PAUSE));
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_AGENTS_KILL_ALL));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_AGENTS_SHOW_SCRIPTS));
}

// The changes made between two captures are the next run's note, kept with
// the run in the kept history; the user writes and edits notes of their own.
TEST_F(FrameRemedy, ChangesAreTheNextRunsNoteAndTheUserWritesNotes)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    ASSERT_FALSE(frame->History().KeptIn().empty());
    ASSERT_NO_FATAL_FAILURE(Select({2, 14, 1}));
    Command(ID_AGENTS_PAUSE);
    prompts.modalHandler = [](wxDialog& dialog) {
        auto* slow = dynamic_cast<SlowTimerDialog*>(&dialog);
        return static_cast<int>(slow != nullptr ? wxID_OK : wxID_CANCEL);
    };
    ChooseFromRow({2, 13, 7}, TableView::ID_SLOW_TIMER);
    prompts.modalHandler = nullptr;
    const ReportHistory& runs = frame->History().Runs();
    ASSERT_EQ(runs.Size(), 1u);
    EXPECT_EQ(runs.Note(0), "");  // the run before the changes keeps its own

    Command(ID_CAPTURE_AGAIN);
    ASSERT_TRUE(WaitForIdle());
    ASSERT_EQ(runs.Size(), 2u);
    const std::string changed = "Changed before this run: paused 2 14 1 (4 agents); slowed 2 13 7 by 2 (5 agents)";
    EXPECT_EQ(runs.Note(1), changed);
    const HistoryChartData& chart = frame->HistoryPage()->Chart();
    ASSERT_EQ(chart.runs.size(), 2u);
    EXPECT_FALSE(chart.runs[0].Marked());
    EXPECT_EQ(chart.runs[1].note, changed);
    // The notes were used up: a third capture has none.
    Command(ID_CAPTURE_AGAIN);
    ASSERT_TRUE(WaitForIdle());
    ASSERT_EQ(runs.Size(), 3u);
    EXPECT_EQ(runs.Note(2), "");

    // Edit > Note on this run writes the note of the run on display, with
    // what the user typed; Cancel keeps the note as it was.
    const std::string typed = "after the \"fix\",\r\nstill 100% slow \xC3\xA9\n\n";
    std::string shownNote;
    prompts.modalHandler = [&](wxDialog& dialog) {
        auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
        if (entry == nullptr) {
            ADD_FAILURE() << "expected a text entry dialog";
            return static_cast<int>(wxID_CANCEL);
        }
        shownNote = Orvanta::Wx::ToUtf8(entry->GetValue());
        entry->SetValue(wxString::FromUTF8(typed));
        return static_cast<int>(wxID_OK);
    };
    frame->EditRunNote(runs.Id(1));
    EXPECT_EQ(shownNote, changed);
    const std::string kept1 = "after the \"fix\",\nstill 100% slow \xC3\xA9";
    EXPECT_EQ(runs.Note(1), kept1);
    Command(ID_RUN_NOTE);  // the newest run is on display
    EXPECT_EQ(shownNote, "");
    EXPECT_EQ(runs.Note(2), kept1);
    prompts.modalHandler = [](wxDialog&) { return static_cast<int>(wxID_CANCEL); };
    frame->EditRunNote(runs.Id(1));
    EXPECT_EQ(runs.Note(1), kept1);
    prompts.modalHandler = [&](wxDialog& dialog) {
        dynamic_cast<wxTextEntryDialog&>(dialog).SetValue(" \n ");
        return static_cast<int>(wxID_OK);
    };
    frame->EditRunNote(runs.Id(2));  // blanks only: the note goes
    EXPECT_EQ(runs.Note(2), "");
    prompts.modalHandler = nullptr;

    // A new frame, as after a restart, reopens the kept history with the
    // notes: the program's note edited by the user, and one removed.
    MakeCaptureFrame(10);
    const ReportHistory& reopened = frame->History().Runs();
    ASSERT_EQ(reopened.Size(), 3u);
    EXPECT_EQ(reopened.Note(0), "");
    EXPECT_EQ(reopened.Note(1), kept1);
    EXPECT_EQ(reopened.Note(2), "");
}

// Pictures of the window after a change, for a person to look at: set
// ORVANTA_FRAME_SHOTS to a folder to write them.
TEST_F(FrameRemedy, Screenshots)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to a folder to write the pictures";
    }
    for (const bool dark : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(CaptureWorld());
        frame->SetSize(frame->FromDIP(wxSize(1000, 640)));
        frame->Move(0, 0);
        if (dark) {
            frame->GetMenuBar()->Check(ID_DARK_MODE, true);
            Command(ID_DARK_MODE, true);
        }
        ASSERT_NO_FATAL_FAILURE(Select({2, 14, 1}));
        Command(ID_AGENTS_PAUSE);
        ASSERT_NE(frame->ChangeNotice(), nullptr);
        Settle(std::chrono::milliseconds(500));
        SaveScreenshot(*frame, directory + (dark ? "/changed-dark.png" : "/changed.png"));
        ClickMenuItem(ID_UNDO_CHANGE);

        // History with the next run's note and a note of the user's, the
        // newer run's card open.
        Command(ID_CAPTURE_AGAIN);
        ASSERT_TRUE(WaitForIdle());
        const ReportHistory& runs = frame->History().Runs();
        // The kept history holds the runs of the light pass too.
        ASSERT_GE(runs.Size(), 2u);
        const std::size_t newest = runs.Size() - 1;
        frame->History().SetNote(runs.Id(newest - 1), "Before the fix: the hive's bees run their timer every tick");
        HistoryPanel* history = frame->HistoryPage();
        for (std::size_t page = 0; page < frame->Notebook()->GetPageCount(); ++page) {
            if (frame->Notebook()->GetPage(page) == history) {
                frame->Notebook()->SetSelection(page);
            }
        }
        Settle(std::chrono::milliseconds(300));
        const wxSize size = history->GetClientSize();
        for (int x = size.x - 1; x > 0 && history->HoveredRun() != std::optional<std::size_t>(newest); x -= 2) {
            wxMouseEvent motion(wxEVT_MOTION);
            motion.SetPosition(wxPoint(x, size.y / 2));
            history->ProcessWindowEvent(motion);
        }
        EXPECT_EQ(history->HoveredRun(), std::optional<std::size_t>(newest));
        Settle(std::chrono::milliseconds(300));
        SaveScreenshot(*frame, directory + (dark ? "/history-notes-dark.png" : "/history-notes.png"));
    }
}

}  // namespace

}  // namespace Orvanta
