/*
 * Polls the game until a stop is requested or the time is up, hands each sample to the sink and,
 * if asked, profiles slow stretches. WatchRun drives this: PollOnce lets WorldPoller take a
 * sample, handles a lost or restarted engine, then feeds PACE to the detector, whose stretches go
 * to CaptureStretch. Captures run inside the loop, so no poll happens during one. The tick of the
 * last known profiler reset is kept between polls, to tell another program's reset from the
 * program's own.
 */
#include "capture/WorldWatch.h"

#include "capture/AgentCountScript.h"
#include "capture/CaptureSink.h"
#include "report/ReportReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <tuple>
#include <utility>

namespace Orvanta {

namespace {

// The least time between two discoveries for unaccounted agents, as each one asks the engine for a
// whole profiler report.
constexpr std::chrono::milliseconds kLearnAgainAfter{60'000};
// The longest single sleep between polls, and so about the longest a stop request waits there.
constexpr std::chrono::milliseconds kSleepSlice{200};
// Ticks between the reset ticks worked out from two readings that still count
// as one reset: the tick counter and the profiler's count are read a moment apart.
constexpr std::int64_t kResetSlack = 40;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// The whole word must be used up, so "12x" fails even though from_chars reads the 12.
template <typename T>
bool Number(std::string_view word, T& value)
{
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && ptr == word.data() + word.size();
}

bool ClassifierLess(const Classifier& a, const Classifier& b)
{
    return std::tie(a.family, a.genus, a.species) < std::tie(b.family, b.genus, b.species);
}

}  // namespace

std::string_view WatchPollScript()
{
    return "outv wtik outs \" \" outv pace outs \" \" outv totl 0 0 0";
}

std::optional<WatchReading> ParseWatchPollReply(std::string_view reply)
{
    const std::vector<std::string_view> words = Words(reply);
    WatchReading reading;
    // The words come in the order the poll script writes them: "48211 1.35 2304" passes, while a
    // fourth word or a negative total doesn't. from_chars also accepts "inf" and "nan" as
    // floating-point numbers, hence the test for a finite PACE.
    if (words.size() != 3 || !Number(words[0], reading.tick) || !Number(words[1], reading.pace) ||
        !Number(words[2], reading.totalAgents) || !std::isfinite(reading.pace) || reading.pace < 0.0 ||
        reading.totalAgents < 0) {
        return std::nullopt;
    }
    return reading;
}

// The three basic values decide whether the poll succeeds. The counts per classifier are an extra:
// when they can't be had, the poll still succeeds, with countsKnown false and no classifiers.
CommandResult WorldPoller::Poll(WatchSample& sample, std::chrono::milliseconds elapsed)
{
    std::string reply;
    CommandResult result = game.RunQuery(std::string(WatchPollScript()), reply);
    if (!result.IsOk()) {
        return result;
    }
    const std::optional<WatchReading> reading = ParseWatchPollReply(reply);
    if (!reading) {
        return CommandResult::Failure(CommandStatus::BadReply, 0,
                                      "The game's answer to the watch's reading had an unexpected form.");
    }
    sample.elapsed = elapsed;
    sample.tick = reading->tick;
    sample.pace = reading->pace;
    sample.totalAgents = reading->totalAgents;
    // The caller may pass a sample that an earlier poll filled, as PollOnce does after a restart,
    // so old counts are cleared before anything can return early.
    sample.countsKnown = false;
    sample.classifiers.clear();

    if (!lastLearnt) {
        // Set before Learn and whatever its result, so a failed discovery isn't repeated at the
        // very next poll.
        lastLearnt = elapsed;
        Learn();
    }
    const auto run = [this](const std::string& script, std::string& countReply) {
        return game.RunQuery(script, countReply).IsOk();
    };
    std::optional<std::vector<std::int32_t>> counts = CountAgentsInWorld(known, run);
    if (!counts) {
        return CommandResult::Success();
    }
    std::int64_t sum = 0;
    for (const std::int32_t count : *counts) {
        sum += count;
    }
    // Agents the known classifiers don't account for: a classifier has
    // appeared since the list was learnt.
    if (sum < reading->totalAgents && elapsed - *lastLearnt >= kLearnAgainAfter) {
        // With 2,290 of 2,304 agents accounted for, this is reached 70 s after the last discovery
        // but not after 50 s. The time moves on even if Learn fails, which keeps the heavier query
        // rare.
        lastLearnt = elapsed;
        if (Learn()) {
            counts = CountAgentsInWorld(known, run);
            if (!counts) {
                return CommandResult::Success();
            }
        }
    }
    sample.countsKnown = true;
    sample.classifiers.reserve(known.size());
    // Pairs three lists by index, so counts must match known entry for entry. That is why a
    // successful Learn above is followed by a fresh count.
    for (std::size_t i = 0; i < known.size(); ++i) {
        sample.classifiers.push_back({known[i], names[i], (*counts)[i]});
    }
    return CommandResult::Success();
}

// Merges the classifiers of a profiler report into known and names, which stay the same length and
// sorted by classifier. When the query or the parsing fails, both lists are left as they were.
bool WorldPoller::Learn()
{
    ++discoveries;
    std::string text;
    if (!game.RunQuery("dbg: prof", text).IsOk()) {
        return false;
    }
    const ReportParseResult parsed = ParseProfileReport(text);
    if (!parsed.ok) {
        return false;
    }
    // Classifiers already known stay, with a count of 0 once their agents are gone.
    std::vector<std::pair<Classifier, std::string>> merged;
    merged.reserve(known.size() + parsed.report.classifiers.size());
    for (std::size_t i = 0; i < known.size(); ++i) {
        merged.emplace_back(known[i], names[i]);
    }
    for (const ClassifierStats& row : parsed.report.classifiers) {
        merged.emplace_back(row.classifier, row.name);
    }
    // Known entries were put in first, and the stable sort keeps them ahead of their duplicates
    // from the report. The loop below then keeps the older name and takes the newer one only where
    // the older is empty.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const auto& a, const auto& b) { return ClassifierLess(a.first, b.first); });
    known.clear();
    names.clear();
    for (auto& [classifier, name] : merged) {
        if (!known.empty() && known.back() == classifier) {
            if (names.back().empty()) {
                names.back() = std::move(name);
            }
            continue;
        }
        known.push_back(classifier);
        names.push_back(std::move(name));
    }
    return true;
}

// Clearing lastLearnt as well makes the next Poll discover at once instead of waiting out
// kLearnAgainAfter.
void WorldPoller::Forget()
{
    known.clear();
    names.clear();
    lastLearnt.reset();
}

std::chrono::milliseconds SteadyWatchClock::Monotonic()
{
    // The steady clock doesn't jump when the system time is changed. Its zero point has no meaning
    // of its own, so WatchRun works with differences from its start.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

namespace WatchTexts {

std::string GameLost(const std::string& error)
{
    std::string text = "The game isn't answering";
    if (!error.empty()) {
        text += " (" + error + ")";
    }
    return text + ". Watching goes on and picks the game up again when it is back.";
}

std::string GameBack(const std::string& worldName, bool newEngine)
{
    std::string text = newEngine ? "The game was started again" : "The game answers again";
    if (!worldName.empty()) {
        text += " (world \"" + worldName + "\")";
    }
    return text + ": watching goes on.";
}

std::string Capturing(const std::string& reason)
{
    return "Profiling a slow stretch (" + reason +
           "): the game's agent profiler is reset for it, which restarts any profile another program is taking.";
}

// The error text has to end its own sentence, since another follows it directly.
std::string CaptureFailed(const std::string& reason, const std::string& error)
{
    return "The slow stretch (" + reason + ") couldn't be profiled: " + error + " Watching goes on.";
}

// Starts in lower case because CaptureSkipped puts it after a colon.
std::string ProfilerInUse(std::int64_t ticksAgo)
{
    return "another program reset the game's agent profiler " + std::to_string(ticksAgo) +
           " ticks ago and may still be profiling, so it isn't reset under that program.";
}

std::string CaptureSkipped(const std::string& reason, const std::string& why)
{
    return "The slow stretch (" + reason + ") wasn't profiled: " + why + " Watching goes on.";
}

}  // namespace WatchTexts

namespace {

// Keeps what one capture of a slow stretch delivered.
class StretchCaptureSink final : public ICaptureSink {
public:
    // Progress isn't passed on: the watch's sink hears of a capture through notices and the
    // finished report.
    void Progress(const std::string&, int) override {}
    void Captured(std::shared_ptr<ProfileReport> captured) override { report = std::move(captured); }
    void Finished(const std::string& errorText) override { error = errorText; }

    std::shared_ptr<ProfileReport> report;
    std::string error;
};

// The state of one watch, from its first poll to its end. It holds references to the connection,
// request, stop flag, sink and clock, which must outlive it.
class WatchRun {
public:
    // Without captureWhen the detector gets the default rule, but PollOnce then never gives it a
    // reading.
    WatchRun(GameConnection& gameConnection, const WatchRequest& watchRequest, const std::atomic<bool>& stopFlag,
             IWatchSink& watchSink, IWatchClock& watchClock)
        : game(gameConnection),
          request(watchRequest),
          stopRequested(stopFlag),
          sink(watchSink),
          clock(watchClock),
          poller(gameConnection),
          detector(watchRequest.captureWhen.value_or(SlowStretchRule{}))
    {}

    // Ends on a stop request or when the duration is over, and calls Finished with empty text in
    // both cases. A game that stops answering doesn't end the loop.
    void Run()
    {
        start = clock.Monotonic();
        const std::chrono::milliseconds interval = std::max(request.interval, kMinWatchInterval);
        std::chrono::milliseconds nextPoll{0};
        while (!Stopping() && !TimeIsUp()) {
            PollOnce();
            // Counts on from the planned time, so short polls don't make the schedule drift: at a
            // 5 s interval they start near 0, 5 and 10 s. If the poll at 10 s captures until 47 s,
            // the next one comes at 52 s.
            nextPoll += interval;
            // A capture or a slow engine may have taken longer than one
            // interval: the next poll comes one interval after now, not at once.
            if (nextPoll < Elapsed()) {
                nextPoll = Elapsed() + interval;
            }
            SleepUntil(nextPoll);
        }
        sink.Finished("");
    }

private:
    bool Stopping() const { return stopRequested.load(); }
    std::chrono::milliseconds Elapsed() { return clock.Monotonic() - start; }
    bool TimeIsUp() { return request.duration && Elapsed() >= *request.duration; }

    // Sleeps in short slices so that a stop request is noticed soon. The last slice is cut to end
    // at the planned time or at the end of the watch, whichever comes first.
    void SleepUntil(std::chrono::milliseconds when)
    {
        while (!Stopping()) {
            const std::chrono::milliseconds now = Elapsed();
            if (now >= when || (request.duration && now >= *request.duration)) {
                return;
            }
            std::chrono::milliseconds wait = std::min(when - now, kSleepSlice);
            if (request.duration) {
                wait = std::min(wait, *request.duration - now);
            }
            clock.SleepFor(wait);
        }
    }

    void PollOnce()
    {
        // Each poll gives a busy engine one full time-out again.
        game.SetWaitForBusyEngine(true);
        WatchSample sample;
        sample.at = clock.Now();
        const CommandResult result = poller.Poll(sample, Elapsed());
        if (!result.IsOk()) {
            if (game.EngineOwesReply()) {
                game.SetWaitForBusyEngine(false);
            }
            // The flag limits the notice to one per outage, however many polls fail.
            if (!lost) {
                lost = true;
                sink.Notice(WatchNotice::GameLost, WatchTexts::GameLost(result.message));
            }
            // Without this, the time without answers would count towards a slow stretch.
            detector.Reset();
            return;
        }
        const std::uint32_t processId = game.EngineProcessId();
        // The stored process id is 0 until the first good poll, so that poll isn't taken for a
        // restart.
        const bool newEngine = engineProcessId != 0 && processId != engineProcessId;
        if (newEngine) {
            // The sample just taken was counted by the old engine's list of classifiers, so the
            // list is dropped and the sample is taken again.
            poller.Forget();
            detector.Reset();
            // The classifiers of the new engine are learnt at its next poll.
            poller.Poll(sample, Elapsed());
        }
        if (lost || newEngine || !worldRead) {
            // The name is read at the first good poll, after an outage and after a restart, not at
            // every poll. It is emptied first so that no earlier world's name is carried over.
            worldName.clear();
            game.ReadWorldName(worldName);
            worldRead = true;
        }
        if (lost || newEngine) {
            sink.Notice(WatchNotice::GameBack, WatchTexts::GameBack(worldName, newEngine));
            lost = false;
        }
        sample.world = worldName;
        engineProcessId = processId;
        // The sample goes out before a capture is considered, because a capture holds up this loop
        // until it is done.
        sink.Sampled(sample);
        if (request.captureWhen) {
            // Comes before the detector, since a stretch found there leads straight to a
            // comparison with knownReset.
            FollowOwnResets(sample, newEngine);
            if (const std::optional<SlowStretch> stretch = detector.Add(sample.elapsed, sample.pace)) {
                CaptureStretch(*stretch);
            }
        }
    }

    // The tick at which the profiler was last reset by this program (or, at
    // the watch's start, by anyone), learnt at the first poll and after every
    // capture of the program's own.
    void FollowOwnResets(const WatchSample& sample, bool newEngine)
    {
        // A changed count means that the program has begun a capture, perhaps outside this watch,
        // so the reset tick learnt earlier is out of date.
        if (request.gate != nullptr) {
            const std::uint64_t own = request.gate->OwnCapturesBegun();
            if (own != ownCaptures) {
                ownCaptures = own;
                relearnReset = true;
            }
        }
        if (newEngine) {
            relearnReset = true;
        }
        if (!relearnReset) {
            return;
        }
        // Asked once: an engine without a profiler isn't asked at every poll.
        relearnReset = false;
        const std::optional<std::int32_t> ticks = ProfileTicks();
        // The counter read after the profiler's count, so the tick learnt is
        // the latest the reset can have been: a slow reply (a busy engine,
        // Wine) then can't make this program's own reset look like another's.
        std::int32_t after = 0;
        const std::int64_t now = game.ReadTickCount(after).IsOk() ? static_cast<std::int64_t>(after)
                                                                  : static_cast<std::int64_t>(sample.tick);
        // A counter of 50,000 and a profile of 1,200 ticks put the reset at tick 48,800. Without a
        // profile count the value is empty, and ProfilerInUseByAnother then reports nothing.
        knownReset = ticks ? std::optional<std::int64_t>(now - *ticks) : std::nullopt;
    }

    // A failed query and an unreadable report both give no value, which the callers take as "can't
    // be told".
    std::optional<std::int32_t> ProfileTicks()
    {
        std::string text;
        if (!game.RunQuery("dbg: prof", text).IsOk()) {
            return std::nullopt;
        }
        const ReportParseResult parsed = ParseProfileReport(text);
        if (!parsed.ok) {
            return std::nullopt;
        }
        return parsed.report.profileTicks;
    }

    // Why not to reset the profiler now: another program reset it since this
    // program last did and its count still grows. Empty when it is free, or
    // when that can't be told.
    std::string ProfilerInUseByAnother()
    {
        if (!knownReset) {
            return {};
        }
        std::int32_t tick1 = 0;
        std::optional<std::int32_t> count1;
        if (!game.ReadTickCount(tick1).IsOk() || !(count1 = ProfileTicks())) {
            return {};
        }
        // The two looks need time between them, or a running profile couldn't show that its count
        // grows.
        clock.SleepFor(kProfilerLook);
        std::int32_t tick2 = 0;
        std::optional<std::int32_t> count2;
        if (Stopping() || !game.ReadTickCount(tick2).IsOk() || !(count2 = ProfileTicks())) {
            return {};
        }
        // A paused world tells nothing; a profiler whose count stays is stopped.
        if (tick2 <= tick1 || *count2 <= *count1) {
            return {};
        }
        // The counter was read before the profile count here, so a slow reply makes the reset look
        // earlier and can't raise a false alarm. Tick 60,000 with a count of 900 gives 59,100;
        // against a known reset at 48,800 that is another program's, while 48,830 would be within
        // the slack. A count above kLongestOtherProfileTicks doesn't hold the capture back.
        const std::int64_t reset = static_cast<std::int64_t>(tick2) - *count2;
        if (reset > *knownReset + kResetSlack && *count2 <= kLongestOtherProfileTicks) {
            return WatchTexts::ProfilerInUse(*count2);
        }
        return {};
    }

    void CaptureStretch(const SlowStretch& stretch)
    {
        // Asked before the gate is taken, so this early return has nothing to release. Once
        // TryBegin has succeeded, no return stands between it and End.
        if (const std::string why = ProfilerInUseByAnother(); !why.empty()) {
            sink.Notice(WatchNotice::CaptureSkipped, WatchTexts::CaptureSkipped(stretch.reason, why));
            return;
        }
        if (request.gate != nullptr) {
            if (const std::string why = request.gate->TryBegin(); !why.empty()) {
                sink.Notice(WatchNotice::CaptureSkipped, WatchTexts::CaptureSkipped(stretch.reason, why));
                return;
            }
        }
        sink.Notice(WatchNotice::Capturing, WatchTexts::Capturing(stretch.reason));
        CaptureRequest capture = request.capture;
        // Changed in a copy, so the watch's request stays as it was. One capture is enough;
        // polling goes on after it.
        capture.repeat = false;
        StretchCaptureSink captureSink;
        // Shares the watch's stop flag, so one stop request reaches both the capture and the loop
        // around it.
        RunCaptureLoop(game, capture, stopRequested, captureSink, clock);
        if (captureSink.report) {
            // The reason is written into the report before ownership moves to the sink. With
            // neither a report nor an error text, no further notice is sent.
            captureSink.report->captureReason = stretch.reason;
            sink.SlowStretchCaptured(stretch, std::move(captureSink.report));
        } else if (!captureSink.error.empty()) {
            sink.Notice(WatchNotice::CaptureFailed, WatchTexts::CaptureFailed(stretch.reason, captureSink.error));
        }
        if (request.gate != nullptr) {
            request.gate->End();
        }
        // This reset was the program's own.
        relearnReset = true;
        // A stretch that goes on after its capture is not captured again
        // until PACE has come down once.
    }

    GameConnection& game;
    const WatchRequest& request;
    const std::atomic<bool>& stopRequested;
    IWatchSink& sink;
    IWatchClock& clock;
    WorldPoller poller;
    SlowStretchDetector detector;
    std::chrono::milliseconds start{0};
    bool lost = false;
    std::string worldName;
    bool worldRead = false;
    std::uint32_t engineProcessId = 0;
    // Empty until learnt, or when the profiler's count couldn't be read.
    std::optional<std::int64_t> knownReset;
    // Starts true so that the first good poll of a watch with captureWhen learns the reset tick.
    bool relearnReset = true;
    std::uint64_t ownCaptures = 0;
};

}  // namespace

void RunWorldWatch(GameConnection& game, const WatchRequest& request, const std::atomic<bool>& stopRequested,
                   IWatchSink& sink, IWatchClock& clock)
{
    // Run returns only when the watch is over, so the temporary lives as long as it is needed.
    WatchRun(game, request, stopRequested, sink, clock).Run();
}

}  // namespace Orvanta
