// Profile > Watch: the watch worker, the events it queues, the Watch page it
// feeds and the slow stretches it files in History.
//
// The worker and the GUI thread share only stopRequested (written on the GUI
// thread), the profiler's turns (under their own mutex), the connection's
// mutex (inside every command of GameConnection) and the event queue. The
// worker never touches a window.

#include "ui/FrameWatch.h"

#include "capture/GameConnection.h"
#include "common/WxUtf8.h"
#include "settings/WxConfigSettingsStore.h"
#include "ui/FrameHistory.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/dialogs/WatchSettingsDialog.h"
#include "ui/logic/WatchWorkerClock.h"
#include "views/DisplayText.h"
#include "views/WatchPanel.h"

#include <wx/confbase.h>
#include <wx/infobar.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <cstdio>
#include <system_error>
#include <utility>

namespace Orvanta {

namespace {

wxDEFINE_EVENT(EVT_WATCH_SAMPLED, wxThreadEvent);   // payload: std::shared_ptr<WatchSample>
wxDEFINE_EVENT(EVT_WATCH_NOTICE, wxThreadEvent);    // int: WatchNotice; string: its sentence
wxDEFINE_EVENT(EVT_WATCH_STRETCH, wxThreadEvent);   // payload: std::shared_ptr<ProfileReport>; the origin
                                                    // as EVT_PROFILE_CAPTURED has it
wxDEFINE_EVENT(EVT_WATCH_FINISHED, wxThreadEvent);  // string: the error text; always the last

constexpr int showStretchButtonId = wxID_HIGHEST + 71;

using Orvanta::Wx::FromUtf8;

// The watch's sink on its thread: every call becomes a queued event.
class FrameWatchSink final : public IWatchSink {
public:
    FrameWatchSink(wxEvtHandler& handler, GameConnection& gameConnection) : target(handler), connection(gameConnection)
    {}

    void Sampled(const WatchSample& sample) override
    {
        auto* event = new wxThreadEvent(EVT_WATCH_SAMPLED);
        event->SetPayload(std::make_shared<WatchSample>(sample));
        wxQueueEvent(&target, event);
    }

    void Notice(WatchNotice kind, const std::string& text) override
    {
        auto* event = new wxThreadEvent(EVT_WATCH_NOTICE);
        event->SetInt(static_cast<int>(kind));
        event->SetString(DisplayText(text));
        wxQueueEvent(&target, event);
    }

    void SlowStretchCaptured(const SlowStretch&, std::shared_ptr<ProfileReport> report) override
    {
        auto* event = new wxThreadEvent(EVT_WATCH_STRETCH);
        event->SetPayload(std::move(report));
        const EngineOrigin origin = connection.CurrentOrigin();
        event->SetString(wxString::FromUTF8(origin.gameName));
        event->SetExtraLong(static_cast<long>(origin.processId));
        event->SetInt(origin.port);
        wxQueueEvent(&target, event);
    }

    void Finished(const std::string& errorText) override
    {
        auto* event = new wxThreadEvent(EVT_WATCH_FINISHED);
        event->SetString(DisplayText(errorText));
        wxQueueEvent(&target, event);
    }

private:
    wxEvtHandler& target;
    GameConnection& connection;
};

std::string PaceText(double pace)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", pace);
    return buffer;
}

}  // namespace

std::string ProfilerTurns::TryBegin()
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (ownCapturing) {
        return "the profiler is in use by a profile started from Profile > Run profile, and resetting it would spoil "
               "that profile.";
    }
    watchCapturing = true;
    return {};
}

void ProfilerTurns::End()
{
    const std::lock_guard<std::mutex> lock(mutex);
    watchCapturing = false;
}

bool ProfilerTurns::BeginOwnCapture()
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (watchCapturing) {
        return false;
    }
    ownCapturing = true;
    ++ownBegun;
    return true;
}

std::uint64_t ProfilerTurns::OwnCapturesBegun()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return ownBegun;
}

void ProfilerTurns::EndOwnCapture()
{
    const std::lock_guard<std::mutex> lock(mutex);
    ownCapturing = false;
}

FrameWatch::FrameWatch(OrvantaFrame& owner) : frame(owner)
{
    if (wxConfigBase* config = wxConfigBase::Get(); config != nullptr) {
        WxConfigSettingsStore store(*config);
        choice = ReadWatchChoice(store);
    }
}

FrameWatch::~FrameWatch()
{
    StopAndJoin();
}

WatchPanel* FrameWatch::CreatePage(wxWindow* parent)
{
    page = new WatchPanel(
        parent, [this](const Classifier& classifier) { frame.KillAll(classifier); },
        [this](const Classifier& classifier) { frame.KillPercentage(classifier); });
    page->ApplyTheme();
    return page;
}

