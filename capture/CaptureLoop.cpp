#include "capture/CaptureLoop.h"

#include "capture/CaptureCensus.h"
#include "capture/CaptureTexts.h"
#include "report/ReportReader.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace Orvanta {

namespace {

constexpr std::chrono::milliseconds kTickPollInterval{1000};
constexpr std::chrono::milliseconds kPauseSlice{200};
// Ticks the report may fall short of the ticks waited for: the counter is read
// a moment after the reset and the report a moment after the last reading.
constexpr std::int64_t kTickSlack = 2;

// A gauge position from a tick count, kept within the range of int.
int GaugePosition(std::uint32_t ticks)
{
    constexpr auto maxPosition = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    return static_cast<int>(ticks < maxPosition ? ticks : maxPosition);
}

// One run of the loop: the state that lives from the first capture to Finished.
class CaptureRun {
public:
    CaptureRun(GameConnection& gameConnection, const CaptureRequest& captureRequest, const std::atomic<bool>& stopFlag,
               ICaptureSink& captureSink, ICaptureClock& captureClock)
        : game(gameConnection), request(captureRequest), stopRequested(stopFlag), sink(captureSink), clock(captureClock)
    {}

    void Run()
    {
        while (!Stopping() && CaptureOnce() && request.repeat) {
            Pause();
        }
        game.SetWaitForBusyEngine(true);
        sink.Finished(errorText);
    }

private:
    bool Stopping() const { return stopRequested.load(); }

    // One capture from connecting to delivering the report. Returns true when
    // a report was delivered; otherwise the run ends (errorText says why, or is
    // empty after a stop).
    bool CaptureOnce()
    {
        // Each capture gives a busy engine one full time-out again.
        game.SetWaitForBusyEngine(true);
        if (!ConnectIfNeeded()) {
            return false;
        }
        if (Stopping()) {
            return false;
        }
        // The world name is only a label for the report: a failure leaves it empty.
        worldName.clear();
        Checked(game.ReadWorldName(worldName));
        if (Stopping()) {
            return false;
        }
        if (!ResetProfiler()) {
            return false;
        }
        TakeStartCensus();
        WaitForTicks();
        if (Stopping() || !errorText.empty()) {
            AbandonCapture();
            return false;
        }
        return Collect();
    }

    bool ConnectIfNeeded()
    {
        if (game.IsConnected()) {
            return true;
        }
        sink.Progress(CaptureTexts::kConnecting, -1);
        std::string connectError;
        if (game.Connect(connectError)) {
            return true;
        }
        if (!Stopping()) {
            errorText = CaptureTexts::ConnectionFailed(connectError, request.connectionAdvice);
        }
        return false;
    }

    bool ResetProfiler()
    {
        sink.Progress("Resetting the profiler...", -1);
        const CommandResult result = Checked(game.ResetProfiler());
        if (result.status == CommandStatus::ProfilerMissing) {
            errorText = CaptureTexts::kNoAgentProfiler;
            return false;
        }
        if (!result.IsOk()) {
            errorText = CaptureTexts::ResetFailed(result.message);
            return false;
        }
        startProcessId = game.EngineProcessId();
        return true;
    }

    // The agents of each classifier as the profile starts, so that the
    // report can say which rows lost agents (and their time) or gained them.
    // The classifiers come from the freshly reset profiler's report. Optional:
    // a failure leaves the report without these figures.
    void TakeStartCensus()
    {
        startCensus.reset();
        if (!request.countTurnover) {
            return;
        }
        std::string text;
        if (!game.RunQuery("dbg: prof", text).IsOk()) {
            return;
        }
        const ReportParseResult parsed = ParseProfileReport(text);
        if (!parsed.ok) {
            return;
        }
        std::vector<Classifier> classifiers;
        std::vector<std::string> names;
        for (const ClassifierStats& row : parsed.report.classifiers) {
            classifiers.push_back(row.classifier);
            names.push_back(row.name);
        }
        startCensus = TakeCensus(classifiers, names, Runner());
    }

    void ApplyEndCensus(ProfileReport& report)
    {
        if (!startCensus) {
            return;
        }
        std::vector<Classifier> classifiers;
        std::vector<std::string> names;
        for (const ClassifierStats& row : report.classifiers) {
            classifiers.push_back(row.classifier);
            names.push_back(row.name);
        }
        for (const CensusRow& row : *startCensus) {
            if (std::find(classifiers.begin(), classifiers.end(), row.classifier) == classifiers.end()) {
                classifiers.push_back(row.classifier);
                names.push_back(row.name);
            }
        }
        const std::optional<std::vector<CensusRow>> endCensus = TakeCensus(classifiers, names, Runner());
        if (endCensus) {
            ApplyCensus(*startCensus, *endCensus, report.classifiers);
        }
    }

