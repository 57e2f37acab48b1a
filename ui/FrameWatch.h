#pragma once

#include "capture/WorldWatch.h"
#include "settings/SettingsKeys.h"

// Not declared ahead: on some ports the name is a macro for the generic class.
#include <wx/infobar.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class wxBoxSizer;
class wxCommandEvent;
class wxThreadEvent;
class wxWindow;

namespace Orvanta {

class OrvantaFrame;
class WatchPanel;

// The one engine profiler, shared by the frame's own captures and the
// watch's captures of slow stretches: one of them at a time. The watch asks
// on its thread, the frame's captures on the GUI thread.
class ProfilerTurns final : public IWatchCaptureGate {
public:
    std::string TryBegin() override;
    void End() override;
    // A capture of the frame's own: false while the watch profiles a stretch.
    bool BeginOwnCapture();
    void EndOwnCapture();
    std::uint64_t OwnCapturesBegun() override;

private:
    std::mutex mutex;
    bool watchCapturing = false;
    bool ownCapturing = false;
    std::uint64_t ownBegun = 0;
};

// Profile > Watch and its page: a light poll of the running game on a thread
// of its own, beside the profiling worker and without resetting the
// profiler; the Watch page it feeds; the slow stretches it profiles by itself,
// filed in History with a notice that opens them; Profile > Watch settings.
class FrameWatch {
public:
    explicit FrameWatch(OrvantaFrame& frame);
    ~FrameWatch();

    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // Makes the Watch page as a child of parent (the notebook, which the
    // frame adds it to) and the notice bar into the frame's sizer.
    WatchPanel* CreatePage(wxWindow* parent);
    void BuildNotice(wxBoxSizer& frameSizer);
    // Binds Profile > Watch, Watch settings and the watch worker's events.
    void BindCommands();

    // Starts or stops the watch; Start says why not in a box when it can't.
    bool Start();
    void Stop();
    // True from a successful start until the frame has joined the thread.
    bool Running() const { return worker.joinable(); }
    // Asks the thread to stop and waits for it (the frame's close).
    void StopAndJoin();

    // The settings a watch starts with, read from the settings store at
    // construction; SetChoice keeps them there too.
    const WatchChoice& Choice() const { return choice; }
    void SetChoice(const WatchChoice& chosen);

    ProfilerTurns& Turns() { return turns; }
    WatchPanel* Page() const { return page; }
    wxInfoBar* NoticeBar() const { return noticeBar; }
    // The History run of the last slow stretch profiled; none before one.
    std::optional<std::uint64_t> LastStretchRun() const { return lastStretchRun; }

    // Divides the watch's waits and multiplies its time for watches started
    // from now on (1 in the program), for tests.
    void SetSpeedUp(int divisor) { speedUp = divisor; }

private:
    void OnToggleWatch(wxCommandEvent& event);
    void OnWatchSettings(wxCommandEvent& event);
    void OnSampled(wxThreadEvent& event);
    void OnNotice(wxThreadEvent& event);
    void OnStretch(wxThreadEvent& event);
    void OnFinished(wxThreadEvent& event);
    void OnShowStretch(wxCommandEvent& event);

    void RunWorker(WatchRequest request, int divisor);
    // After a poll: the table's growth figures and the findings follow the
    // watch's counts, but not at every poll.
    void ShowCounts(const WatchSample& sample);
    void ShowState();
    void CheckMenu();

    OrvantaFrame& frame;
    WatchChoice choice;
    ProfilerTurns turns;
    std::thread worker;
    std::atomic<bool> stopRequested{false};
    int speedUp = 1;
    WatchPanel* page = nullptr;
    wxInfoBar* noticeBar = nullptr;
    std::optional<std::uint64_t> lastStretchRun;
    // When the table last took the watch's growth (seconds of the watch; none
    // since the watch began), and what the findings last saw of it.
    std::optional<double> countsShownAt;
    std::string findingsKey;
};

}  // namespace Orvanta
