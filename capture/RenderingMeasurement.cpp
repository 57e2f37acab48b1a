/*
 * Estimates what display rendering costs by capturing twice, first with the world flags as found
 * and then with the rendering flags cleared, and comparing the average paces. Measurement::Run
 * sets the order: capture, SwitchOff, capture, Restore, Compare. The steps share one
 * RenderingMeasurement, where renderingSwitchedOff and flagsBefore tell Restore whether there is
 * anything to put back, and Fail keeps the first error. After a successful switch-off, Restore
 * runs whatever the second capture returned.
 */
#include "capture/RenderingMeasurement.h"

#include "capture/CaptureSink.h"
#include "capture/ReplyText.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace Orvanta {

namespace RenderingScripts {

// The AND mask is 15 without 5, which is 10: it clears both rendering bits and keeps the other two
// as they are at that moment. XOR then sets the old rendering bits on the cleared places. With
// flagsBefore 3 the script is "outv wolf 10 1", which turns flags of 2 into 3.
std::string Restore(std::int32_t flagsBefore)
{
    // (flags AND the others) XOR the rendering flags of before.
    return "outv wolf " + std::to_string(kWorldFlagsAll & ~kWorldFlagsRendering) + " " +
           std::to_string(flagsBefore & kWorldFlagsRendering);
}

}  // namespace RenderingScripts

namespace {

std::string Pace(double pace)
{
    char text[32];
    // snprintf cuts a very long number to fit the buffer instead of running past it.
    std::snprintf(text, sizeof text, "%.2fx", pace);
    return text;
}

// Collects one capture of the loop: its report, its error, its progress
// passed on with the phase in front and the gauge moved along.
class PhaseSink final : public ICaptureSink {
public:
    PhaseSink(const RenderingProgress& passOn, std::string phaseText, int gaugeOffset)
        : progress(passOn), phase(std::move(phaseText)), offset(gaugeOffset)
    {}

    // A negative position means no gauge and goes on as -1. Others are shifted by the offset: in
    // the second of two 1200-tick captures, position 300 is passed on as 1500, so the gauge runs
    // on across both.
    void Progress(const std::string& text, int gaugePosition) override
    {
        if (progress) {
            progress(phase + text, gaugePosition < 0 ? -1 : gaugePosition + offset);
        }
    }
    void Captured(std::shared_ptr<ProfileReport> captured) override { report = std::move(captured); }
    void Finished(const std::string& errorText) override { error = errorText; }

    // Capture reads these two after the loop returns: an error text means failure, and neither an
    // error nor a report means the capture was stopped.
    std::shared_ptr<ProfileReport> report;
    std::string error;

private:
    const RenderingProgress& progress;
    std::string phase;
    int offset;
};

class Measurement {
public:
    Measurement(GameConnection& gameConnection, const RenderingMeasurementRequest& measurementRequest,
                const std::atomic<bool>& stopFlag, const RenderingProgress& progressTo, ICaptureClock& captureClock)
        : game(gameConnection),
          request(measurementRequest),
          stopRequested(stopFlag),
          progress(progressTo),
          clock(captureClock),
          origin(measurementRequest.origin)
    {}

    // Each return moves the result out, so a Measurement can be run only once.
    RenderingMeasurement Run()
    {
        result.withRendering = Capture("Display rendering as it is: ", 0);
        if (!result.withRendering) {
            return std::move(result);
        }
        // Without a game name, the engine the first capture reached becomes the target, so the
        // flags are changed and restored in the game that was just measured.
        if (origin.gameName.empty()) {
            origin = game.CurrentOrigin();
        }
        if (!SwitchOff()) {
            return std::move(result);
        }
        result.withoutRendering = Capture("Display rendering off: ", Gauge(request.ticks));
        // Called before the second report is looked at, so a failed or stopped capture doesn't
        // leave rendering off.
        Restore();
        if (result.withoutRendering && result.flagsRestored) {
            Compare();
        } else if (result.flagsRestored) {
            // The message already says why the second capture is missing. When the restore failed
            // instead, RestoreFlags has put its own advice there.
            result.message += " Display rendering is back as it was.";
        }
        return std::move(result);
    }

private:
    // Ticks are compared as unsigned, so a negative value stands for a very long capture; it gives
    // no usable gauge offset and counts as 0.
    static int Gauge(std::int32_t ticks) { return ticks > 0 ? ticks : 0; }

    bool Stopping() const { return stopRequested.load(); }

