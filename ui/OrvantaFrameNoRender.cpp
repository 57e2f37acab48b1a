// The Findings page's measurement without display rendering: asked for from
// the finding of a PACE well above the agents' share, it runs on the
// profiling worker (so Profile > Stop and closing the window stop it) and
// says in plain words how much of the tick rendering takes.
//
// The worker shares with the GUI thread what a capture's does: the stop
// flag, the connection's mutex and the event queue.

#include "capture/RenderingMeasurement.h"
#include "ui/FrameCaptureSink.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/logic/RunProfileLimits.h"
#include "ui/logic/WorkerClock.h"
#include "views/DisplayText.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <memory>
#include <system_error>

namespace Orvanta {

namespace {

// The worker's last event: payload std::shared_ptr<RenderingMeasurement>, never null.
wxDEFINE_EVENT(EVT_NORENDER_FINISHED, wxThreadEvent);

}  // namespace

void OrvantaFrame::BindNoRenderEvents()
{
    Bind(EVT_NORENDER_FINISHED, &OrvantaFrame::OnNoRenderFinished, this);
}

void OrvantaFrame::MeasureWithoutRendering()
{
    if (worker.joinable()) {
        Prompts().ShowMessage(this, "Profiling is already running.", "Orvanta", wxOK | wxICON_INFORMATION);
        return;
    }
    const int ticks = RunProfileLimits::startTicks;
    const wxString ask = wxString::Format(
        "Orvanta profiles %d ticks as the game runs now, then %d ticks with the game's display rendering switched "
        "off, and switches rendering back on afterwards, also if the profile fails or is stopped.\n\n"
        "The game's window doesn't change while rendering is off. Measure now?",
        ticks, ticks);
    if (Prompts().ShowMessage(this, ask, "Measure without rendering", wxYES_NO | wxICON_QUESTION) != wxYES ||
        worker.joinable() || !TakeProfilerTurn()) {
        return;
    }
    // The engine the report on display came from, and no other.
    const EngineOrigin origin = KillTarget();
    stopRequested = false;
    try {
        worker = std::thread(&OrvantaFrame::RunNoRenderWorker, this, origin, ticks);
    } catch (const std::system_error&) {
        GiveBackProfilerTurn();
        Prompts().ShowMessage(this, "Couldn't start the measurement.", "Orvanta", wxOK | wxICON_ERROR);
        return;
    }
    GetMenuBar()->Enable(ID_STOP_PROFILE, true);
    SetStatusText("Measuring PACE with and without display rendering...", 0);
    connectionStatus.CaptureStarted();
    ShowConnectionStatus();
}

void OrvantaFrame::RunNoRenderWorker(EngineOrigin origin, int ticks)
{
    RenderingMeasurementRequest request;
    request.ticks = ticks;
    request.origin = std::move(origin);
    FrameCaptureSink progress(*this, nullptr);
    WorkerClock clock(stopRequested, workerSpeedUp);
    auto measured = std::make_shared<RenderingMeasurement>(Orvanta::MeasureWithoutRendering(
        *connection, request, stopRequested,
        [&progress](const std::string& text, int gauge) { progress.Progress(text, gauge); }, clock));
    auto* event = new wxThreadEvent(EVT_NORENDER_FINISHED);
    event->SetPayload(std::move(measured));
    wxQueueEvent(this, event);
}

void OrvantaFrame::OnNoRenderFinished(wxThreadEvent& event)
{
    if (!worker.joinable()) {
        return;
    }
    worker.join();
    GiveBackProfilerTurn();
    GetMenuBar()->Enable(ID_STOP_PROFILE, false);
    const auto measured = event.GetPayload<std::shared_ptr<RenderingMeasurement>>();
    if (!measured) {
        return;
    }
    lastRenderingMeasurement = measured->message;
    const bool failed = measured->status == RenderingMeasurementStatus::Failed;
    connectionStatus.CaptureEnded(failed);
    ShowConnectionStatus();
    switch (measured->status) {
    case RenderingMeasurementStatus::Measured:
        SetStatusText("Measured without display rendering.", 0);
        break;
    case RenderingMeasurementStatus::RenderingAlreadyOff:
        SetStatusText("Display rendering is already off.", 0);
        break;
    case RenderingMeasurementStatus::Stopped:
        SetStatusText("Measurement stopped.", 0);
        break;
    case RenderingMeasurementStatus::Failed:
        SetStatusText("Measurement error.", 0);
        break;
    }
    // A stop the user asked for needs no message, unless rendering may be off.
    if (measured->status == RenderingMeasurementStatus::Stopped) {
        return;
    }
    Prompts().ShowMessage(this, DisplayText(measured->message), "Measure without rendering",
                          wxOK | (failed ? wxICON_ERROR : wxICON_INFORMATION));
}

}  // namespace Orvanta
