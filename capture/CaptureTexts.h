#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvanta {

// The texts the capture loop reports, in UTF-8. The GUI shows them as they are.
namespace CaptureTexts {

inline constexpr const char* kNoAgentProfiler =
    "This version of the game has no agent profiler. Use an engine built with -DAGENT_PROFILER.";
inline constexpr const char* kTickCounterWentBackwards = "The game's tick counter went backwards during profiling.";
inline constexpr const char* kEngineReplaced =
    "The game was restarted or replaced during profiling, so the results don't belong to this capture.";
// The step that opens the connection to the game.
inline constexpr const char* kConnecting = "Connecting...";
// The report's source when the world has no name.
inline constexpr const char* kRunningGame = "Running game";

// "Profiling... 12 of 1200 ticks"
std::string Profiling(std::uint32_t ticksElapsed, std::int32_t ticksRequested);
// "Collecting results after 1204 ticks..."
std::string CollectingResults(std::uint32_t ticksElapsed);

// What the connection failure advises in the main window.
inline constexpr const char* kConnectionAdvice =
    "Make sure the game is running, then check Profile > Connection settings.";

// The error texts; each takes the failed command's message. The connection
// failure ends with the advice, where a program names its own settings.
std::string ConnectionFailed(std::string_view connectionError, std::string_view advice = kConnectionAdvice);
std::string ResetFailed(std::string_view message);
std::string TickReadFailed(std::string_view message);
std::string StopFailed(std::string_view message);
std::string ReportFailed(std::string_view message);
// The report covers fewer ticks than the capture waited for.
std::string ProfileTooShort(std::int32_t reportTicks, std::uint32_t ticksWaited);

}  // namespace CaptureTexts

}  // namespace Orvanta
