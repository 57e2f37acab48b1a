// Profile > Watch against the stand-in engine run as a separate process: the
// Watch page's ranking, a slow stretch profiled by itself into History with
// its notice, the game going away and coming back, and the kill actions of a
// ranked classifier. The watch runs a hundred times faster than the program
// does, so a minute of it takes under a second.

#include "CaptureFrameTest.h"

#include "ui/FrameHistory.h"
#include "ui/FrameWatch.h"
#include "ui/MenuIds.h"
#include "ui/dialogs/WatchSettingsDialog.h"
#include "views/FindingsPanel.h"
#include "views/TableView.h"
#include "views/WatchPanel.h"

#include <wx/confbase.h>
#include <wx/infobar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <tuple>

namespace Orvanta {

namespace {

using WatchFrame = CaptureFrameTest;

constexpr int kSpeedUp = 100;

// Eggs hatch ten a second and never die; the doors stay.
const char* const kPilingWorld = "world-name Piling\n"
                                 "engine-work 5000\n"
                                 "agents 2 1 1 1 pointer 30 name=Hand\n"
                                 "agents 2 10 1 2 simple 300 births=600 name=Egg\n"
                                 "agents 3 1 1 20 simple 100 name=Door\n";

void ShowPageOf(OrvantaFrame& frame, wxWindow* page)
{
    wxNotebook& notebook = *frame.Notebook();
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i) {
        if (notebook.GetPage(i) == page) {
            notebook.SetSelection(i);
        }
    }
}

// A run of a world in History: eggs that grow by 40 each 20 minutes beside
// doors that stay.
std::shared_ptr<const ProfileReport> MeadowRun(int run)
{
    auto report = std::make_shared<ProfileReport>();
    report->profileTicks = 400;
    report->averagePace = 0.8 + 0.02 * run;
    report->source = "Meadow";
    report->capturedAt = CaptureTime(std::chrono::milliseconds(1'700'000'000'000)) + std::chrono::minutes(20 * run);
    for (const auto& [classifier, name, agents] :
         {std::tuple{Classifier{2, 10, 1}, "Egg", 100 + 40 * run}, std::tuple{Classifier{3, 1, 1}, "Door", 20},
          std::tuple{Classifier{2, 1, 1}, "Hand", 1}}) {
        ClassifierStats row;
        row.classifier = classifier;
        row.name = name;
        row.worldCount = agents;
        row.updatesPerTick = agents;
        row.totalUpdates = 400 * agents;
        row.timePerUpdate = 0.0004;
        row.timePerTick = 0.0004 * agents;
        report->classifiers.push_back(row);
        report->totalAgentTime += row.timePerTick;
    }
    return report;
}

bool MenuChecked(const OrvantaFrame& frame)
{
    return frame.GetMenuBar()->IsChecked(ID_WATCH);
}

std::string PageNotice(const OrvantaFrame& frame)
{
    return frame.WatchPage()->Notice();
}

TEST_F(WatchFrame, ThePilingClassifierRanksFirstAndASlowStretchIsFiledInHistory)
{
    MakeCaptureFrame(kSpeedUp);
    FrameWatch& watch = frame->Watch();
    watch.SetSpeedUp(kSpeedUp);
    // Any PACE of this world is a slow stretch after a second.
    watch.SetChoice(WatchChoice{1, 0.05, 1, 60});
    const TextFile world(kPilingWorld);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "100"}));

    Command(ID_WATCH, true);
    ASSERT_TRUE(watch.Running());
    EXPECT_TRUE(MenuChecked(*frame));
    WatchPanel& page = *frame->WatchPage();
    EXPECT_EQ(page.State().rfind("Watching: a poll every 1 s. A stretch of PACE above 0.05 for 1 s", 0), 0u)
        << page.State();

    // The stretch's profile, filed like a capture and announced.
    ASSERT_TRUE(WaitUntil([&] { return frame->History().Runs().Size() == 1; }));
    const ProfileReport& filed = frame->History().Runs().Report(0);
    EXPECT_TRUE(std::regex_match(filed.captureReason, std::regex(R"(PACE \d+\.\d\d for \d+ s)")))
        << filed.captureReason;
    EXPECT_GE(filed.profileTicks, 60);
    EXPECT_TRUE(watch.NoticeBar()->IsShown());
    EXPECT_EQ(PageNotice(*frame), "A slow stretch was profiled (" + filed.captureReason + ") and filed in History.");

    // Growth figures need two minutes of the watch.
    ASSERT_TRUE(WaitUntil([&] { return !page.Ranking().empty() && page.Ranking()[0].growth.growsSteadily; }));
    const WatchRankRow& first = page.Ranking()[0];
    EXPECT_EQ(first.name, "Egg");
    EXPECT_EQ(first.classifier, (Classifier{2, 10, 1}));
    EXPECT_GT(first.growth.perHour, 0.0);
    for (const WatchRankRow& row : page.Ranking()) {
        EXPECT_FALSE(row.name != "Egg" && row.growth.growsSteadily) << row.name;
    }
    EXPECT_GE(page.Series().Points().size(), 5u);

    // The notice's button shows the stretch's report, wherever the display was.
    frame->History().ChooseRun(frame->History().Runs().Id(0));
    wxCommandEvent show(wxEVT_BUTTON, wxID_HIGHEST + 71);
    show.SetEventObject(watch.NoticeBar());
    watch.NoticeBar()->ProcessWindowEvent(show);
    EXPECT_EQ(frame->Report().captureReason, filed.captureReason);
    EXPECT_EQ(Status(0), "Showing the profile of the slow stretch (" + filed.captureReason + ").");
    EXPECT_FALSE(watch.NoticeBar()->IsShown());

    // The watch's polls never reset the profiler: only the one capture did.
    const std::vector<std::string> scripts = Scripts();
    EXPECT_EQ(std::count(scripts.begin(), scripts.end(), "dbg: cpro"), 1);

    Command(ID_WATCH, false);
    ASSERT_TRUE(WaitUntil([&] { return !watch.Running(); }));
    EXPECT_FALSE(MenuChecked(*frame));
    EXPECT_EQ(page.State(), "Not watching. Profile > Watch starts watching again.");
}

