// Kill All and Kill Percentage from the table's context menu, against the
// stand-in engine running as a separate process.

#include "CaptureFrameTest.h"

#include "capture/KillScripts.h"
#include "tests/support/EngineRequests.h"
#include "ui/MenuIds.h"
#include "views/TableView.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <memory>

#if !defined(_WIN32)
#include <csignal>
#endif

namespace Orvanta {

namespace {

using Kind = RecordingUserPrompts::Kind;

const char* const kRefusal = "Kill actions are disabled for creatures, the mouse pointer, and wildcard classifiers.";

class FrameKill : public CaptureFrameTest {
protected:
    // A frame showing a capture of the five-classifier world.
    void CaptureWorld(std::vector<std::string> extraArgs = {})
    {
        MakeCaptureFrame(10);
        std::vector<std::string> args = {"--world", world.Path(), "--tick-rate", "1000"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        ASSERT_NO_FATAL_FAILURE(StartEngine(args));
        RunProfile(60);
        ASSERT_TRUE(WaitForIdle());
        ASSERT_EQ(frame->Report().classifiers.size(), 5u);
        prompts.records.clear();
    }

    // Chooses an entry of the table's context menu on the row of the
    // classifier, and waits for the kill it starts, if any, to end.
    void ChooseFromRow(const Classifier& classifier, int entry, bool wait = true)
    {
        TableView& table = *frame->TablePage();
        long row = -1;
        for (std::size_t i = 0; i < table.Rows().size(); ++i) {
            if (table.Rows()[i].classifier == classifier) {
                row = static_cast<long>(i);
            }
        }
        ASSERT_GE(row, 0) << classifier.ToString() << " is not in the table";
        const std::unique_ptr<wxMenu> menu = table.CreateContextMenu(row);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsEnabled(entry));
        wxCommandEvent event(wxEVT_MENU, entry);
        event.SetEventObject(menu.get());
        menu->ProcessEvent(event);
        if (wait) {
            ASSERT_TRUE(WaitUntil([this] { return !frame->KillRunning(); }));
        }
    }

    bool AnyKillScriptSent() const
    {
        for (const std::string& script : Scripts()) {
            if (script.find("kill targ") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TextFile world{FiveClassifierWorld()};
};

TEST_F(FrameKill, KillAllFromATableRowAsksThenDeletesTheAgentsAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    ASSERT_EQ(Query(TotalScript("2 15 1000")), "6");

    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);

    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message.utf8_string(),
              "Are you sure you want to delete all agents matching 2 15 1000 (Gadget) from " + sim->GameName() +
                  "?\n\nThe report counts 6 agents of it; all of them will be deleted. This can't be undone.\n\n"
                  "Pause agents and Slow timer can be undone: try one of them first.");
    EXPECT_EQ(messages[0].caption, "Kill All");
    EXPECT_EQ(messages[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    EXPECT_EQ(messages[0].parent, frame);
    EXPECT_EQ(Status(0).utf8_string(), "Deleted 6 matching agents for 2 15 1000 in " + sim->GameName() + ".");
    EXPECT_EQ(frame->TakenBeforeText(), "Taken before: killed 2 15 1000 (6 agents)");
    EXPECT_EQ(Query(TotalScript("2 15 1000")), "0");
    EXPECT_EQ(Query(TotalScript("2 16 1")), "10") << "other classifiers keep their agents";
    EXPECT_EQ(frame->Report().classifiers.size(), 5u) << "the report on display stays as it was";
}

TEST_F(FrameKill, KillPercentageFromATableRowDeletesThatShareAndReportsTheCount)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    prompts.numberAnswers = {50};
    ChooseFromRow({2, 16, 1}, TableView::ID_KILL_PERCENTAGE);

    const auto questions = prompts.Of(Kind::Number);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].message.utf8_string(),
              "Delete a random selection of agents matching 2 16 1 from " + sim->GameName() +
                  ".\n\nThe report counts 10 agents of it; the percentage you give of them will be deleted. "
                  "This can't be undone.\n\nPause agents and Slow timer can be undone: try one of them first.");
    EXPECT_EQ(questions[0].prompt, "&Percentage (%)");
    EXPECT_EQ(questions[0].caption, "Kill Percentage");
    EXPECT_EQ(questions[0].value, 50);
    EXPECT_EQ(questions[0].minimum, 1);
    EXPECT_EQ(questions[0].maximum, 100);
    EXPECT_EQ(questions[0].parent, frame);
    EXPECT_EQ(Status(0).utf8_string(), "Deleted 5 matching agents for 2 16 1 in " + sim->GameName() + ".");
    EXPECT_EQ(frame->TakenBeforeText(), "Taken before: killed 50% of 2 16 1 (5 agents)");
    EXPECT_EQ(Query(TotalScript("2 16 1")), "5");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FrameKill, NoAndCancelSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    const wxString before = Status(0);
    prompts.messageAnswers = {wxNO};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);
    prompts.numberAnswers = {-1};
    ChooseFromRow({2, 16, 1}, TableView::ID_KILL_PERCENTAGE);

