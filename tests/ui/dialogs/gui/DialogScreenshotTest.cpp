// Pictures of the dialogs as they appear on screen, for a person to look at.
// Set ORVANTA_DIALOG_SHOTS to a directory to write them; without it the test
// is skipped. Run once more with GTK_THEME=Adwaita:dark for the dark pictures.
// Each test wants its own process (as CTest runs them): run them one by one.

#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/ConnectionDialog.h"
#include "ui/dialogs/DiagnosticsDialog.h"
#include "ui/dialogs/RunProfileDialog.h"
#include "ui/dialogs/logic/DiagnosticsSettings.h"
#include "ui/dialogs/logic/RunProfileLimits.h"
#include "platform/Diagnostics.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace Orvanta {

namespace {

std::string ShotDirectory()
{
    const char* directory = std::getenv("ORVANTA_DIALOG_SHOTS");
    return directory == nullptr ? std::string() : std::string(directory);
}

std::string ShotPath(const std::string& name)
{
    const char* theme = std::getenv("GTK_THEME");
    const bool dark = theme != nullptr && std::strstr(theme, "dark") != nullptr;
    return ShotDirectory() + "/" + name + (dark ? "-dark" : "-light") + ".png";
}

// Shows the dialog modally, as the program does, and once it has been drawn
// copies its client area from the screen into a PNG file (with ImageMagick's
// import, which reads what the display server shows).
void SaveScreenshot(wxDialog& dialog, const std::string& path)
{
    long status = -1;
    // Without a window manager the display gives the keyboard focus to the
    // window the pointer enters; a window without it is drawn as inactive. So
    // the pointer leaves for the screen's corner and comes back in.
    wxTimer pointerOut;
    pointerOut.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().MouseMove(1, 1); });
    pointerOut.StartOnce(150);
    wxTimer pointerIn;
    pointerIn.Bind(wxEVT_TIMER,
                   [&dialog](wxTimerEvent&) { wxUIActionSimulator().MouseMove(dialog.ClientToScreen(wxPoint(3, 3))); });
    pointerIn.StartOnce(300);
    wxTimer shutter;
    shutter.Bind(wxEVT_TIMER, [&dialog, &path, &status](wxTimerEvent&) {
        dialog.Update();
        // The X server counts physical pixels: GTK's GDK_SCALE times the
        // logical ones.
        const double scale = dialog.GetContentScaleFactor();
        const wxPoint origin = dialog.ClientToScreen(wxPoint(0, 0));
        const wxSize client = dialog.GetClientSize();
        const wxRect rect(wxRound(origin.x * scale), wxRound(origin.y * scale), wxRound(client.x * scale),
                          wxRound(client.y * scale));
        const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage \"%s\"", rect.width,
                                                  rect.height, rect.x, rect.y, wxString::FromUTF8(path));
        status = wxExecute(command, wxEXEC_SYNC);
        dialog.EndModal(wxID_CANCEL);
    });
    shutter.StartOnce(900);
    dialog.ShowModal();
    ASSERT_EQ(status, 0) << "import failed for " << path;

    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path;
    EXPECT_EQ(image.GetSize(), dialog.GetClientSize() * wxRound(dialog.GetContentScaleFactor()));
    // Something other than the background was drawn.
    const unsigned char* data = image.GetData();
    const int bytes = image.GetWidth() * image.GetHeight() * 3;
    bool varied = false;
    for (int i = 3; i < bytes && !varied; i += 3) {
        varied = std::memcmp(data, data + i, 3) != 0;
    }
    EXPECT_TRUE(varied) << path << " is one plain colour";
}

// One test per dialog: CTest runs each in its own process, so each dialog is
// the first window of its display connection and is drawn as the active one.
struct DialogScreenshotTest : testing::Test {
    void SetUp() override
    {
        if (ShotDirectory().empty()) {
            GTEST_SKIP() << "set ORVANTA_DIALOG_SHOTS to a directory to write the pictures";
        }
        wxInitAllImageHandlers();
    }
};

TEST_F(DialogScreenshotTest, RunProfile)
{
    auto* dialog = new RunProfileDialog(nullptr, RunProfileLimits::startTicks, RunProfileLimits::startRepeat,
                                        RunProfileLimits::startDelaySeconds);
    SaveScreenshot(*dialog, ShotPath("run-profile"));
    dialog->Destroy();
}

TEST_F(DialogScreenshotTest, RunProfileRepeating)
{
    auto* dialog = new RunProfileDialog(nullptr, 2400, true, 60);
    SaveScreenshot(*dialog, ShotPath("run-profile-repeat"));
    dialog->Destroy();
}

TEST_F(DialogScreenshotTest, Connection)
{
    RoveraviDirezudada::ConnectionSettings settings;
    settings.serverName = "Creatures 3";
    auto* dialog = new ConnectionDialog(nullptr, settings);
    SaveScreenshot(*dialog, ShotPath("connection"));
    dialog->Destroy();
    // The socket chosen: its port is live.
    dialog = new ConnectionDialog(nullptr, settings, RoveraviDirezudada::ConnectionKind::Automatic);
    SaveScreenshot(*dialog, ShotPath("connection-socket"));
    dialog->Destroy();
}

TEST_F(DialogScreenshotTest, About)
{
    auto* dialog = new AboutDialog(nullptr);
    SaveScreenshot(*dialog, ShotPath("about"));
    dialog->Destroy();
}

TEST_F(DialogScreenshotTest, Diagnostics)
{
    auto ring = std::make_shared<DiagnosticRing>();
    const ScopedDiagnosticSink logging(ring);
    DiagnosticInfo(DiagnosticArea::Connection,
                   "shared memory: connecting (game name 'Docking Station', auto-detect on; 3 names to try)");
    DiagnosticInfo(DiagnosticArea::Connection, "shared memory: 'Docking Station': no mutex \"Docking Station_mutex\"");
    DiagnosticInfo(DiagnosticArea::Connection, "shared memory: 'Creatures 3': no mutex \"Creatures 3_mutex\"");
    DiagnosticWarning(DiagnosticArea::Connection, "shared memory: connect failed: No running Creatures engine found");
    auto* dialog = new DiagnosticsDialog(nullptr, ring, DiagnosticsSettings({}, false));
    SaveScreenshot(*dialog, ShotPath("diagnostics"));
    dialog->Destroy();
}

}  // namespace

}  // namespace Orvanta