// While the watch counts the world on display, the table's Growth/h and the
// piling finding come from its counts, and say so.
TEST_F(WatchFrame, TheTablesGrowthAndThePilingFindingComeFromTheWatch)
{
    MakeCaptureFrame(kSpeedUp);
    FrameWatch& watch = frame->Watch();
    watch.SetSpeedUp(kSpeedUp);
    // The stretch's capture puts a report of the world on display.
    watch.SetChoice(WatchChoice{1, 0.05, 1, 60});
    const TextFile world(kPilingWorld);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "100"}));
    Command(ID_WATCH, true);
    ASSERT_TRUE(WaitUntil([&] { return frame->History().Runs().Size() == 1; }));
    ASSERT_EQ(frame->Report().source, "Piling");

    // One run in History gives no growth: the column is the watch's.
    const TableRunColumns& columns = frame->TablePage()->RunColumns();
    const auto growthColumn = [&]() -> int {
        const auto& kinds = columns.Kinds();
        const auto found = std::find(kinds.begin(), kinds.end(), TableRunColumns::Kind::Growth);
        return found == kinds.end() ? -1 : static_cast<int>(found - kinds.begin());
    };
    ASSERT_TRUE(WaitUntil([&] {
        const auto eggs = columns.Growth().find(Classifier{2, 10, 1});
        return growthColumn() >= 0 && eggs != columns.Growth().end() && eggs->second > 0.0;
    }));
    EXPECT_NE(std::string(columns.Tooltip(growthColumn())).find("from the watch of this world running now"),
              std::string::npos);
    EXPECT_EQ(frame->WatchPage()->RankingSource(), "from the watch, last hour");

    // The findings name the eggs' piling with the watch's counts.
    const auto piling = [&]() -> std::optional<Finding> {
        for (const Finding& finding : frame->FindingsPage()->Findings()) {
            if (finding.kind == FindingKind::PilingUp &&
                finding.classifiers == std::vector<Classifier>{Classifier{2, 10, 1}}) {
                return finding;
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(WaitUntil([&] { return piling().has_value(); }));
    const Finding finding = *piling();
    EXPECT_EQ(finding.title, "Egg (2 10 1) keeps growing in number");
    EXPECT_NE(finding.evidence.find("of the watch ("), std::string::npos) << finding.evidence;
    EXPECT_NE(finding.evidence.find(" an hour"), std::string::npos) << finding.evidence;
    EXPECT_NE(finding.certaintyReason.find("watch"), std::string::npos) << finding.certaintyReason;

    // Pictures of the finding for a person to look at, with ORVANTA_FRAME_SHOTS set.
    if (const std::string directory = ShotDirectory(); !directory.empty()) {
        frame->Move(0, 0);
        ShowPageOf(*frame, frame->FindingsPage());
        SaveScreenshot(*frame, directory + "/findings-watch.png");
        frame->GetMenuBar()->Check(ID_DARK_MODE, true);
        Command(ID_DARK_MODE, true);
        SaveScreenshot(*frame, directory + "/findings-watch-dark.png");
    }

    // Stopped, the column goes back to History, which has too few runs.
    Command(ID_WATCH, false);
    ASSERT_TRUE(WaitUntil([&] { return !watch.Running(); }));
    EXPECT_EQ(growthColumn(), -1);
}

TEST_F(WatchFrame, WatchingGoesOnWhenTheGameClosesAndComesBack)
{
    MakeCaptureFrame(kSpeedUp);
    FrameWatch& watch = frame->Watch();
    watch.SetSpeedUp(kSpeedUp);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "100"}));
    const std::string game = sim->GameName();
    Command(ID_WATCH, true);
    const WatchPanel& page = *frame->WatchPage();
    ASSERT_TRUE(WaitUntil([&] { return page.Series().Points().size() >= 3; }));

    sim.reset();
    ASSERT_TRUE(WaitUntil([&] { return PageNotice(*frame).rfind("The game isn't answering", 0) == 0; }))
        << PageNotice(*frame);
    EXPECT_NE(PageNotice(*frame).find("Watching goes on and picks the game up again when it is back."),
              std::string::npos);
    EXPECT_TRUE(watch.Running());
    EXPECT_EQ(Status(1), "Disconnected");
    const std::size_t before = page.Series().Points().size();

    sim = std::make_unique<Orvanta::Test::SimProcess>(game, std::vector<std::string>{"--tick-rate", "100"});
    ASSERT_TRUE(sim->IsReady()) << sim->Error();
    ASSERT_TRUE(WaitUntil([&] { return page.Series().Points().size() > before; }));
    EXPECT_EQ(PageNotice(*frame).rfind("The game was started again", 0), 0u) << PageNotice(*frame);
    EXPECT_TRUE(page.Series().Points().back().afterGap);
    EXPECT_EQ(Status(1), "Connected");
}

