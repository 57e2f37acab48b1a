#include "ui/OrvantaFrame.h"

#include "capture/GameConnection.h"
#include "ui/DialogConventions.h"
#include "ui/FrameBaseline.h"
#include "ui/FrameHistory.h"
#include "ui/FrameRecentFiles.h"
#include "ui/FrameWatch.h"
#include "ui/MenuIds.h"
#include "views/ChartStyle.h"

#include <wx/event.h>
#include <wx/menu.h>

namespace Orvanta {

OrvantaFrame::OrvantaFrame()
    : wxFrame(nullptr, wxID_ANY, "Orvanta", wxDefaultPosition, DipScaleSize(wxSize(1200, 800), nullptr),
              wxDEFAULT_FRAME_STYLE, "frame")
{
    // The report starts empty, no worker runs and stopRequested is false: the
    // members' initial values.
    SetFrameIcons();
    FollowDesktopConventions();

    // The engine connection, before anything that could use it. It opens
    // nothing yet: every script opens and closes the engine's objects itself.
    connection = MakeStoredConnection();
    SetBackgroundColour(PaletteColour(ThemePalette::windowBackground));
    baseline = std::make_unique<FrameBaseline>(*this);
    history = std::make_unique<FrameHistory>(*this);
    recentFiles = std::make_unique<FrameRecentFiles>(*this);
    watch = std::make_unique<FrameWatch>(*this);

    BuildMenuBar();
    BindMenuCommands();
    BindAcceleratorKeys();
    BuildStatusBar();
    BuildClientArea();
    LinkChartPages();
    RestoreSettings();
    recentFiles->Install(*GetMenuBar()->FindItem(ID_OPEN_RECENT)->GetSubMenu());
    SetDropTargets();
    BindCopyCommands();
    BindRemedyCommands();

    Bind(wxEVT_CLOSE_WINDOW, &OrvantaFrame::OnCloseWindow, this);
    BindWorkerEvents();

    SetStatusText("Ready.", 0);
    // What the kept history holds, or why some of it couldn't be read.
    history->ReopenKept();
    ShowSettingsProblem();
}

OrvantaFrame::~OrvantaFrame()
{
    // The worker uses the connection and queues events to this frame: it has
    // ended before either goes away. Events it queued and nobody handled are
    // deleted with the frame.
    StopAndJoinWorker();
}

void OrvantaFrame::StopAndJoinWorker()
{
    stopRequested = true;
    if (worker.joinable()) {
        worker.join();
    }
    // A kill can't be called back: its command ends within the connection's
    // time-out.
    if (killWorker.joinable()) {
        killWorker.join();
    }
    if (watch) {
        watch->StopAndJoin();
    }
}

}  // namespace Orvanta
