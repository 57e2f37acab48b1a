// Pictures of a capture for a person to look at: the progress strip while the
// worker waits for the ticks, and the report it brought. Set
// ORVANTA_FRAME_SHOTS to a directory to write them; without it the test is
// skipped.

#include "CaptureFrameTest.h"

#include "ui/MenuIds.h"

#include <wx/gauge.h>
#include <wx/menu.h>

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

}  // namespace