TEST_F(WatchFrame, ARankedClassifierOffersTheKillActionsOfTheTable)
{
    MakeCaptureFrame(kSpeedUp);
    frame->Watch().SetSpeedUp(kSpeedUp);
    const TextFile world(kPilingWorld);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path()}));
    Command(ID_WATCH, true);
    WatchPanel& page = *frame->WatchPage();
    ASSERT_TRUE(WaitUntil([&] { return page.Ranking().size() >= 3; }));
    const auto rowOf = [&](const Classifier& classifier) {
        const auto& ranking = page.Ranking();
        return static_cast<std::size_t>(
            std::find_if(ranking.begin(), ranking.end(),
                         [&](const WatchRankRow& row) { return row.classifier == classifier; }) -
            ranking.begin());
    };

    // The pointer can't be killed; the eggs can, and Kill All asks first.
    const std::unique_ptr<wxMenu> pointer = page.CreateContextMenu(rowOf(Classifier{2, 1, 1}));
    ASSERT_NE(pointer, nullptr);
    const wxMenuItem* pointerKill = pointer->FindItemByPosition(0);
    EXPECT_EQ(pointerKill->GetItemLabelText(), "Kill All");
    EXPECT_FALSE(pointerKill->IsEnabled());
    const std::unique_ptr<wxMenu> eggs = page.CreateContextMenu(rowOf(Classifier{2, 10, 1}));
    ASSERT_NE(eggs, nullptr);
    ASSERT_TRUE(eggs->FindItemByPosition(0)->IsEnabled());
    EXPECT_EQ(eggs->FindItemByPosition(1)->GetItemLabelText(), "Kill Percentage...");
    EXPECT_EQ(page.CreateContextMenu(page.Ranking().size()), nullptr);

    prompts.records.clear();
    prompts.messageAnswers.push_back(wxNO);
    wxCommandEvent kill(wxEVT_MENU, eggs->FindItemByPosition(0)->GetId());
    eggs->ProcessEvent(kill);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Kill All");
    EXPECT_NE(messages[0].message.Find("2 10 1"), wxNOT_FOUND);
}