    EXPECT_FALSE(AnyKillScriptSent());
    EXPECT_EQ(Query(TotalScript("2 15 1000")), "6");
    EXPECT_EQ(Query(TotalScript("2 16 1")), "10");
    EXPECT_EQ(Status(0), before);
    EXPECT_EQ(prompts.records.size(), 2u) << "the two questions and nothing else";
}

// The table offers no kill entries for these rows; the actions refuse them
// all the same, after asking, without sending anything.
TEST_F(FrameKill, RefusalsShowTheirTextAndSendNothing)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    struct Case {
        Classifier classifier;
        bool percentage;
        long answer;  // the number given to Kill Percentage
        const char* expected;
    };
    const Case cases[] = {
        {{4, 1, 1}, false, 0, "Couldn't delete objects matching 4 1 1.\n\n"},
        {{2, 1, 1}, false, 0, "Couldn't delete objects matching 2 1 1.\n\n"},
        {{2, 0, 5}, true, 50, "Couldn't delete objects matching 2 0 5.\n\n"},
        {{-2, 15, 1000}, true, 50, "Couldn't delete objects matching -2 15 1000.\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classifier.ToString());
        prompts.records.clear();
        if (c.percentage) {
            prompts.numberAnswers = {c.answer};
            frame->KillPercentage(c.classifier);
        } else {
            prompts.messageAnswers = {wxYES};
            frame->KillAll(c.classifier);
        }
        ASSERT_TRUE(WaitUntil([this] { return !frame->KillRunning(); }));
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), c.percentage ? 1u : 2u);
        const RecordingUserPrompts::Record& box = messages.back();
        EXPECT_EQ(box.message, wxString(c.expected) + kRefusal);
        EXPECT_EQ(box.caption, c.percentage ? "Kill Percentage" : "Kill All");
        EXPECT_EQ(box.style, wxOK | wxICON_ERROR);
        EXPECT_EQ(box.parent, frame);
    }

    // A percentage the number dialog would not give is refused as well.
    prompts.records.clear();
    prompts.numberAnswers = {150};
    frame->KillPercentage({2, 16, 1});
    ASSERT_TRUE(WaitUntil([this] { return !frame->KillRunning(); }));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].message, "Couldn't delete objects matching 2 16 1.\n\nEnter a percentage from 1 to 100.");

    EXPECT_FALSE(AnyKillScriptSent());
    EXPECT_EQ(Query(TotalScript("2 16 1")), "10");
}

