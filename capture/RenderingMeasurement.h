#pragma once

// How much of the tick the display's rendering takes: two captures of the
// same length, the first with the world flags as they are, the second with
// display rendering switched off through the engine's world flags (WOLF),
// which are put back afterwards, whatever happened in between.

#include "capture/CaptureClock.h"
#include "capture/CaptureLoop.h"
#include "capture/GameConnection.h"
#include "report/ProfileReport.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orvanta {

// The engine's world flags, as WOLF reads and writes them.
inline constexpr std::int32_t kWorldFlagRenderDisplay = 1;
inline constexpr std::int32_t kWorldFlagFastestTicks = 2;
inline constexpr std::int32_t kWorldFlagRefreshDisplay = 4;  // once, at the end of the next tick
inline constexpr std::int32_t kWorldFlagAutokill = 8;
inline constexpr std::int32_t kWorldFlagsAll = 15;
// The flags that make the display render: the measurement switches these off.
inline constexpr std::int32_t kWorldFlagsRendering = kWorldFlagRenderDisplay | kWorldFlagRefreshDisplay;

enum class RenderingMeasurementStatus : std::int32_t {
    Measured = 0,             // both captures taken, the flags put back
    RenderingAlreadyOff = 1,  // nothing to compare: the game renders nothing now
    Stopped = 2,              // stopped by the user; the flags put back
    Failed = 3,               // see message; flagsRestored says whether the flags are back
};

struct RenderingMeasurement {
    RenderingMeasurementStatus status = RenderingMeasurementStatus::Failed;
    // Plain words for the user: the outcome, or why there is none.
    std::string message;
    // The flags read before rendering was switched off.
    std::optional<std::int32_t> flagsBefore;
    // Rendering was switched off, and (when it was) whether the flags were
    // put back as they were.
    bool renderingSwitchedOff = false;
    bool flagsRestored = false;
    std::shared_ptr<ProfileReport> withRendering;
    std::shared_ptr<ProfileReport> withoutRendering;
    double paceWithRendering = 0.0;
    double paceWithoutRendering = 0.0;
    // The share of the tick rendering took: 1 - without / with, 0 to 1.
    double renderingShare = 0.0;

    bool IsMeasured() const { return status == RenderingMeasurementStatus::Measured; }
};

struct RenderingMeasurementRequest {
    // Ticks of each of the two captures (compared as unsigned).
    std::int32_t ticks = 1200;
    // The engine the measurement is about. With a process id every flag
    // change goes to that engine alone and is refused once another game has
    // taken the name; without a game name the engine the first capture
    // reaches is the one.
    EngineOrigin origin;
    std::string connectionAdvice = CaptureTexts::kConnectionAdvice;
};

// Progress: a text (UTF-8) and a gauge position from 0 to 2 x ticks, or -1.
using RenderingProgress = std::function<void(const std::string& text, int gaugePosition)>;

// Runs the measurement on the calling thread. stopRequested is read between
// the steps; a stop still puts the flags back. Never throws for an expected
// failure.
RenderingMeasurement MeasureWithoutRendering(GameConnection& game, const RenderingMeasurementRequest& request,
                                             const std::atomic<bool>& stopRequested, const RenderingProgress& progress,
                                             ICaptureClock& clock);

// The scripts the measurement sends, exposed for their tests.
namespace RenderingScripts {
// Reads the flags and switches rendering off in one script: "OLD NEW".
inline constexpr const char* kSwitchOff = "outv wolf 15 0 outs \" \" outv wolf 10 0";
// Puts back the rendering flags of before, leaving the others as they are
// now: the reply is the flags after.
std::string Restore(std::int32_t flagsBefore);
}  // namespace RenderingScripts

}  // namespace Orvanta
