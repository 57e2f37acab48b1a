// The Profile menu and the profiling worker: Run profile, Run again, Stop,
// Connection settings, the worker thread's body and the three events it queues.
//
// The worker and the GUI thread share only stopRequested (written here on the
// GUI thread, read by both), the connection's mutex (inside every command of
// GameConnection) and the event queue. The worker never touches a window or
// the report on display.

#include "capture/CaptureLoop.h"
#include "capture/CaptureTexts.h"
#include "capture/GameConnection.h"
#include "connection/MakeConnection.h"
#include "ui/FrameCaptureSink.h"
#include "ui/FrameHistory.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/ProfileEvents.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/ConnectionDialog.h"
#include "ui/dialogs/RunProfileDialog.h"
#include "ui/dialogs/logic/RunProfileLimits.h"
#include "ui/logic/WorkerClock.h"
#include "views/SummaryPanel.h"

#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <memory>
#include <system_error>

namespace Orvanta {

void OrvantaFrame::BindWorkerEvents()
{
    Bind(EVT_PROFILE_PROGRESS, &OrvantaFrame::OnProfileProgress, this);
    Bind(EVT_PROFILE_CAPTURED, &OrvantaFrame::OnProfileCaptured, this);
    Bind(EVT_PROFILE_FINISHED, &OrvantaFrame::OnProfileFinished, this);
    Bind(EVT_KILL_FINISHED, &OrvantaFrame::OnKillFinished, this);
    BindNoRenderEvents();
}

void OrvantaFrame::SetWorkerSpeedUp(int divisor)
{
    // The worker reads the value when it starts; a running one keeps its own.
    if (!worker.joinable()) {
        workerSpeedUp = divisor;
    }
}

void OrvantaFrame::OnRunProfile(wxCommandEvent&)
{
    if (worker.joinable()) {
        Prompts().ShowMessage(this, "Profiling is already running.", "Orvanta", wxOK | wxICON_INFORMATION);
        return;
    }

    // The dialog opens with the same values every time; only Run again
    // repeats what was asked for last.
    RunProfileDialog dialog(this, RunProfileLimits::startTicks, RunProfileLimits::startRepeat,
                            RunProfileLimits::startDelaySeconds);
    // The modal loop may have run other commands: start only if still idle.
    if (Prompts().ShowModal(dialog) != wxID_OK || worker.joinable()) {
        return;
    }

    StartProfiling(RunSettings{dialog.GetTicks(), dialog.GetRepeat(), dialog.GetDelaySeconds()});
}

void OrvantaFrame::OnRunAgain(wxCommandEvent&)
{
    if (!lastRun) {
        return;
    }
    if (worker.joinable()) {
        Prompts().ShowMessage(this, "Profiling is already running.", "Orvanta", wxOK | wxICON_INFORMATION);
        return;
    }
    StartProfiling(*lastRun);
}

void OrvantaFrame::StartProfiling(const RunSettings& settings)
{
    if (worker.joinable() || !TakeProfilerTurn()) {
        return;
    }
    stopRequested = false;
    try {
        worker =
            std::thread(&OrvantaFrame::RunProfileWorker, this, settings.ticks, settings.repeat, settings.delaySeconds);
    } catch (const std::system_error&) {
        GiveBackProfilerTurn();
        SetStatusText("Couldn't start profiling.", 0);
        Prompts().ShowMessage(this, "Couldn't start the profiling worker.", "Orvanta", wxOK | wxICON_ERROR);
        return;
    }
    lastRun = settings;
    GetMenuBar()->Enable(ID_STOP_PROFILE, true);
    GetMenuBar()->Enable(ID_RUN_AGAIN, true);

    // With a report on display progress shows in the status line only.
    if (Report().classifiers.empty()) {
        ShowProgressStrip(settings.ticks);
    }

    SetStatusText("Starting the profiler...", 0);
    connectionStatus.CaptureStarted();
    ShowConnectionStatus();
    if (progressPanel->IsShown()) {
        progressLabel->SetLabel("Starting the profiler...");
        progressGauge->SetValue(0);
    }
}

void OrvantaFrame::ShowProgressStrip(int ticks)
{
    progressGauge->SetRange(ticks);
    if (progressPanel->Show()) {
        summaryPanel->Hide();
        Layout();
    }
}

void OrvantaFrame::OnStopProfile(wxCommandEvent&)
{
    if (!worker.joinable() || stopRequested) {
        StopWaitingForKill();
        return;
    }
    stopRequested = true;
    GetMenuBar()->Enable(ID_STOP_PROFILE, false);
    SetStatusText("Stopping the profiler...", 0);
    if (progressPanel->IsShown()) {
        progressLabel->SetLabel("Stopping the profiler...");
    }
}

void OrvantaFrame::RunProfileWorker(int ticks, bool repeat, int delaySeconds)
{
    // Everything the loop uses lives on this thread's stack, except the
    // connection and the stop flag, which the frame keeps until it has joined
    // this thread.
    const CaptureRequest request{ticks, repeat, delaySeconds};
    FrameCaptureSink sink(*this, connection.get());
    WorkerClock clock(stopRequested, workerSpeedUp);
    RunCaptureLoop(*connection, request, stopRequested, sink, clock);
}

void OrvantaFrame::OnProfileProgress(wxThreadEvent& event)
{
    // After Stop the status line keeps "Stopping the profiler..." until the
    // worker has ended.
    if (!worker.joinable() || stopRequested) {
        return;
    }
    SetStatusText(event.GetString(), 0);
    connectionStatus.CaptureProgress(event.GetString() == CaptureTexts::kConnecting);
    ShowConnectionStatus();
    if (progressPanel->IsShown()) {
        progressLabel->SetLabel(event.GetString());
        const int position = event.GetInt();
        if (position >= 0) {
            // A count may run past the length asked for; the gauge stops full.
            progressGauge->SetValue(position < progressGauge->GetRange() ? position : progressGauge->GetRange());
        }
    }
}

void OrvantaFrame::OnProfileCaptured(wxThreadEvent& event)
{
    if (!worker.joinable()) {
        return;
    }
    // The worker always attaches a pointer; a null one carries no report.
    const auto captured = event.GetPayload<std::shared_ptr<ProfileReport>>();
    if (!captured) {
        return;
    }
    // Every capture joins the history; it is shown unless the user is looking
    // at an older run.
    const std::shared_ptr<const ProfileReport> run = captured;
    if (!event.GetString().empty()) {
        RememberOrigin(run, EngineOrigin{event.GetString().utf8_string(),
                                         static_cast<std::uint32_t>(event.GetExtraLong()), event.GetInt()});
    }
    if (history->TakeCapture(run)) {
        ShowReport(run);
    }
    connectionStatus.ReportCaptured();
    ShowConnectionStatus();
    if (!stopRequested) {
        SetStatusText(wxString::Format("Profile captured (%zu classifiers).", Report().classifiers.size()), 0);
    }
}

void OrvantaFrame::OnProfileFinished(wxThreadEvent& event)
{
    if (!worker.joinable()) {
        return;
    }
    // This was the worker's last event: it has returned or is about to.
    worker.join();
    GiveBackProfilerTurn();
    GetMenuBar()->Enable(ID_STOP_PROFILE, false);
    HideProgressStrip();

    const wxString errorText = event.GetString();
    connectionStatus.CaptureEnded(!errorText.empty());
    ShowConnectionStatus();
    if (!errorText.empty()) {
        SetStatusText("Profiling error.", 0);
        Prompts().ShowMessage(this, errorText, "Orvanta", wxOK | wxICON_ERROR);
    } else if (stopRequested) {
        SetStatusText("Profiling stopped.", 0);
    }
}

void OrvantaFrame::OnConnectionSettings(wxCommandEvent&)
{
    // GetSettings and SetSettings take the connection's mutex themselves, so
    // they wait while the worker runs a script.
    ConnectionDialog dialog(this, connection->GetSettings(), connectionKind);
    if (Prompts().ShowModal(dialog) != wxID_OK) {
        return;
    }
    const RoveraviDirezudada::ConnectionSettings settings = dialog.BuildSettings();
    if (dialog.BuildKind() != connectionKind) {
        connectionKind = dialog.BuildKind();
        connection->ReplaceConnection(
            RoveraviDirezudada::MakeConnection(connectionKind, RoveraviDirezudada::kDefaultSocketHost, settings));
    }
    connection->SetSettings(settings);
    StoreConnectionChoice(settings.port);
    SetStatusText("Connection settings updated.", 0);
    // The settings may name another game; a running capture keeps talking to
    // the one it reached and says so with its next step.
    if (!worker.joinable()) {
        connectionStatus.SettingsChanged();
        ShowConnectionStatus();
    }
}

void OrvantaFrame::ShowConnectionStatus()
{
    SetStatusText(wxString::FromUTF8(std::string(connectionStatus.Text())), 1);
}

}  // namespace Orvanta