TEST_F(FrameKill, EngineFailuresShowTheCommandsMessage)
{
    const std::string unconfirmed = BuildCountedKillAllScript({2, 15, 1000});
    const std::string noCount = BuildKillPercentageScript({2, 16, 1}, 50);
    ASSERT_NO_FATAL_FAILURE(CaptureWorld({"--answer", unconfirmed, "Done", "--answer", noCount, " "}));

    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);
    prompts.numberAnswers = {50};
    ChooseFromRow({2, 16, 1}, TableView::ID_KILL_PERCENTAGE);

    auto messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].message, "Couldn't delete objects matching 2 15 1000.\n\nDone");
    EXPECT_EQ(messages[1].caption, "Kill All");
    EXPECT_EQ(messages[2].message, "Couldn't delete objects matching 2 16 1.\n\nThe game returned no deletion count.");
    EXPECT_EQ(messages[2].caption, "Kill Percentage");
    EXPECT_EQ(messages[2].style, wxOK | wxICON_ERROR);

    // A report read from a file, with no game at all: the connection's own
    // text.
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("report.csv", SmallReportCsv())));
    PointAtNoEngine();
    prompts.records.clear();
    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);
    messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message.utf8_string(),
              "Are you sure you want to delete all agents matching 2 15 1000 (Example agent) from " + noEngineName +
                  "?\n\nThis can't be undone.\n\nPause agents and Slow timer can be undone: try one of them first.")
        << "a report without counts says nothing of how many";
    EXPECT_EQ(messages[1].message.utf8_string(), "Couldn't delete objects matching 2 15 1000.\n\n"
                                                 "No running Creatures engine found (tried: " +
                                                     noEngineName + ")");
}

// A kill goes to the engine the report on display came from, never to
// another game the connection finds or is set to now; when that engine has
// gone (or another process runs under its name) the kill is refused unsent.
TEST_F(FrameKill, AKillGoesOnlyToTheEngineTheReportCameFrom)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    const std::string captured = sim->GameName();
    const std::string gone = "Couldn't delete objects matching 2 15 1000.\n\n" + captured +
                             ": the game this report came from is no longer running.";

    // Another game runs and the connection is set to it, with auto-detection.
    Orvanta::Test::SimProcess other(Orvanta::Test::UniqueGameName(), {"--world", world.Path()});
    ASSERT_TRUE(other.IsReady()) << other.Error();
    RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
    settings.serverName = other.GameName();
    settings.autoDetectGame = true;
    frame->Connection().SetSettings(settings);

    // While the captured engine runs, the kill reaches it alone.
    prompts.messageAnswers = {wxYES};
    ChooseFromRow({3, 5, 7}, TableView::ID_KILL_ALL);
    EXPECT_EQ(Query(TotalScript("3 5 7")), "0");
    EXPECT_EQ(frame->Connection().GetSettings().serverName, other.GameName()) << "the settings stay";
    EXPECT_TRUE(frame->Connection().GetSettings().autoDetectGame);

    // The same name served by a new process: refused.
    sim.reset();
    sim = std::make_unique<Orvanta::Test::SimProcess>(captured, std::vector<std::string>{"--world", world.Path()});
    ASSERT_TRUE(sim->IsReady()) << sim->Error();
    prompts.records.clear();
    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].message.BeforeFirst('\n').utf8_string(),
              "Are you sure you want to delete all agents matching 2 15 1000 (Gadget) from " + captured + "?");
    EXPECT_EQ(Messages()[1].message.utf8_string(), gone);
    EXPECT_FALSE(AnyKillScriptSent());

    // The engine gone altogether: refused, and the other game untouched.
    sim.reset();
    prompts.records.clear();
    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1].message.utf8_string(), gone);
    for (const std::string& script : Orvanta::Test::ReceivedScripts(other)) {
        EXPECT_EQ(script.find("kill targ"), std::string::npos) << script;
    }
    EXPECT_EQ(Orvanta::Test::QueryEngine(other.GameName(), TotalScript("2 15 1000")), "6");
}

// The game's own 8-bit text in a failure keeps its letters, the box its
// words, and a control character in it is shown escaped.
TEST_F(FrameKill, TheGamesWindows1252TextIsShownInTheBox)
{
    const std::string script = BuildCountedKillAllScript({2, 15, 1000});
    ASSERT_NO_FATAL_FAILURE(CaptureWorld({"--answer", script, "Fehler f\xFCr \x1B[2J"}));
    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].message, wxString::FromUTF8("Couldn't delete objects matching 2 15 1000.\n\n"
                                                      "Fehler f\xC3\xBCr \\x1B[2J"));
}

