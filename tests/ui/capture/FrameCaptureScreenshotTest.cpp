// Pictures of a capture for a person to look at: the progress strip while the
// worker waits for the ticks, and the report it brought. Set
// ORVANTA_FRAME_SHOTS to a directory to write them; without it the test is
// skipped.

#include "CaptureFrameTest.h"

#include "ui/MenuIds.h"

#include <wx/msgdlg.h>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/utils.h>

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

}  // namespace

}  // namespace Orvanta
