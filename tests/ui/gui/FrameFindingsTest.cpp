// The Findings page in the main window: fed on every report shown, and its
// Kill button going the way the table's Kill All goes.

#include "FrameTestSupport.h"

#include "diagnosis/Findings.h"
#include "ui/FrameHistory.h"
#include "views/ChartPage.h"
#include "views/FindingsPanel.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace Orvanta {

namespace {

using Kind = RecordingUserPrompts::Kind;

// One classifier takes 0.6 of a tick, far more than all the others.
std::string DominantReportCsv()
{
    return "Profile ticks: 600 Average PACE: 1.00 \n"
           "\n"
           "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
           "2 15 1000 (Lift cabin), 7200, 12, 0.05, 0.6\n"
           "1 2 3, 24000, 20, 0.0025, 0.05\n"
           "\n"
           "Total average time spent on agent updates: 0.65 \n";
}

// A world at ease: small times, PACE below 1.
std::string QuietReportCsv()
{
    return "Profile ticks: 600 Average PACE: 0.90 \n"
           "\n"
           "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
           "2 15 1000 (Lift cabin), 1200, 2, 0.001, 0.002\n"
           "1 2 3, 24000, 20, 0.0001, 0.002\n"
           "\n"
           "Total average time spent on agent updates: 0.004 \n";
}

class FrameFindings : public FrameTest {
protected:
    FindingsPanel& Page() const { return *frame->FindingsPage(); }

    // Draws the page as on the screen, so that its buttons have their places.
    void DrawPage()
    {
        const wxSize size(900, 560);
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc = ChartPage::CreateGraphicsContext(dc);
        ASSERT_NE(gc, nullptr);
        Page().DrawPage(*gc, size);
    }
};

TEST_F(FrameFindings, IsTheLastPageAndFollowsTheReportShown)
{
    MakeFrame();
    wxNotebook& notebook = *frame->Notebook();
    ASSERT_EQ(notebook.GetPage(notebook.GetPageCount() - 1), frame->FindingsPage());
    EXPECT_EQ(notebook.GetPageText(notebook.GetPageCount() - 1), "Findings");
    EXPECT_TRUE(Page().Findings().empty());

    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("dominant.csv", DominantReportCsv())));
    ASSERT_FALSE(Page().Findings().empty());
    const Finding& first = Page().Findings().front();
    EXPECT_EQ(first.kind, FindingKind::DominantClassifier);
    ASSERT_EQ(first.classifiers.size(), 1u);
    EXPECT_EQ(first.classifiers[0], (Classifier{2, 15, 1000}));

    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("quiet.csv", QuietReportCsv())));
    EXPECT_TRUE(Page().Findings().empty());

    // A second capture of the same world: the findings draw on both runs.
    auto capture = [](double time) {
        ProfileReport run;
        run.source = "Meadow";
        run.averagePace = 1.0;
        ClassifierStats row;
        row.classifier = Classifier{2, 15, 1000};
        row.updatesPerTick = 12;
        row.timePerTick = time;
        run.classifiers = {row};
        run.totalAgentTime = time;
        return std::make_shared<const ProfileReport>(run);
    };
    for (const double time : {0.6, 0.62}) {
        const auto run = capture(time);
        ASSERT_TRUE(frame->History().TakeCapture(run));
        frame->ShowReport(run);
    }
    ASSERT_FALSE(Page().Findings().empty());
    EXPECT_EQ(Page().Findings().front().kind, FindingKind::DominantClassifier);
    EXPECT_NE(Page().Findings().front().evidence.find("median of 2 runs"), std::string::npos)
        << Page().Findings().front().evidence;
}

TEST_F(FrameFindings, KillAsksAsTheTablesKillAllDoes)
{
    MakeFrame();
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("dominant.csv", DominantReportCsv())));
    ASSERT_NO_FATAL_FAILURE(DrawPage());
    std::optional<std::size_t> kill;
    const FindingsPageLayout& layout = Page().LastLayout();
    for (std::size_t i = 0; i < layout.buttons.size() && !kill; ++i) {
        if (layout.buttons[i].action == FindingAction::Kill && layout.buttons[i].finding == 0) {
            kill = i;
        }
    }
    ASSERT_TRUE(kill.has_value());

    prompts.records.clear();
    prompts.messageAnswers.push_back(wxNO);
    Page().PressButton(*kill);
    const auto messages = prompts.Of(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Kill All");
    EXPECT_NE(messages[0].message.Find("2 15 1000"), wxNOT_FOUND) << messages[0].message;
    // Answered no: nothing runs.
    EXPECT_FALSE(frame->KillRunning());
}

// The frame's own actions are offered, measuring without rendering too; it
// asks first, and a No runs nothing.
TEST_F(FrameFindings, TheFramesOwnActionsAreOffered)
{
    MakeFrame();
    const auto offers = [this](FindingAction wanted) {
        const std::vector<FindingAction>& actions = Page().Findings().front().actions;
        return std::find(actions.begin(), actions.end(), wanted) != actions.end();
    };
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("dominant.csv", DominantReportCsv())));
    ASSERT_FALSE(Page().Findings().empty());
    EXPECT_TRUE(offers(FindingAction::Kill));
    EXPECT_TRUE(offers(FindingAction::ShowScripts));
    EXPECT_TRUE(offers(FindingAction::Pause));

    prompts.messageAnswers.push_back(wxNO);
    frame->RunFindingAction(FindingAction::MeasureWithoutRendering, std::nullopt);
    ASSERT_EQ(prompts.Of(RecordingUserPrompts::Kind::Message).size(), 1u);
    EXPECT_EQ(prompts.records.back().caption, "Measure without rendering");
    EXPECT_FALSE(frame->WorkerRunning());
    prompts.records.clear();

    // Pause from a finding is the table's Pause agents: refused for the
    // pointer before anything is sent.
    frame->RunFindingAction(FindingAction::Pause, Classifier{2, 1, 1});
    ASSERT_EQ(prompts.Of(RecordingUserPrompts::Kind::Message).size(), 1u);
    EXPECT_EQ(prompts.records.back().message,
              "Couldn't pause the agents of 2 1 1.\n\n"
              "Changes are disabled for creatures, the mouse pointer, and wildcard classifiers.");
}

}  // namespace

}  // namespace Orvanta