// A kill during a capture waits for the worker's command, then runs; the
// capture goes on.
TEST_F(FrameKill, AKillDuringACaptureRunsBetweenTheWorkersCommands)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    RunProfile(100000);
    ASSERT_TRUE(WaitUntil([&] { return Status(0).StartsWith("Profiling... "); }));

    prompts.messageAnswers = {wxYES};
    ChooseFromRow({3, 5, 7}, TableView::ID_KILL_ALL);
    // The worker's next progress may already have taken the status line on a
    // slow machine; the kill's own words are the other tests' to check.
    const std::string status = Status(0).utf8_string();
    EXPECT_TRUE(status == "Deleted 4 matching agents for 3 5 7 in " + sim->GameName() + "." ||
                status.rfind("Profiling... ", 0) == 0)
        << status;
    EXPECT_EQ(Query(TotalScript("3 5 7")), "0");
    EXPECT_TRUE(frame->WorkerRunning());

    // The worker's next progress takes the status line again.
    ASSERT_TRUE(WaitUntil([&] { return Status(0).StartsWith("Profiling... "); }));
    Command(ID_STOP_PROFILE);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(Status(0), "Profiling stopped.");
}

#if !defined(_WIN32)
// A kill the game doesn't answer runs off the GUI thread: the window goes on
// answering with the strip and Stop up; Stop stops waiting, and the outcome
// still reaches the status line when the command ends.
TEST_F(FrameKill, AKillTheGameDoesntAnswerLeavesTheWindowAnsweringAndStopStopsWaiting)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
    settings.timeoutMs = 1500;
    frame->Connection().SetSettings(settings);
    ASSERT_EQ(::kill(static_cast<pid_t>(sim->Pid()), SIGSTOP), 0);

    prompts.messageAnswers = {wxYES};
    const auto start = std::chrono::steady_clock::now();
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL, false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(700)) << "the menu returned at once";
    EXPECT_TRUE(frame->KillRunning());
    EXPECT_TRUE(frame->ProgressPanel()->IsShown());
    const std::string waiting = "Deleting agents matching 2 15 1000 in " + sim->GameName() + "...";
    EXPECT_EQ(frame->ProgressLabel()->GetLabel().utf8_string(), waiting);
    EXPECT_EQ(Status(0).utf8_string(), waiting);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_STOP_PROFILE));

    // Another kill meanwhile is turned away with a word.
    prompts.records.clear();
    ChooseFromRow({3, 5, 7}, TableView::ID_KILL_ALL, false);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].message, "A kill is still running; wait for it to end.");

    Command(ID_STOP_PROFILE);
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
    EXPECT_EQ(Status(0), "Stopped waiting for Kill All; the game may still delete the agents.");
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_STOP_PROFILE));

    // The time-out ends the command; its outcome goes to the status line,
    // without a box.
    prompts.records.clear();
    ASSERT_TRUE(WaitUntil([this] { return !frame->KillRunning(); }, std::chrono::seconds(10)));
    ::kill(static_cast<pid_t>(sim->Pid()), SIGCONT);
    EXPECT_TRUE(Status(0).StartsWith("Couldn't delete objects matching 2 15 1000.")) << Status(0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(frame->ProgressPanel()->IsShown());
}

// Closing the window while a kill waits for the game ends within one
// time-out.
TEST_F(FrameKill, ClosingTheWindowDuringAKillWaitsOneTimeOutAtMost)
{
    ASSERT_NO_FATAL_FAILURE(CaptureWorld());
    RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
    settings.timeoutMs = 1000;
    frame->Connection().SetSettings(settings);
    ASSERT_EQ(::kill(static_cast<pid_t>(sim->Pid()), SIGSTOP), 0);
    prompts.messageAnswers = {wxYES};
    ChooseFromRow({2, 15, 1000}, TableView::ID_KILL_ALL, false);
    ASSERT_TRUE(frame->KillRunning());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(frame->Close(false));
    const auto took = std::chrono::steady_clock::now() - start;
    ::kill(static_cast<pid_t>(sim->Pid()), SIGCONT);
    EXPECT_FALSE(frame->KillRunning());
    // Connecting and the command's own wait, each within the time-out.
    EXPECT_LT(took, std::chrono::milliseconds(2700));
    wxTheApp->ProcessIdle();
    frame = nullptr;
    sim.reset();
}
#endif

}  // namespace

}  // namespace Orvanta
