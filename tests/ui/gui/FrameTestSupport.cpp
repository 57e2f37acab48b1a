/*
 * Gives each frame test its own folder, settings file and recorded prompts, then drives the real
 * main window inside them. SetUp installs the global settings store and the prompts before a frame
 * exists, and TearDown removes the frame before either of them. The free functions let the event
 * loop run, take pictures of the screen and supply sample reports.
 */
#include "FrameTestSupport.h"
#include "tests/support/ReadFileBytes.h"

#include "common/Theme.h"
#include "settings/WxConfigSettingsStore.h"

#include <wx/app.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/event.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Orvanta {

TempDirectory::TempDirectory()
{
    // A fresh name from the toolkit's temporary file, made a directory.
    const wxString file = wxFileName::CreateTempFileName("orvanta-ui-");
    // The toolkit creates a file to reserve the name, so it must be removed before a directory can
    // take its place. If a step fails, path stays empty, which SetUp reports and the destructor
    // takes as nothing to delete.
    if (!file.empty() && wxRemoveFile(file) && wxFileName::Mkdir(file, wxS_DIR_DEFAULT)) {
        path = file;
    }
}

TempDirectory::~TempDirectory()
{
    if (!path.empty()) {
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
}

wxString TempDirectory::File(const wxString& name) const
{
    return wxFileName(path, name).GetFullPath();
}

// Binary mode keeps line ends as given, and an existing file of that name is replaced. The stream
// closes on return, so the text can be read as soon as the caller has the path.
wxString TempDirectory::Write(const wxString& name, const std::string& text) const
{
    const wxString file = File(name);
    std::ofstream out(file.fn_str(), std::ios::binary | std::ios::trunc);
    out << text;
    return file;
}

std::string ReadBytes(const wxString& path)
{
#if defined(__WINDOWS__)
    return Orvanta::Test::ReadFileBytes(std::filesystem::path(path.ToStdWstring()));
#else
    return Orvanta::Test::ReadFileBytes(std::filesystem::path(path.fn_str().data()));
#endif
}

void FrameTest::SetUp()
{
    ASSERT_FALSE(dir.Path().empty());
    SetDarkMode(false);
    settingsPath = dir.File("preferences.ini");
    // Set returns the store it replaces and leaves it to the caller to delete; release passes the
    // new one to the toolkit.
    delete wxConfigBase::Set(OpenWxFileStore(settingsPath.utf8_string()).release());
    installed = std::make_unique<ScopedUserPrompts>(prompts);
}

void FrameTest::TearDown()
{
    // The frame goes first, while the prompts and settings it may still use are in place.
    DestroyFrame();
    installed.reset();
    delete wxConfigBase::Set(nullptr);
    SetDarkMode(false);
}

OrvantaFrame& FrameTest::MakeFrame()
{
    DestroyFrame();
    frame = new OrvantaFrame();
    // The record of changes in the test's folder, never the user's.
    frame->SetChangesRecordPath(dir.File("changes.txt").utf8_string());
    frame->Show();
    return *frame;
}

// Uses Destroy, not Close, so the close handler doesn't save anything. The deletion itself waits
// for the idle pass; without a frame this does nothing.
void FrameTest::DestroyFrame()
{
    if (frame != nullptr) {
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
}

// Handled before it returns, without touching the menu: checked only becomes the event's value, so
// a tick in the menu bar needs its own call.
void FrameTest::Command(int id, bool checked)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    event.SetInt(checked ? 1 : 0);
    frame->ProcessWindowEvent(event);
}

wxString FrameTest::Status(int field) const
{
    return frame->GetStatusBar()->GetStatusText(field);
}

std::unique_ptr<wxConfigBase> FrameTest::ReopenSettings() const
{
    return OpenWxFileStore(settingsPath.utf8_string());
}

std::string ShotDirectory()
{
    const char* directory = std::getenv("ORVANTA_FRAME_SHOTS");
    return directory == nullptr ? std::string() : std::string(directory);
}

void Settle(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        // With true, a call made while another yield is running returns quietly instead of raising
        // an assertion.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

void SaveScreenshot(wxFrame& frame, const std::string& path)
{
    frame.Raise();
    frame.Update();
    Settle(std::chrono::milliseconds(700));
    // The X server counts physical pixels: at a display scale above 1 (GTK's
    // GDK_SCALE) the window covers that many times its logical size.
    const double scale = frame.GetContentScaleFactor();
    // At scale 2, a window at x 100 and 900 wide is cropped from x 200 at a width of 1800.
    const wxRect logical = frame.GetScreenRect();
    const wxRect rect(wxRound(logical.x * scale), wxRound(logical.y * scale), wxRound(logical.width * scale),
                      wxRound(logical.height * scale));
    const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage \"%s\"", rect.width,
                                              rect.height, rect.x, rect.y, wxString::FromUTF8(path));
    ASSERT_EQ(wxExecute(command, wxEXEC_SYNC), 0) << path;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path;
    // A crop is cut off at the screen's edge, so a window partly outside it gives a smaller
    // picture and fails here.
    EXPECT_EQ(image.GetSize(), rect.GetSize());
}

std::string SmallReportCsv()
{
    // The figures agree with each other: 20 agents * 1.5e-05 = 0.0003, and 0.0005 + 0.0003 =
    // 0.0008. Tests search for "Profile ticks: 600" and "Total average", so both phrases must
    // stay.
    return "Profile ticks: 600 Average PACE: 1.25 \n"
           "\n"
           "Classifier, Updates, Agent Count, Time / Each Agent, Time / All Agents\n"
           "2 15 1000 (Example agent), 1200, 1, 0.0005, 0.0005\n"
           "1 2 3, 24000, 20, 1.5e-05, 0.0003\n"
           "\n"
           "Total average time spent on agent updates: 0.0008 \n";
}

wxString SampleReportPath()
{
    return ORVANTA_SAMPLE_REPORT;
}

}  // namespace Orvanta
