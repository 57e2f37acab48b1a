#include "ui/OrvantaFrame.h"

#include "views/ChartStyle.h"

#include <wx/event.h>

OrvantaFrame::OrvantaFrame()
    : wxFrame(nullptr, wxID_ANY, "Orvanta", wxDefaultPosition, DipScaleSize(wxSize(1200, 800), nullptr),
              wxDEFAULT_FRAME_STYLE, "frame")
{
    // The report starts empty, no worker runs and stopRequested is false: the
    // members' initial values.
    SetFrameIcons();

    // The engine connection object is created at this point, before anything
    // that could use it.
    SetBackgroundColour(PaletteColour(ThemePalette::windowBackground));

    BuildMenuBar();
    BindMenuCommands();
    BuildStatusBar();
    BuildClientArea();
    RestoreSettings();

    Bind(wxEVT_CLOSE_WINDOW, &OrvantaFrame::OnCloseWindow, this);
    BindWorkerEvents();

    SetStatusText("Ready.", 0);
}

OrvantaFrame::~OrvantaFrame()
{
    StopAndJoinWorker();
}

void OrvantaFrame::StopAndJoinWorker()
{
    stopRequested = true;
    if (worker.joinable()) {
        worker.join();
    }
}
