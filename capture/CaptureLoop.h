#pragma once

#include "capture/CaptureClock.h"
#include "capture/CaptureSink.h"
#include "capture/CaptureTexts.h"
#include "capture/GameConnection.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Orvanta {

// What one run of the capture loop is asked to do.
struct CaptureRequest {
    std::int32_t ticks = 1200;       // game ticks to profile, compared as unsigned
    bool repeat = false;             // capture again after each successful capture
    std::int32_t delaySeconds = 30;  // pause between two captures
    // Count each classifier's agents (and their unique ids where affordable)
    // at the start and the end, so the report says which rows lost agents
    // during the capture, and their time with them, or gained some.
    bool countTurnover = true;
    // The last paragraph of the connection failure: where to look next.
    std::string connectionAdvice = CaptureTexts::kConnectionAdvice;
};

// Runs captures until one fails, the run is stopped, or (without repeat) one
// capture has been delivered: connect, read the world name, reset the engine's
// profiler, poll the tick counter once a second until enough ticks have passed,
// then collect the report and hand it to the sink. stopRequested is read
// between the steps; a stop is no failure. The sink's Finished is called
// exactly once, last. Returns when the run ends.
void RunCaptureLoop(GameConnection& game, const CaptureRequest& request, const std::atomic<bool>& stopRequested,
                    ICaptureSink& sink, ICaptureClock& clock);

}  // namespace Orvanta
