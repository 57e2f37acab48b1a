// Pictures of the main window with a report loaded, light and dark, for a
// person to look at. Set ORVANTA_FRAME_SHOTS to a directory to write them;
// without it the test is skipped. With GTK_THEME=Adwaita:dark the native
// controls are dark as well (what the toolkit's appearance call does where it
// exists); the file names then end in "-gtkdark".

#include "FrameTestSupport.h"

#include "ui/MenuIds.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace Orvanta {

namespace {

using FrameScreenshot = FrameTest;

TEST_F(FrameScreenshot, LightAndDarkWithASampleReport)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to write the pictures";
    }
    const char* gtkTheme = std::getenv("GTK_THEME");
    const std::string suffix = gtkTheme != nullptr && std::strstr(gtkTheme, "dark") != nullptr ? "-gtkdark" : "";

    MakeFrame();
    frame->Move(0, 0);
    ASSERT_TRUE(frame->LoadCsvFile(SampleReportPath()));
    wxUIActionSimulator().MouseMove(frame->ClientToScreen(wxPoint(600, 700)));
    SaveScreenshot(*frame, directory + "/frame-light" + suffix + ".png");

    frame->GetMenuBar()->Check(ID_DARK_MODE, true);
    Command(ID_DARK_MODE, true);
    SaveScreenshot(*frame, directory + "/frame-dark" + suffix + ".png");

    for (std::size_t page = 1; page < 5; ++page) {
        frame->Notebook()->SetSelection(page);
        SaveScreenshot(*frame, directory + "/frame-dark-page" + std::to_string(page) + suffix + ".png");
    }
}

// The window at its smallest, showing the notice of a file read with a
// warning, light and dark.
TEST_F(FrameScreenshot, SmallestWithTheWarningNotice)
{
    const std::string directory = ShotDirectory();
    if (directory.empty()) {
        GTEST_SKIP() << "set ORVANTA_FRAME_SHOTS to write the pictures";
    }
    MakeFrame();
    frame->Move(0, 0);
    std::string text = SmallReportCsv();
    ASSERT_TRUE(frame->LoadCsvFile(dir.Write("cut.csv", text.substr(0, text.find("Total average")))));
    frame->SetClientSize(200, 200);
    Settle(std::chrono::milliseconds(300));
    SaveScreenshot(*frame, directory + "/frame-smallest-light.png");

    frame->GetMenuBar()->Check(ID_DARK_MODE, true);
    Command(ID_DARK_MODE, true);
    SaveScreenshot(*frame, directory + "/frame-smallest-dark.png");
}

}  // namespace

}  // namespace Orvanta