void FrameWatch::BuildNotice(wxBoxSizer& frameSizer)
{
    noticeBar = new wxInfoBar(&frame, wxID_ANY);
    noticeBar->SetName("watch_notice");
    noticeBar->AddButton(showStretchButtonId, "Show the report");
    noticeBar->Bind(wxEVT_BUTTON, &FrameWatch::OnShowStretch, this, showStretchButtonId);
    frameSizer.Add(noticeBar, 0, wxEXPAND);
}

void FrameWatch::BindCommands()
{
    frame.Bind(wxEVT_MENU, &FrameWatch::OnToggleWatch, this, ID_WATCH);
    frame.Bind(wxEVT_MENU, &FrameWatch::OnWatchSettings, this, ID_WATCH_SETTINGS);
    frame.Bind(EVT_WATCH_SAMPLED, &FrameWatch::OnSampled, this);
    frame.Bind(EVT_WATCH_NOTICE, &FrameWatch::OnNotice, this);
    frame.Bind(EVT_WATCH_STRETCH, &FrameWatch::OnStretch, this);
    frame.Bind(EVT_WATCH_FINISHED, &FrameWatch::OnFinished, this);
}

void FrameWatch::SetChoice(const WatchChoice& chosen)
{
    choice = chosen;
    if (wxConfigBase* config = wxConfigBase::Get(false); config != nullptr) {
        // A store that can't be written is said once in the status line.
        const wxLogNull quiet;
        WxConfigSettingsStore store(*config);
        WriteWatchChoice(store, choice);
    }
}

bool FrameWatch::Start()
{
    if (worker.joinable()) {
        return true;
    }
    WatchRequest request;
    request.interval = std::chrono::seconds(choice.intervalSeconds);
    request.captureWhen = SlowStretchRule{choice.paceAbove, std::chrono::seconds(choice.forAtLeastSeconds)};
    request.capture.ticks = choice.captureTicks;
    request.gate = &turns;
    stopRequested = false;
    try {
        worker = std::thread(&FrameWatch::RunWorker, this, std::move(request), speedUp);
    } catch (const std::system_error&) {
        Prompts().ShowMessage(&frame, "Couldn't start watching.", "Orvanta", wxOK | wxICON_ERROR);
        CheckMenu();
        return false;
    }
    page->BeginWatch();
    countsShownAt.reset();
    findingsKey.clear();
    page->SetPaceThreshold(choice.paceAbove);
    ShowState();
    CheckMenu();
    frame.SetStatusText("Watching the game.", 0);
    return true;
}

void FrameWatch::Stop()
{
    if (!worker.joinable() || stopRequested) {
        return;
    }
    stopRequested = true;
    page->SetState("Stopping the watch...");
    frame.SetStatusText("Stopping the watch...", 0);
}

void FrameWatch::StopAndJoin()
{
    stopRequested = true;
    if (worker.joinable()) {
        worker.join();
    }
}

void FrameWatch::RunWorker(WatchRequest request, int divisor)
{
    // Everything the watch uses lives on this thread's stack, except the
    // connection, the turns and the stop flag, which outlive the thread.
    FrameWatchSink sink(frame, frame.Connection());
    WatchWorkerClock clock(stopRequested, divisor);
    RunWorldWatch(frame.Connection(), request, stopRequested, sink, clock);
}

void FrameWatch::ShowState()
{
    char text[320];
    std::snprintf(text, sizeof text,
                  "Watching: a poll every %d s. A stretch of PACE above %s for %d s is profiled for %d ticks and "
                  "filed in History.",
                  choice.intervalSeconds, PaceText(choice.paceAbove).c_str(), choice.forAtLeastSeconds,
                  choice.captureTicks);
    page->SetState(text);
}

void FrameWatch::CheckMenu()
{
    if (wxMenuBar* menuBar = frame.GetMenuBar()) {
        menuBar->Check(ID_WATCH, worker.joinable() && !stopRequested);
    }
}

void FrameWatch::OnToggleWatch(wxCommandEvent&)
{
    // From the menu the item has already toggled, from a key it hasn't: the
    // watch's own state decides.
    if (worker.joinable()) {
        Stop();
    } else {
        Start();
    }
    CheckMenu();
}

void FrameWatch::OnWatchSettings(wxCommandEvent&)
{
    WatchSettingsDialog dialog(&frame, choice);
    if (Prompts().ShowModal(dialog) != wxID_OK) {
        return;
    }
    SetChoice(dialog.GetChoice());
    if (worker.joinable()) {
        frame.SetStatusText("Watch settings updated: they apply from the next watch.", 0);
    } else {
        frame.SetStatusText("Watch settings updated.", 0);
    }
}

