// Pictures of a capture for a person to look at: the progress strip while the
// worker waits for the ticks, and the report it brought. Set
// ORVANTA_FRAME_SHOTS to a directory to write them; without it the test is
// skipped.

#include "CaptureFrameTest.h"

#include "ui/logic/KillTexts.h"

#include "ui/MenuIds.h"
#include "ui/UserPrompts.h"

#include <wx/msgdlg.h>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <csignal>

namespace Orvanta {

namespace {

using FrameCaptureScreenshot = CaptureFrameTest;

TEST_F(FrameCaptureScreenshot, ProgressStripAndTheCapturedReport)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to write the pictures";
    }
    MakeCaptureFrame();
    frame->Move(0, 0);
    // The built-in world at the engine's normal pace: a sixth of the way
    // after the first poll.
    ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "20"}));
    RunProfile(120);
    ASSERT_TRUE(WaitUntil([&] { return frame->ProgressGauge()->GetValue() > 0; }));
    SaveScreenshot(*frame, directory + "/capture-progress.png");
    frame->GetMenuBar()->Check(ID_DARK_MODE, true);
    Command(ID_DARK_MODE, true);
    SaveScreenshot(*frame, directory + "/capture-progress-dark.png");

    ASSERT_TRUE(WaitForIdle());
    ASSERT_FALSE(frame->Report().classifiers.empty());
    SaveScreenshot(*frame, directory + "/capture-report.png");
}

// The error box of a failed capture whose engine wrote its error in
// Windows-1252 with a control character, in both themes. The box is shown
// as the toolkit's generic box, with the same text.
TEST_F(FrameCaptureScreenshot, ErrorBoxWithTheGamesOwnText)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to write the pictures";
    }
    for (const bool dark : {false, true}) {
        MakeCaptureFrame(10);
        frame->Move(0, 0);
        if (dark) {
            frame->GetMenuBar()->Check(ID_DARK_MODE, true);
            Command(ID_DARK_MODE, true);
        }
        ASSERT_NO_FATAL_FAILURE(StartEngine({"--world-name", "Welt f\xFCr Tests", "--answer", "dbg: cpro",
                                             "Fehler in Skript f\xFCr \x93Gr\xFCnes Ding\x94 \x1B[2J"}));
        prompts.records.clear();
        RunProfile(5);
        ASSERT_TRUE(WaitForIdle());
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        wxGenericMessageDialog box(frame, messages[0].message, messages[0].caption, wxOK | wxICON_ERROR);
        const std::string path = directory + (dark ? "/capture-error-dark.png" : "/capture-error.png");
        // The picture is taken from inside the box's modal loop, which then ends.
        wxTheApp->CallAfter([&] {
            Settle(std::chrono::milliseconds(700));
            const wxRect rect = frame->GetScreenRect().Union(box.GetScreenRect());
            const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage \"%s\"",
                                                      rect.width, rect.height, rect.x, rect.y, path);
            EXPECT_EQ(wxExecute(command, wxEXEC_SYNC), 0);
            box.EndModal(wxID_OK);
        });
        box.ShowModal();
    }
}

#if !defined(_WIN32)
// Kill All's question, which names the game, and the strip while the game
// doesn't answer the kill, in both themes.
TEST_F(FrameCaptureScreenshot, KillQuestionAndTheStripWhileTheGameIsSlow)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to write the pictures";
    }
    for (const bool dark : {false, true}) {
        MakeCaptureFrame(10);
        frame->Move(0, 0);
        if (dark) {
            frame->GetMenuBar()->Check(ID_DARK_MODE, true);
            Command(ID_DARK_MODE, true);
        }
        ASSERT_NO_FATAL_FAILURE(StartEngine({"--tick-rate", "1000"}));
        RunProfile(20);
        ASSERT_TRUE(WaitForIdle());
        ASSERT_FALSE(frame->Report().classifiers.empty());
        const std::string suffix = dark ? "-dark.png" : ".png";

        WxUserPrompts toolkit;
        const wxString question = wxString::FromUTF8(KillAllQuestion({"2 15 1000", "Gadget", sim->GameName(), 6}));
        wxTheApp->CallAfter([&] {
            Settle(std::chrono::milliseconds(700));
            wxWindow* box = nullptr;
            for (wxWindow* window : wxTopLevelWindows) {
                if (window != frame && window->IsShown()) {
                    box = window;
                }
            }
            ASSERT_NE(box, nullptr);
            const wxRect rect = frame->GetScreenRect().Union(box->GetScreenRect());
            const wxString path = directory + "/kill-question" + suffix;
            const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage \"%s\"",
                                                      rect.width, rect.height, rect.x, rect.y, path);
            EXPECT_EQ(wxExecute(command, wxEXEC_SYNC), 0);
            dynamic_cast<wxDialog*>(box)->EndModal(wxID_NO);
        });
        toolkit.ShowMessage(frame, question, "Kill All", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);

        RoveraviDirezudada::ConnectionSettings settings = frame->Connection().GetSettings();
        settings.timeoutMs = 1000;
        frame->Connection().SetSettings(settings);
        ASSERT_EQ(::kill(static_cast<pid_t>(sim->Pid()), SIGSTOP), 0);
        prompts.messageAnswers = {wxYES};
        frame->KillAll(frame->Report().classifiers[0].classifier);
        Settle(std::chrono::milliseconds(300));
        EXPECT_TRUE(frame->KillRunning());
        EXPECT_TRUE(frame->ProgressPanel()->IsShown());
        SaveScreenshot(*frame, directory + "/kill-waiting" + suffix);
        ::kill(static_cast<pid_t>(sim->Pid()), SIGCONT);
        ASSERT_TRUE(WaitUntil([&] { return !frame->KillRunning(); }));
    }
}
#endif

}  // namespace

}  // namespace Orvanta