// Profile > Watch settings: a field out of its limits keeps the dialog open
// with the problem said and that field focused; the values accepted are the
// next watch's and are kept in the settings file.
TEST_F(WatchFrame, WatchSettingsAreCheckedBeforeTheyAreKept)
{
    MakeCaptureFrame();
    std::vector<wxString> problems;
    prompts.modalHandler = [&](wxDialog& shown) {
        auto* dialog = dynamic_cast<WatchSettingsDialog*>(&shown);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected the Watch settings dialog";
            return static_cast<int>(wxID_CANCEL);
        }
        EXPECT_EQ(dialog->Field(WatchSettingsField::Interval)->GetValue(), "5");
        EXPECT_EQ(dialog->Field(WatchSettingsField::PaceAbove)->GetValue(), "1.2");
        EXPECT_EQ(dialog->Field(WatchSettingsField::ForAtLeast)->GetValue(), "30");
        EXPECT_EQ(dialog->Field(WatchSettingsField::CaptureTicks)->GetValue(), "400");
        dialog->Field(WatchSettingsField::Interval)->SetValue("2");
        dialog->Field(WatchSettingsField::PaceAbove)->SetValue("0");
        EXPECT_FALSE(dialog->Accept());
        // The sentence as wrapped to the dialog's width.
        wxString problem = dialog->ProblemText()->GetLabel();
        problem.Replace("\n", " ");
        problems.push_back(problem);
        dialog->Field(WatchSettingsField::PaceAbove)->SetValue("1.5");
        dialog->Field(WatchSettingsField::CaptureTicks)->SetValue("800");
        EXPECT_TRUE(dialog->Accept());
        return static_cast<int>(wxID_OK);
    };
    Command(ID_WATCH_SETTINGS);
    prompts.modalHandler = nullptr;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].StartsWith("Capture when PACE stays above: give a number from 0.01 to 100")) << problems[0];
    EXPECT_EQ(frame->Watch().Choice(), (WatchChoice{2, 1.5, 30, 800}));

    const std::unique_ptr<wxConfigBase> stored = ReopenSettings();
    EXPECT_EQ(stored->ReadLong("/watch/intervalSeconds", 0), 2);
    EXPECT_EQ(stored->ReadLong("/watch/paceAboveHundredths", 0), 150);
    EXPECT_EQ(stored->ReadLong("/watch/captureTicks", 0), 800);
    // A new window starts from them.
    MakeCaptureFrame();
    EXPECT_EQ(frame->Watch().Choice(), (WatchChoice{2, 1.5, 30, 800}));
}

// The engine has one profiler: a profile isn't started while the watch
// profiles a slow stretch, and the watch waits while a profile runs.
TEST_F(WatchFrame, RunProfileAndTheWatchsCapturesTakeTurns)
{
    MakeCaptureFrame(10);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "100"}));
    ProfilerTurns& turns = frame->Watch().Turns();
    ASSERT_EQ(turns.TryBegin(), "");
    RunProfile(60);
    EXPECT_FALSE(frame->WorkerRunning());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].message.StartsWith("The watch is profiling a slow stretch right now."));
    turns.End();

    RunProfile(60);
    ASSERT_TRUE(frame->WorkerRunning());
    EXPECT_NE(turns.TryBegin().find("in use by a profile started from Profile > Run profile"), std::string::npos);
    EXPECT_EQ(turns.OwnCapturesBegun(), 1u);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(turns.TryBegin(), "");
    turns.End();
}