void FrameWatch::OnSampled(wxThreadEvent& event)
{
    const auto sample = event.GetPayload<std::shared_ptr<WatchSample>>();
    if (!worker.joinable() || !sample) {
        return;
    }
    page->AddSample(*sample);
    frame.ShowWatchConnection(true);
    ShowCounts(*sample);
}

void FrameWatch::ShowCounts(const WatchSample& sample)
{
    // The growth figures move a little at every poll; the table takes them
    // every half a minute of the watch, and at once when the first are known.
    // The findings are worked out again only when the classifiers that grow
    // steadily, or how sure that is, change (and every ten minutes while
    // one does, for their figures): not at every poll, so that the page
    // neither flickers nor costs the time of working them out.
    const double seconds = std::chrono::duration<double>(sample.elapsed).count();
    std::string key = page->Series().World();
    bool known = false;
    bool piling = false;
    for (const WatchRankRow& row : page->WatchRanking()) {
        known = known || row.growth.known;
        if (row.growth.growsSteadily) {
            piling = true;
            const int sureness = row.growth.points < 6 ? 0 : row.growth.spanHours * 60.0 >= 45.0 ? 2 : 1;
            key += " " + row.classifier.ToString() + ":" + std::to_string(sureness);
        }
    }
    if (piling) {
        key += " @" + std::to_string(static_cast<long long>(seconds / 600.0));
    }
    const bool findingsChanged = key != findingsKey;
    const bool tableDue = known && (!countsShownAt || seconds - *countsShownAt >= 30.0);
    if (!findingsChanged && !tableDue) {
        return;
    }
    findingsKey = std::move(key);
    if (known) {
        countsShownAt = seconds;
    }
    frame.ShowWatchCounts(findingsChanged);
}

void FrameWatch::OnNotice(wxThreadEvent& event)
{
    if (!worker.joinable()) {
        return;
    }
    const auto kind = static_cast<WatchNotice>(event.GetInt());
    if (kind == WatchNotice::GameLost) {
        page->MarkGap();
        frame.ShowWatchConnection(false);
    }
    page->SetNotice(Orvanta::Wx::ToUtf8(event.GetString()));
    frame.SetStatusText(event.GetString().BeforeFirst('\n'), 0);
}

void FrameWatch::OnStretch(wxThreadEvent& event)
{
    const auto captured = event.GetPayload<std::shared_ptr<ProfileReport>>();
    if (!captured) {
        return;
    }
    const std::shared_ptr<const ProfileReport> run = captured;
    if (!event.GetString().empty()) {
        frame.RememberOrigin(run, EngineOrigin{event.GetString().utf8_string(),
                                               static_cast<std::uint32_t>(event.GetExtraLong()), event.GetInt()});
    }
    // Filed like every capture: shown unless the user looks at an older run.
    FrameHistory& history = frame.History();
    if (history.TakeCapture(run)) {
        frame.ShowReport(run);
    }
    const ReportHistory& runs = history.Runs();
    lastStretchRun = runs.Id(runs.Size() - 1);
    const std::string text = "A slow stretch was profiled (" + run->captureReason + ") and filed in History.";
    page->SetNotice(text);
    frame.SetStatusText(FromUtf8(text), 0);
    // The generic bar (wxMSW) wraps its text to its own width when it is
    // shown: a hidden bar has no width yet, so it gets the frame's first.
    if (!noticeBar->IsShown()) {
        noticeBar->SetSize(frame.GetClientSize().GetWidth(), noticeBar->GetSize().GetHeight());
    }
    noticeBar->ShowMessage(FromUtf8(text), wxICON_INFORMATION);
}

void FrameWatch::OnShowStretch(wxCommandEvent&)
{
    noticeBar->Dismiss();
    const ReportHistory& runs = frame.History().Runs();
    if (const std::optional<std::size_t> index = lastStretchRun ? runs.IndexOf(*lastStretchRun) : std::nullopt) {
        const std::string reason = runs.Report(*index).captureReason;
        frame.History().ChooseRun(*lastStretchRun);
        frame.SetStatusText(FromUtf8("Showing the profile of the slow stretch (" + reason + ")."), 0);
    } else {
        frame.SetStatusText("That report is no longer in History.", 0);
    }
}

void FrameWatch::OnFinished(wxThreadEvent& event)
{
    if (!worker.joinable()) {
        return;
    }
    // The worker's last event: it has returned or is about to.
    worker.join();
    CheckMenu();
    page->SetState("Not watching. Profile > Watch starts watching again.");
    page->EndWatch();
    // The table's growth and the findings go back to History's runs.
    frame.ShowWatchCounts(true);
    if (!event.GetString().empty()) {
        Prompts().ShowMessage(&frame, event.GetString(), "Orvanta", wxOK | wxICON_ERROR);
    }
    frame.SetStatusText("Watching stopped.", 0);
}

}  // namespace Orvanta
