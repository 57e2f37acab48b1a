// Pictures of the dialogs as they appear on screen, for a person to look at.
// Set ORVANTA_DIALOG_SHOTS to a directory to write them; without it the test
// is skipped. Run once more with GTK_THEME=Adwaita:dark for the dark pictures.
// Each test wants its own process (as CTest runs them): run them one by one.

#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/ChangesDialog.h"
#include "ui/dialogs/ScriptsDialog.h"
#include "ui/dialogs/SlowTimerDialog.h"
#include "ui/dialogs/ConnectionDialog.h"
#include "ui/dialogs/DiagnosticsDialog.h"
#include "ui/dialogs/ExportImageDialog.h"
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

TEST_F(DialogScreenshotTest, Scripts)
{
    ClassifierScripts scripts;
    scripts.classifier = {2, 13, 7};
    scripts.events = {1, 6, 9, 200};
    scripts.agentCount = 2500;
    scripts.pausedCount = 300;
    scripts.timerRates = {{0, 300}, {1, 700}, {5, 1500}};
    scripts.everyTickTimers = 700;
    scripts.timerScript = ScriptSource{{2, 13, 0},
                                       9,
                                       "inst\nsetv va00 0\nenum 2 13 7\n    addv va00 1\n    doif va00 gt 40\n"
                                       "        tick 20\n    endi\nnext\nslow"};
    ClassifierStats row;
    row.classifier = scripts.classifier;
    row.name = "Bee hive";
    row.timePerTick = 0.42;
    row.worldCount = 2500;
    auto* dialog = new ScriptsDialog(nullptr, scripts.classifier, "Bee hive", "Docking Station", row, nullptr);
    dialog->ShowScripts(scripts);
    dialog->OfferFixes(true);
    SaveScreenshot(*dialog, ShotPath("scripts"));
    dialog->Destroy();
    // Still reading.
    dialog = new ScriptsDialog(nullptr, scripts.classifier, "Bee hive", "Docking Station", row,
                               [](ClassifierScripts&) { return CommandResult::Success(); });
    SaveScreenshot(*dialog, ShotPath("scripts-reading"));
    dialog->Destroy();
}

TEST_F(DialogScreenshotTest, ExportImage)
{
    auto* dialog = new ExportImageDialog(nullptr, "Pie chart", wxSize(1192, 733));
    SaveScreenshot(*dialog, ShotPath("export-image"));
    dialog->Destroy();
}

TEST_F(DialogScreenshotTest, SlowTimer)
{
    auto* dialog = new SlowTimerDialog(nullptr, "2 13 7 (Bee hive)", 2);
    SaveScreenshot(*dialog, ShotPath("slow-timer"));
    dialog->Destroy();
}

TEST_F(DialogScreenshotTest, Changes)
{
    std::vector<WorldChange> changes(2);
    changes[0].when = "2027-01-04T14:05:09Z";
    changes[0].game = "Docking Station";
    changes[0].world = "Meadowbank";
    changes[0].classifier = {2, 13, 7};
    changes[0].name = "Bee hive";
    changes[0].kind = WorldChangeKind::Slow;
    changes[0].factor = 4;
    changes[0].agents.resize(2500);
    changes[1] = changes[0];
    changes[1].when = "2027-01-04T14:09:41Z";
    changes[1].classifier = {2, 14, 1};
    changes[1].name.clear();
    changes[1].kind = WorldChangeKind::Pause;
    changes[1].agents.resize(4);
    auto* dialog = new ChangesDialog(
        nullptr,
        [&changes] {
            return ChangesRecordParse{true, changes, {}};
        },
        [](const WorldChange&, std::string& outcome) {
            outcome = "Undid Pause 2 14 1: 4 restored.";
            return true;
        });
    SaveScreenshot(*dialog, ShotPath("changes"));
    dialog->Destroy();
}

}  // namespace

}  // namespace Orvanta
