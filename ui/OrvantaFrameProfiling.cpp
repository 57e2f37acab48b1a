// The Profile menu and the profiling worker.
//
// TO BE CONNECTED: the handlers below are placeholders until the profiling
// control (the worker, its three events and the connection settings command)
// is wired in. They only say so in the status line.

#include "ui/OrvantaFrame.h"

void OrvantaFrame::BindWorkerEvents()
{
    // TO BE CONNECTED: bind the worker's progress, captured and finished events.
}

void OrvantaFrame::OnRunProfile(wxCommandEvent&)
{
    // TO BE CONNECTED: show the Run profile dialog and start the worker.
    SetStatusText("Profiling is not available in this build.", 0);
}

void OrvantaFrame::OnStopProfile(wxCommandEvent&)
{
    // TO BE CONNECTED: ask the running worker to stop.
}

void OrvantaFrame::OnConnectionSettings(wxCommandEvent&)
{
    // TO BE CONNECTED: show the connection dialog and keep its settings.
    SetStatusText("Connection settings are not available in this build.", 0);
}