// Without a watch, "What piles up" comes from History's runs of the world on
// display, and the findings judge its piling by them.
TEST_F(WatchFrame, WhatPilesUpComesFromHistorysRunsWithoutAWatch)
{
    MakeCaptureFrame();
    for (int run = 0; run < 6; ++run) {
        const std::shared_ptr<const ProfileReport> report = MeadowRun(run);
        if (frame->History().TakeCapture(report)) {
            frame->ShowReport(report);
        }
    }
    const WatchPanel& page = *frame->WatchPage();
    ASSERT_EQ(page.Ranking().size(), 3u);
    EXPECT_EQ(page.Ranking()[0].name, "Egg");
    EXPECT_TRUE(page.Ranking()[0].growth.growsSteadily);
    EXPECT_NEAR(page.Ranking()[0].growth.perHour, 120.0, 1e-6);
    EXPECT_EQ(page.Ranking()[0].agents, 300);
    EXPECT_EQ(page.RankingSource(), "from 6 runs in History over 2 h");
    EXPECT_NE(std::string(frame->TablePage()->RunColumns().Tooltip(0)).find("from 6 runs in History"),
              std::string::npos);

    std::optional<Finding> piling;
    for (const Finding& finding : frame->FindingsPage()->Findings()) {
        if (finding.kind == FindingKind::PilingUp) {
            piling = finding;
        }
    }
    ASSERT_TRUE(piling.has_value());
    EXPECT_EQ(piling->classifiers, (std::vector<Classifier>{Classifier{2, 10, 1}}));
    EXPECT_NE(piling->evidence.find("over 6 runs of this world in History"), std::string::npos) << piling->evidence;
    EXPECT_EQ(piling->certainty, Certainty::Likely);

    if (const std::string directory = ShotDirectory(); !directory.empty()) {
        frame->Move(0, 0);
        ShowPageOf(*frame, frame->WatchPage());
        SaveScreenshot(*frame, directory + "/watch-runs.png");
        ShowPageOf(*frame, frame->FindingsPage());
        SaveScreenshot(*frame, directory + "/findings-runs.png");
        frame->GetMenuBar()->Check(ID_DARK_MODE, true);
        Command(ID_DARK_MODE, true);
        SaveScreenshot(*frame, directory + "/findings-runs-dark.png");
        ShowPageOf(*frame, frame->WatchPage());
        SaveScreenshot(*frame, directory + "/watch-runs-dark.png");
    }
}

// Pictures of the Watch page for a person to look at, in both themes, after
// a few minutes of a watch with a slow stretch profiled. Set
// ORVANTA_FRAME_SHOTS to a directory to write them; without it the test is
// skipped.
TEST_F(WatchFrame, PicturesOfTheWatchPage)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to write the pictures";
    }
    MakeCaptureFrame(kSpeedUp);
    frame->Move(0, 0);
    FrameWatch& watch = frame->Watch();
    watch.SetSpeedUp(kSpeedUp);
    watch.SetChoice(WatchChoice{1, 0.3, 20, 60});
    const TextFile world(kPilingWorld);
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--world", world.Path(), "--tick-rate", "100"}));
    Command(ID_WATCH, true);
    wxNotebook& notebook = *frame->Notebook();
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i) {
        if (notebook.GetPage(i) == frame->WatchPage()) {
            notebook.SetSelection(i);
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return frame->WatchPage()->Series().Points().size() >= 400; }));
    SaveScreenshot(*frame, directory + "/watch.png");
    frame->GetMenuBar()->Check(ID_DARK_MODE, true);
    Command(ID_DARK_MODE, true);
    frame->WatchPage()->SetSpan(WatchSpan::All);
    SaveScreenshot(*frame, directory + "/watch-dark.png");
}

}  // namespace

}  // namespace Orvanta