    // An empty message marks that nothing has failed yet, so callers must pass a text that isn't
    // empty.
    void Fail(RenderingMeasurementStatus status, std::string message)
    {
        // The first failure is the one the user hears of; a failed restore
        // is added to it.
        if (result.message.empty()) {
            result.status = status;
            result.message = std::move(message);
        }
    }

    // One capture through the capture loop, from the engine of origin; null
    // when it failed or was stopped (the result says which).
    std::shared_ptr<ProfileReport> Capture(const std::string& phase, int gaugeOffset)
    {
        if (Stopping()) {
            Fail(RenderingMeasurementStatus::Stopped, "The measurement was stopped.");
            return nullptr;
        }
        CaptureRequest capture;
        // Both captures get identical settings, so that the rendering flags are the intended
        // difference between them.
        capture.ticks = request.ticks;
        capture.repeat = false;
        capture.countTurnover = false;
        capture.connectionAdvice = request.connectionAdvice;
        PhaseSink sink(progress, phase, gaugeOffset);
        RunCaptureLoop(game, capture, stopRequested, sink, clock);
        // The error is checked first, so a capture that delivered a report and then an error still
        // counts as failed.
        if (!sink.error.empty()) {
            Fail(RenderingMeasurementStatus::Failed, sink.error);
            return nullptr;
        }
        if (!sink.report) {
            Fail(RenderingMeasurementStatus::Stopped, "The measurement was stopped.");
            return nullptr;
        }
        // The loop connects as the settings say; a capture from another
        // engine than the one measured compares nothing.
        const EngineOrigin reached = game.CurrentOrigin();
        // A process id of 0 means the origin names no particular process, so there is nothing to
        // compare with.
        if (origin.processId != 0 && reached.processId != origin.processId) {
            Fail(RenderingMeasurementStatus::Failed,
                 "The capture reached another game than the one measured (" + origin.gameName + ").");
            return nullptr;
        }
        return std::move(sink.report);
    }

    // Sends one script that reads the flags and then clears the rendering bits, so flags of 3 give
    // the reply "3 2". Returns true only if both bits read as off afterwards; each false return
    // has given its reason to Fail.
    bool SwitchOff()
    {
        if (Stopping()) {
            Fail(RenderingMeasurementStatus::Stopped, "The measurement was stopped.");
            return false;
        }
        if (progress) {
            progress("Switching display rendering off...", -1);
        }
        std::string reply;
        const CommandResult sent = game.RunScripts(
            origin, [&reply](const ScriptRunner& run) { return run(RenderingScripts::kSwitchOff, reply); });
        if (!sent.IsOk()) {
            Fail(RenderingMeasurementStatus::Failed, "Couldn't switch display rendering off: " + sent.message);
            return false;
        }
        const std::vector<std::string_view> words = ReplyText::Tokens(reply);
        const std::optional<std::int32_t> before = words.size() == 2 ? ReplyText::ParseInt32(words[0]) : std::nullopt;
        const std::optional<std::int32_t> after = words.size() == 2 ? ReplyText::ParseInt32(words[1]) : std::nullopt;
        if (!before || !after) {
            // The script ran as far as the engine got: what it changed is
            // unknown, so the rendering flags are switched back on.
            Fail(RenderingMeasurementStatus::Failed, "Couldn't switch display rendering off: the game answered \"" +
                                                         std::string(ReplyText::Trim(reply)) +
                                                         "\" to the world flags.");
            result.renderingSwitchedOff = true;
            // flagsBefore is unset on this path, so Restore would do nothing. The flags are put
            // back directly with the display bit alone, which leaves the refresh bit clear.
            RestoreFlags(kWorldFlagRenderDisplay);
            return false;
        }
        result.flagsBefore = *before;
        if ((*before & kWorldFlagRenderDisplay) == 0) {
            // The second word changed nothing the first didn't already say
            // was off, except a refresh asked for: give that back too.
            if ((*before & kWorldFlagRefreshDisplay) != 0) {
                // Flags of 4, for instance, were cleared to 0 by the script, and RestoreFlags
                // brings back the 4.
                result.renderingSwitchedOff = true;
                RestoreFlags(*before);
            }
            // If giving the refresh back failed, RestoreFlags has already set a message, and Fail
            // leaves that one standing.
            Fail(RenderingMeasurementStatus::RenderingAlreadyOff,
                 "Display rendering is already off in this game, so PACE already leaves it out.");
            return false;
        }
        // Set before the second word is checked, because Restore does nothing without it.
        result.renderingSwitchedOff = true;
        if ((*after & kWorldFlagsRendering) != 0) {
            // Reported before restoring, so that advice from a failed restore is added to this
            // message and doesn't replace it.
            Fail(RenderingMeasurementStatus::Failed,
                 "Couldn't switch display rendering off: the world flags still say it is on.");
            Restore();
            return false;
        }
        return true;
    }

