// The frame's side of the watch: its profiling captures take turns with the
// watch's captures of slow stretches, so the engine's one profiler is never
// reset under a capture of the other.

#include "ui/FrameWatch.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"

#include <wx/msgdlg.h>

namespace Orvanta {

bool OrvantaFrame::TakeProfilerTurn()
{
    if (watch->Turns().BeginOwnCapture()) {
        return true;
    }
    Prompts().ShowMessage(this,
                          "The watch is profiling a slow stretch right now. Start the profile when it is done "
                          "(the Watch page says so).",
                          "Orvanta", wxOK | wxICON_INFORMATION);
    return false;
}

void OrvantaFrame::ShowWatchConnection(bool answered)
{
    if (worker.joinable()) {
        return;
    }
    if (answered) {
        connectionStatus.CaptureProgress(false);
    } else {
        connectionStatus.CaptureEnded(true);
    }
    ShowConnectionStatus();
}

void OrvantaFrame::GiveBackProfilerTurn()
{
    watch->Turns().EndOwnCapture();
}

}  // namespace Orvanta
