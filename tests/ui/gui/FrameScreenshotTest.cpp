// Pictures of the main window with a report loaded, light and dark, for a
// person to look at. Set ORVANTA_FRAME_SHOTS to a directory to write them;
// without it the test is skipped. With GTK_THEME=Adwaita:dark the native
// controls are dark as well (what the toolkit's appearance call does where it
// exists); the file names then end in "-gtkdark".

#include "FrameTestSupport.h"

#include "ui/MenuIds.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string ShotDirectory()
{
    const char* directory = std::getenv("ORVANTA_FRAME_SHOTS");
    return directory == nullptr ? std::string() : std::string(directory);
}

// Lets the display draw everything that is pending.
void Settle(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

void SaveScreenshot(wxFrame& frame, const std::string& path)
{
    frame.Raise();
    frame.Update();
    Settle(std::chrono::milliseconds(700));
    const wxRect rect = frame.GetScreenRect();
    const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage \"%s\"", rect.width,
                                              rect.height, rect.x, rect.y, wxString::FromUTF8(path));
    ASSERT_EQ(wxExecute(command, wxEXEC_SYNC), 0) << path;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path;
    EXPECT_EQ(image.GetSize(), rect.GetSize());
}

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

}  // namespace
