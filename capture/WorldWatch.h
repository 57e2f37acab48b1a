#pragma once

#include "capture/CaptureClock.h"
#include "capture/CaptureLoop.h"
#include "capture/CommandResult.h"
#include "capture/GameConnection.h"
#include "capture/SlowStretch.h"
#include "report/Classifier.h"
#include "report/ProfileReport.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

// The time between two polls of a watch unless the user sets another. One
// poll costs the engine well under 1 % of the tick budget at this interval
// even in a world of 100,000 agents (see bench/sim/WatchPollBench.cpp).
inline constexpr std::chrono::milliseconds kDefaultWatchInterval{5000};
inline constexpr std::chrono::milliseconds kMinWatchInterval{1000};

// The first script of a poll: the tick counter, PACE and the number of
// agents, on one line. It reads and changes nothing else; in particular the
// engine's profiler keeps running untouched.
std::string_view WatchPollScript();

struct WatchReading {
    std::int32_t tick = 0;
    double pace = 0.0;
    std::int32_t totalAgents = 0;
};
// The reply of WatchPollScript ("1234 0.583000 57"); nothing when it has
// another form.
std::optional<WatchReading> ParseWatchPollReply(std::string_view reply);

struct WatchClassifierCount {
    Classifier classifier;
    std::string name;
    std::int32_t agents = 0;
};

// One poll of the world.
struct WatchSample {
    std::chrono::milliseconds elapsed{0};  // since the watch began, monotonic
    CaptureTime at{};
    std::int32_t tick = 0;
    double pace = 0.0;
    std::int32_t totalAgents = 0;
    // The world's name, read at the first poll and whenever the game comes
    // back; empty when the engine didn't say.
    std::string world;
    // The agents of every classifier the world has held during the watch,
    // in classifier order; countsKnown is false when they could not be
    // counted this time (then the list is empty).
    bool countsKnown = false;
    std::vector<WatchClassifierCount> classifiers;
};

// Polls one world: the reading script, then the agents of each classifier it
// knows, counted in batches. It learns the world's classifiers from the
// profiler's report ("dbg: prof", which reads the profiler without resetting
// it) at the first poll and again when the world holds agents it doesn't
// know of, at most once a minute. Classifiers whose agents are all gone stay
// in the list with a count of 0.
class WorldPoller {
public:
    explicit WorldPoller(GameConnection& gameConnection) : game(gameConnection) {}

    // The result of the reading script; the counts failing leaves
    // countsKnown false and is no failure.
    CommandResult Poll(WatchSample& sample, std::chrono::milliseconds elapsed);
    // A different engine or world: learn its classifiers again.
    void Forget();

    // How many of the scripts sent so far were the profiler's report.
    std::size_t Discoveries() const { return discoveries; }

private:
    bool Learn();

    GameConnection& game;
    std::vector<Classifier> known;
    std::vector<std::string> names;
    std::optional<std::chrono::milliseconds> lastLearnt;
    std::size_t discoveries = 0;
};

// The watch's view of time: the capture clock's sleeps and dates, and a
// monotonic reading that tests can drive.
class IWatchClock : public ICaptureClock {
public:
    virtual std::chrono::milliseconds Monotonic() = 0;
};

class SteadyWatchClock final : public IWatchClock {
public:
    void SleepFor(std::chrono::milliseconds duration) override { clock.SleepFor(duration); }
    CaptureTime Now() override { return clock.Now(); }
    std::chrono::milliseconds Monotonic() override;

private:
    SteadyCaptureClock clock;
};

// Takes turns between the watch's captures and the program's other captures
// of the same engine: asked before a slow stretch is profiled, told when that
// capture is over. Called on the watch's thread.
class IWatchCaptureGate {
public:
    virtual ~IWatchCaptureGate() = default;
    // Empty when the watch may capture now (End follows); else a sentence
    // saying why not, and the stretch is not profiled.
    virtual std::string TryBegin() = 0;
    virtual void End() = 0;
    // How many captures of the program's own, besides the watch's, have
    // begun: each resets the profiler, which the watch then knows is no other
    // program's doing.
    virtual std::uint64_t OwnCapturesBegun() = 0;
};

// How the watch tells that another program is profiling, before it resets
// the profiler for a slow stretch: the profiler's tick count grows, and it
// was reset (its count started) after the last reset this program knows of,
// no longer ago than the longest profile this program takes.
inline constexpr std::chrono::milliseconds kProfilerLook{2000};  // between the two readings
inline constexpr std::int64_t kLongestOtherProfileTicks = 100'000;

struct WatchRequest {
    std::chrono::milliseconds interval = kDefaultWatchInterval;
    // How long to watch; nothing: until stopped.
    std::optional<std::chrono::milliseconds> duration;
    // Capture a slow stretch by itself when set.
    std::optional<SlowStretchRule> captureWhen;
    // The capture of a slow stretch (repeat is ignored).
    CaptureRequest capture = [] {
        CaptureRequest request;
        request.ticks = 400;
        return request;
    }();
    // Asked before each capture of a slow stretch; none: always capture.
    IWatchCaptureGate* gate = nullptr;
};

enum class WatchNotice {
    GameLost,       // the game stopped answering; the watch goes on
    GameBack,       // it answers again
    Capturing,      // a slow stretch is being profiled (the profiler is reset)
    CaptureFailed,  // that capture failed; the watch goes on
    CaptureSkipped  // the profiler was busy with another capture (the program's own or another program's):
                    // the stretch isn't profiled
};

// Where a watch reports, on the watch's own thread.
class IWatchSink {
public:
    virtual ~IWatchSink() = default;
    virtual void Sampled(const WatchSample& sample) = 0;
    // A sentence for the user (UTF-8).
    virtual void Notice(WatchNotice kind, const std::string& text) = 0;
    // The report of a slow stretch, never null; its captureReason says why it
    // was taken.
    virtual void SlowStretchCaptured(const SlowStretch& stretch, std::shared_ptr<ProfileReport> report) = 0;
    // Called exactly once, last: empty when the watch ended normally or was stopped.
    virtual void Finished(const std::string& errorText) = 0;
};

// Watches the world until the duration has passed or a stop is requested:
// polls every interval, tells the sink when the game goes away and comes back
// (and goes on watching), and with captureWhen set profiles a slow stretch
// through the capture loop, one capture at a time, telling the sink first
// that the engine's profiler is reset for it.
void RunWorldWatch(GameConnection& game, const WatchRequest& request, const std::atomic<bool>& stopRequested,
                   IWatchSink& sink, IWatchClock& clock);

// The sentences of the notices.
namespace WatchTexts {
std::string GameLost(const std::string& error);
std::string GameBack(const std::string& worldName, bool newEngine);
std::string Capturing(const std::string& reason);
std::string CaptureFailed(const std::string& reason, const std::string& error);
std::string CaptureSkipped(const std::string& reason, const std::string& why);
std::string ProfilerInUse(std::int64_t ticksAgo);
}  // namespace WatchTexts

}  // namespace Orvanta