    void Restore()
    {
        if (result.renderingSwitchedOff && result.flagsBefore) {
            RestoreFlags(*result.flagsBefore);
        }
    }

    // Puts the rendering flags back as flagsBefore had them; never stopped.
    void RestoreFlags(std::int32_t flagsBefore)
    {
        if (progress) {
            progress("Switching display rendering back on...", -1);
        }
        std::string reply;
        const std::string script = RenderingScripts::Restore(flagsBefore);
        const CommandResult sent = game.RunScripts(origin, [&](const ScriptRunner& run) { return run(script, reply); });
        const std::optional<std::int32_t> after = ReplyText::ParseInt32(ReplyText::Trim(reply));
        // Only the rendering bits are compared, since the others may change in the meantime: with
        // 3 before, a reply of 11 still counts as restored.
        result.flagsRestored =
            sent.IsOk() && after && (*after & kWorldFlagsRendering) == (flagsBefore & kWorldFlagsRendering);
        if (result.flagsRestored) {
            return;
        }
        const std::string why =
            sent.IsOk() ? "the game answered \"" + std::string(ReplyText::Trim(reply)) + "\"" : sent.message;
        const std::string advice = "Display rendering may still be off in " + origin.gameName + " (" + why +
                                   "). To switch it back on, send the CAOS command: " + script;
        // An earlier failure keeps its text and the advice follows it. A stop, or a run without
        // errors so far, is turned into a failure, because the user has to know that the display
        // may still be off.
        if (result.status == RenderingMeasurementStatus::Failed && !result.message.empty()) {
            result.message += "\n\n" + advice;
        } else {
            result.status = RenderingMeasurementStatus::Failed;
            result.message = advice;
        }
    }

    void Compare()
    {
        result.paceWithRendering = result.withRendering->averagePace;
        result.paceWithoutRendering = result.withoutRendering->averagePace;
        const double with = result.paceWithRendering;
        const double without = result.paceWithoutRendering;
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // paces; the division below needs a positive divisor.
        if (!(with > 0.0) || !std::isfinite(with) || !std::isfinite(without)) {
            Fail(RenderingMeasurementStatus::Failed, "The game reported no PACE to compare (" + Pace(with) + " and " +
                                                         Pace(without) + "); display rendering is back as it was.");
            return;
        }
        // A pace of 0.80 with rendering and 0.60 without gives 1 - 0.75, a share of 0.25. If the
        // second capture came out higher the share would be negative, so it is held within 0 and
        // 1.
        const double share = 1.0 - without / with;
        result.renderingShare = share < 0.0 ? 0.0 : share > 1.0 ? 1.0 : share;
        result.status = RenderingMeasurementStatus::Measured;
        result.message = DescribeOutcome(with, without, result.renderingShare);
    }

    static std::string DescribeOutcome(double with, double without, double share)
    {
        // Rounded before the test, so a share of 0.046 becomes 5 and is reported as a cost, while
        // 0.044 becomes 4 and isn't.
        const long percent = std::lround(share * 100.0);
        // Below a few per cent the two captures differ by no more than runs
        // of the same world do.
        if (percent < 5) {
            return "With display rendering off, PACE was " + Pace(without) + " against " + Pace(with) +
                   " with it: rendering costs little here, so the time goes elsewhere. "
                   "Display rendering is back as it was.";
        }
        return "With display rendering off, PACE fell from " + Pace(with) + " to " + Pace(without) +
               ": rendering takes about " + std::to_string(percent) +
               " % of the tick. Display rendering is back as it was.";
    }

    GameConnection& game;
    const RenderingMeasurementRequest& request;
    const std::atomic<bool>& stopRequested;
    const RenderingProgress& progress;
    ICaptureClock& clock;
    // A copy, unlike the request, because Run may fill it in after the first capture.
    EngineOrigin origin;
    RenderingMeasurement result;
};

}  // namespace

RenderingMeasurement MeasureWithoutRendering(GameConnection& game, const RenderingMeasurementRequest& request,
                                             const std::atomic<bool>& stopRequested, const RenderingProgress& progress,
                                             ICaptureClock& clock)
{
    // The Measurement keeps references to these arguments, which is sound because it lives only
    // for this call.
    return Measurement(game, request, stopRequested, progress, clock).Run();
}

}  // namespace Orvanta