    AgentCountRunner Runner()
    {
        return [this](const std::string& script, std::string& reply) { return game.RunQuery(script, reply).IsOk(); };
    }

    // Once the engine has left a reply owed (it didn't answer in time), the
    // rest of this capture doesn't wait for it again: the next command fails
    // at once unless the answer has come meanwhile.
    CommandResult Checked(CommandResult result)
    {
        if (!result.IsOk() && game.EngineOwesReply()) {
            game.SetWaitForBusyEngine(false);
        }
        return result;
    }

    // Polls the tick counter until the requested number of ticks has passed.
    // Leaves errorText set when a reading fails or the counter goes backwards.
    void WaitForTicks()
    {
        const auto ticksRequested = static_cast<std::uint32_t>(request.ticks);
        ticksElapsed = 0;
        std::int32_t previousReading = 0;
        bool havePrevious = false;
        while (!Stopping()) {
            std::int32_t reading = 0;
            const CommandResult result = Checked(game.ReadTickCount(reading));
            if (!result.IsOk()) {
                errorText = CaptureTexts::TickReadFailed(result.message);
                return;
            }
            if (havePrevious) {
                // The difference as a signed 32-bit value, so a counter that
                // wraps past the largest int still counts forwards.
                const auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(reading) -
                                                                  static_cast<std::uint32_t>(previousReading));
                if (difference < 0) {
                    errorText = CaptureTexts::kTickCounterWentBackwards;
                    return;
                }
                const auto step = static_cast<std::uint32_t>(difference);
                const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - ticksElapsed;
                ticksElapsed += step < room ? step : room;
            }
            previousReading = reading;
            havePrevious = true;

            if (ticksElapsed < ticksRequested) {
                sink.Progress(CaptureTexts::Profiling(ticksElapsed, request.ticks), GaugePosition(ticksElapsed));
                clock.SleepFor(kTickPollInterval);
                continue;
            }
            sink.Progress(CaptureTexts::CollectingResults(ticksElapsed), GaugePosition(ticksRequested));
            return;
        }
    }

    // A capture left in the waiting phase: the engine's profiler is stopped.
    // A waiting-phase error takes precedence over a failed stop.
    void AbandonCapture()
    {
        const CommandResult result = Checked(game.StopProfiler());
        if (errorText.empty() && !result.IsOk()) {
            errorText = CaptureTexts::StopFailed(result.message);
        }
    }

    bool Collect()
    {
        auto report = std::make_shared<ProfileReport>();
        const CommandResult result = Checked(game.CaptureProfile(*report));
        if (result.status == CommandStatus::ProfilerMissing) {
            errorText = CaptureTexts::kNoAgentProfiler;
            return false;
        }
        if (!result.IsOk()) {
            errorText = CaptureTexts::ReportFailed(result.message);
            return false;
        }
        if (game.EngineProcessId() != startProcessId) {
            errorText = CaptureTexts::kEngineReplaced;
            return false;
        }
        if (static_cast<std::int64_t>(report->profileTicks) + kTickSlack < static_cast<std::int64_t>(ticksElapsed)) {
            errorText = CaptureTexts::ProfileTooShort(report->profileTicks, ticksElapsed);
            return false;
        }
        ApplyEndCensus(*report);
        report->source = worldName.empty() ? std::string(CaptureTexts::kRunningGame) : worldName;
        report->capturedAt = clock.Now();
        sink.Captured(std::move(report));
        return true;
    }

    // The pause between two captures, in short slices so a stop is noticed quickly.
    void Pause()
    {
        const std::int64_t delayMs = static_cast<std::int64_t>(request.delaySeconds) * 1000;
        std::int64_t waitedMs = 0;
        while (!Stopping() && waitedMs < delayMs) {
            clock.SleepFor(kPauseSlice);
            waitedMs += kPauseSlice.count();
        }
    }

    GameConnection& game;
    const CaptureRequest& request;
    const std::atomic<bool>& stopRequested;
    ICaptureSink& sink;
    ICaptureClock& clock;
    std::string errorText;
    std::string worldName;
    std::uint32_t ticksElapsed = 0;    // ticks counted while waiting, this capture
    std::uint32_t startProcessId = 0;  // the engine that took the reset
    std::optional<std::vector<CensusRow>> startCensus;
};

}  // namespace

void RunCaptureLoop(GameConnection& game, const CaptureRequest& request, const std::atomic<bool>& stopRequested,
                    ICaptureSink& sink, ICaptureClock& clock)
{
    CaptureRun(game, request, stopRequested, sink, clock).Run();
}

}  // namespace Orvanta
